#pragma once

#include <optional>
#include <string>

#include "core/content/ToolId.h"
#include "engine/content/JsonMapper.h"
#include "mobile/tools/GrabbableActiveTool.h"

namespace Game::Mobile {

/// The phone tool of one TrimmerType variant; it is its own tool context, so tool ids match it by that variant.
class TrimmerActiveTool final : public GrabbableActiveTool, public IGameToolContext {
public:
    TrimmerType trimmerType = TrimmerType::None;

    TrimmerType Type() const { return trimmerType; }
    std::optional<int> Variant(ToolType type) const override;
    /// The variant's name.
    std::string ToString() const;

    ENGINE_FIELDS_WITH_BASE(TrimmerActiveTool, GrabbableActiveTool, trimmerType)
};

}  // namespace Game::Mobile
