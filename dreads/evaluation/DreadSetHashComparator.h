#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "dreads/evaluation/DreadStateGrid.h"

namespace Game {

/// Bit hashes of a dread state grid (one bit per cell: the cell's field is at least the field's mean over the
/// grid) and their position comparison.
class DreadSetHashComparator {
public:
    static constexpr int TEXTURE_SIDE = DreadStateGrid::TEXTURE_SIDE;
    static constexpr int HASH_ARRAY_SIZE = 16;
    /// Cell i is bit (i mod 32) of word (i div 32).
    using Hash = std::array<std::uint32_t, HASH_ARRAY_SIZE>;
    /// Set bits of each byte value.
    static const std::array<std::uint8_t, 256> BIT_COUNT_LUT;

    /// The seven hashes of one grid, addressed by the field's bit offset.
    struct DreadHashGroup {
        Hash colorR{}, colorG{}, colorB{}, posClassic{}, posTwisted{}, posHairLock{}, hue{};
        /// Throws std::invalid_argument "Unsupported data bit: N" for an offset without a hash (24 included).
        const Hash& GetHash(int dataBit) const;
        Hash& GetHash(int dataBit);
    };

    /// A group of the grid's seven hashes (into existing when given, which is also returned).
    static DreadHashGroup PrepareHashGroup(std::span<const std::uint32_t> dataArray,
                                           DreadHashGroup* existingHashGroup = nullptr);
    /// Recomputes one hash of the group.
    static void UpdateHashGroup(DreadHashGroup& hashGroup, std::span<const std::uint32_t> dataArray, int dataBit);
    /// The hash of one field, into existing when given (cleared first).
    static Hash EvalHash(std::span<const std::uint32_t> dataArray, int dataBit, Hash* existingHashArray = nullptr);
    static unsigned CountSetBits(std::span<const std::uint32_t> hash);
    static Hash XorHashes(const Hash& hash0, const Hash& hash1);
    /// Count ratio (smaller over larger) times cell overlap of the field's hashes, 0..1.
    static float MatchHashPosition(const DreadHashGroup& hashGroup0, const DreadHashGroup& hashGroup1, int dataBit);
    static constexpr std::uint32_t ReadPackedValue(std::uint32_t packedVal, int bit) {
        return DreadStateGrid::ReadPackedValue(packedVal, bit);
    }
};

}  // namespace Game
