/*
 * Gives the spray colour as the tool's variant number, for ColorSpray only.
 */
#include "mobile/tools/SprayCanActiveTool.h"

#include <string>

namespace Game::Mobile {

std::optional<int> SprayCanActiveTool::Variant(ToolType type) const {
    if (type != ToolType::ColorSpray) return std::nullopt;
    return static_cast<int>(color);
}

std::string SprayCanActiveTool::ToString() const {
    const auto name = engine::EnumNames<decltype(color)>::Name(color);
    // A value without a registered name is written as its number.
    return name ? std::string(*name) : std::to_string(static_cast<int>(color));
}

}  // namespace Game::Mobile
