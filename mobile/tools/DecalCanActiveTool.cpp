#include "mobile/tools/DecalCanActiveTool.h"

#include <string>

namespace Game::Mobile {

// Other tool types get no variant, while None still returns its number as a decal can variant.
std::optional<int> DecalCanActiveTool::Variant(ToolType type) const {
    if (type != ToolType::DecalCan) return std::nullopt;
    return static_cast<int>(decalType);
}

std::string DecalCanActiveTool::ToString() const {
    // A value without a registered name falls back to its number as text.
    const auto name = engine::EnumNames<decltype(decalType)>::Name(decalType);
    return name ? std::string(*name) : std::to_string(static_cast<int>(decalType));
}

}  // namespace Game::Mobile
