#pragma once

#include <cstdint>

#include "engine/content/EnumNames.h"

namespace Game {

/// Bit set of the props a customer wears: glasses are bits 0 to 11, earrings bits 12 to 21.
enum class PropID : std::int32_t {
    None = 0,
    Glasses_1 = 1 << 0,
    Glasses_2 = 1 << 1,
    Glasses_3 = 1 << 2,
    Glasses_4 = 1 << 3,
    Glasses_5 = 1 << 4,
    Glasses_6 = 1 << 5,
    Glasses_7 = 1 << 6,
    Glasses_8 = 1 << 7,
    Glasses_9 = 1 << 8,
    Glasses_10 = 1 << 9,
    Glasses_11 = 1 << 10,
    Glasses_12 = 1 << 11,
    Earring_1 = 1 << 12,
    Earring_2 = 1 << 13,
    Earring_3 = 1 << 14,
    Earring_4 = 1 << 15,
    Earring_5 = 1 << 16,
    Earring_6 = 1 << 17,
    Earring_7 = 1 << 18,
    Earring_8 = 1 << 19,
    Earring_9 = 1 << 20,
    Earring_10 = 1 << 21,
    AllGlasses = 4095,
    AllEarring = 4190208,
};
// Declared order matters: random props pick members by their position in this list.
ENGINE_ENUM_NAMES(PropID, None, Glasses_1, Glasses_2, Glasses_3, Glasses_4, Glasses_5, Glasses_6, Glasses_7, Glasses_8,
                  Glasses_9, Glasses_10, Glasses_11, Glasses_12, Earring_1, Earring_2, Earring_3, Earring_4, Earring_5,
                  Earring_6, Earring_7, Earring_8, Earring_9, Earring_10, AllGlasses, AllEarring)

/// Bitwise or of two masks.
constexpr PropID operator|(PropID a, PropID b) {
    return static_cast<PropID>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}
/// Bitwise and of two masks.
constexpr PropID operator&(PropID a, PropID b) {
    return static_cast<PropID>(static_cast<std::int32_t>(a) & static_cast<std::int32_t>(b));
}

}  // namespace Game
