#pragma once

#include <optional>
#include <string>

#include "core/content/ToolId.h"
#include "engine/content/JsonMapper.h"
#include "mobile/tools/GrabbableActiveTool.h"

namespace Game::Mobile {

/// The phone tool of one GrowerType variant; it is its own tool context, so tool ids match it by that variant.
class GrowerActiveTool final : public GrabbableActiveTool, public IGameToolContext {
public:
    GrowerType growerType = GrowerType::None;

    GrowerType Type() const { return growerType; }
    std::optional<int> Variant(ToolType type) const override;
    /// The variant's name.
    std::string ToString() const;

    ENGINE_FIELDS_WITH_BASE(GrowerActiveTool, GrabbableActiveTool, growerType)
};

}  // namespace Game::Mobile
