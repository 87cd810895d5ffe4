#pragma once

#include <optional>
#include <string>

#include "core/content/ToolId.h"
#include "engine/content/JsonMapper.h"
#include "mobile/tools/GrabbableActiveTool.h"

namespace Game::Mobile {

/// The phone tool of one DecalType variant; it is its own tool context, so tool ids match it by that variant.
class DecalCanActiveTool final : public GrabbableActiveTool, public IGameToolContext {
public:
    DecalType decalType = DecalType::None;

    DecalType Type() const { return decalType; }
    std::optional<int> Variant(ToolType type) const override;
    /// The variant's name.
    std::string ToString() const;

    ENGINE_FIELDS_WITH_BASE(DecalCanActiveTool, GrabbableActiveTool, decalType)
};

}  // namespace Game::Mobile
