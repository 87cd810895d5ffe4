#pragma once

#include <optional>
#include <string>

#include "core/content/ToolId.h"
#include "engine/content/JsonMapper.h"
#include "mobile/tools/GrabbableActiveTool.h"

namespace Game::Mobile {

/// The phone tool of one SprayColor variant; it is its own tool context, so tool ids match it by that variant.
class SprayCanActiveTool final : public GrabbableActiveTool, public IGameToolContext {
public:
    SprayColor color = SprayColor::None;

    SprayColor Color() const { return color; }
    std::optional<int> Variant(ToolType type) const override;
    /// The variant's name.
    std::string ToString() const;

    ENGINE_FIELDS_WITH_BASE(SprayCanActiveTool, GrabbableActiveTool, color)
};

}  // namespace Game::Mobile
