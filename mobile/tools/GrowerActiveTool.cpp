#include "mobile/tools/GrowerActiveTool.h"

#include <string>

namespace Game::Mobile {

// Only a Grower request gets the variant number; None is returned as a number too.
std::optional<int> GrowerActiveTool::Variant(ToolType type) const {
    if (type != ToolType::Grower) return std::nullopt;
    return static_cast<int>(growerType);
}

std::string GrowerActiveTool::ToString() const {
    // A value without a registered name is shown as its number.
    const auto name = engine::EnumNames<decltype(growerType)>::Name(growerType);
    return name ? std::string(*name) : std::to_string(static_cast<int>(growerType));
}

}  // namespace Game::Mobile
