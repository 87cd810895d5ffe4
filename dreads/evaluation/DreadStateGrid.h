#pragma once

#include <array>
#include <cstdint>

namespace Game {

/// The dread state grid: a cube of 8 x 8 x 8 cells around the customer's head, cell (x, y, z) at element
/// x * 64 + y * 8 + z, each cell eight 4-bit fields at the bit offsets below.
struct DreadStateGrid {
    static constexpr int TEXTURE_SIDE = 8;
    static constexpr int CELL_COUNT = TEXTURE_SIDE * TEXTURE_SIDE * TEXTURE_SIDE;

    static constexpr int BIT_COLOR_R = 0;
    static constexpr int BIT_COLOR_G = 4;
    static constexpr int BIT_COLOR_B = 8;
    static constexpr int BIT_POS_CLASSIC = 12;
    static constexpr int BIT_POS_TWISTED = 16;
    static constexpr int BIT_POS_HAIR_LOCK = 20;
    static constexpr int BIT_RESERVED0 = 24;
    static constexpr int BIT_HUE = 28;

    using Cells = std::array<std::uint32_t, CELL_COUNT>;

    static constexpr int CellIndex(int x, int y, int z) { return x * 64 + y * 8 + z; }
    /// The 4-bit field at that offset.
    static constexpr std::uint32_t ReadPackedValue(std::uint32_t packedVal, int bit) {
        return (packedVal & (15u << bit)) >> bit;
    }
    /// packedVal with the field at that offset set to value (clamped to 0..15).
    static constexpr std::uint32_t WritePackedValue(std::uint32_t packedVal, int bit, std::uint32_t value) {
        if (value > 15u) value = 15u;
        return (packedVal & ~(15u << bit)) | (value << bit);
    }
};

}  // namespace Game
