/*
 * Compares and prints tool variants by switching on the tool kind, so only the variant field that
 * kind uses counts. Both switches must name the same kinds, or two tools could differ while
 * printing alike.
 */
#include "core/content/ToolId.h"

namespace Game {

namespace {
template <class E>
std::string NameOf(E value) {
    // A value without a listed name prints as its number, so an unknown 1234 gives "1234".
    if (auto name = engine::EnumNames<E>::Name(value)) return std::string(*name);
    return std::to_string(static_cast<int>(value));
}
}  // namespace

bool ToolId::IsSame(const ToolId& other) const {
    if (toolType != other.toolType) return false;
    switch (toolType) {
        case ToolType::ColorSpray:
            return sprayColor == other.sprayColor;
        case ToolType::DecalCan:
            return decalType == other.decalType;
        case ToolType::Grower:
            return growerType == other.growerType;
        case ToolType::Trimmer:
            return trimmerType == other.trimmerType;
        // The remaining kinds have no variant, so an equal kind is enough.
        default:
            return true;
    }
}

std::string ToolId::ToString() const {
    const std::string kind = NameOf(toolType);
    switch (toolType) {
        case ToolType::ColorSpray:
            return kind + ": " + NameOf(sprayColor);
        case ToolType::DecalCan:
            return kind + ": " + NameOf(decalType);
        case ToolType::Grower:
            return kind + ": " + NameOf(growerType);
        case ToolType::Trimmer:
            return kind + ": " + NameOf(trimmerType);
        default:
            return kind;
    }
}

}  // namespace Game
