/*
 * Gives the trimmer type as the tool's variant number, for the Trimmer tool type only.
 */
#include "mobile/tools/TrimmerActiveTool.h"

#include <string>

namespace Game::Mobile {

std::optional<int> TrimmerActiveTool::Variant(ToolType type) const {
    if (type != ToolType::Trimmer) return std::nullopt;
    return static_cast<int>(trimmerType);
}

std::string TrimmerActiveTool::ToString() const {
    // A value without a registered name is written as its number.
    const auto name = engine::EnumNames<decltype(trimmerType)>::Name(trimmerType);
    return name ? std::string(*name) : std::to_string(static_cast<int>(trimmerType));
}

}  // namespace Game::Mobile
