/*
 * Reduces the 4-bit fields of a state grid to 512-bit hashes and scores how well two grids agree
 * in one field. PrepareHashGroup walks the seven hashed offsets, GetHash turns an offset into the
 * member to write, and EvalHash fills it. MatchHashPosition then compares the same member of two
 * groups. The only shared state is a constant bit count table.
 */
#include "dreads/evaluation/DreadSetHashComparator.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace Game {

namespace {
constexpr std::array<std::uint8_t, 256> MakeBitCountLut() {
    std::array<std::uint8_t, 256> lut{};
    // Works because i / 2 is smaller than i and already filled in: the entry for 6 is 0 + lut[3] =
    // 2.
    for (int i = 0; i < 256; ++i) lut[i] = static_cast<std::uint8_t>((i & 1) + lut[i / 2]);
    return lut;
}
}  // namespace

const std::array<std::uint8_t, 256> DreadSetHashComparator::BIT_COUNT_LUT = MakeBitCountLut();

DreadSetHashComparator::Hash& DreadSetHashComparator::DreadHashGroup::GetHash(int dataBit) {
    switch (dataBit) {
        case DreadStateGrid::BIT_COLOR_R:
            return colorR;
        case DreadStateGrid::BIT_COLOR_G:
            return colorG;
        case DreadStateGrid::BIT_COLOR_B:
            return colorB;
        case DreadStateGrid::BIT_POS_CLASSIC:
            return posClassic;
        case DreadStateGrid::BIT_POS_TWISTED:
            return posTwisted;
        case DreadStateGrid::BIT_POS_HAIR_LOCK:
            return posHairLock;
        case DreadStateGrid::BIT_HUE:
            return hue;
        default:
            // Offset 24 ends up here as well, since the reserved field has no hash.
            throw std::invalid_argument("Unsupported data bit: " + std::to_string(dataBit));
    }
}

const DreadSetHashComparator::Hash& DreadSetHashComparator::DreadHashGroup::GetHash(int dataBit) const {
    // The other overload only selects a member and writes nothing, so casting const away changes
    // no data, and the result is const again for the caller.
    return const_cast<DreadHashGroup*>(this)->GetHash(dataBit);
}

DreadSetHashComparator::DreadHashGroup DreadSetHashComparator::PrepareHashGroup(
        std::span<const std::uint32_t> dataArray, DreadHashGroup* existingHashGroup) {
    DreadHashGroup local;
    DreadHashGroup& group = existingHashGroup ? *existingHashGroup : local;
    for (int bit : {DreadStateGrid::BIT_COLOR_R, DreadStateGrid::BIT_COLOR_G, DreadStateGrid::BIT_COLOR_B,
                    DreadStateGrid::BIT_POS_CLASSIC, DreadStateGrid::BIT_POS_TWISTED, DreadStateGrid::BIT_POS_HAIR_LOCK,
                    DreadStateGrid::BIT_HUE})
        UpdateHashGroup(group, dataArray, bit);
    // Returns a copy; when a group was passed in, that group has been updated in place too.
    return group;
}

void DreadSetHashComparator::UpdateHashGroup(DreadHashGroup& hashGroup, std::span<const std::uint32_t> dataArray,
                                             int dataBit) {
    EvalHash(dataArray, dataBit, &hashGroup.GetHash(dataBit));
}

DreadSetHashComparator::Hash DreadSetHashComparator::EvalHash(std::span<const std::uint32_t> dataArray, int dataBit,
                                                              Hash* existingHashArray) {
    Hash local{};
    Hash& hash = existingHashArray ? *existingHashArray : local;
    // Bits are only ever ORed in below, so old bits in a reused array would otherwise survive.
    hash.fill(0);
    // Cells past the hash's 512 bits have no bit to set; they still count toward the mean.
    std::uint32_t sum = 0;
    for (std::uint32_t cell : dataArray) sum += ReadPackedValue(cell, dataBit);
    if (!dataArray.empty()) {
        const float mean = static_cast<float>(sum) / static_cast<float>(dataArray.size());
        // With a mean of 0 each cell would pass the >= test and the hash would be full; skipping
        // the loop leaves an empty field with an empty hash.
        if (mean != 0.0f) {
            const std::size_t cells = std::min<std::size_t>(dataArray.size(), HASH_ARRAY_SIZE * 32);
            for (std::size_t i = 0; i < cells; ++i)
                if (static_cast<float>(ReadPackedValue(dataArray[i], dataBit)) >= mean) hash[i / 32] |= 1u << (i % 32);
        }
    }
    return hash;
}

unsigned DreadSetHashComparator::CountSetBits(std::span<const std::uint32_t> hash) {
    unsigned count = 0;
    // The loop works on a copy of the word, takes its lowest byte each time and stops once no set
    // bits remain.
    for (std::uint32_t word : hash)
        for (; word != 0; word >>= 8) count += BIT_COUNT_LUT[word & 0xFFu];
    return count;
}

DreadSetHashComparator::Hash DreadSetHashComparator::XorHashes(const Hash& hash0, const Hash& hash1) {
    Hash out{};
    for (int i = 0; i < HASH_ARRAY_SIZE; ++i) out[i] = hash0[i] ^ hash1[i];
    return out;
}

float DreadSetHashComparator::MatchHashPosition(const DreadHashGroup& hashGroup0, const DreadHashGroup& hashGroup1,
                                                int dataBit) {
    const Hash& h0 = hashGroup0.GetHash(dataBit);
    const Hash& h1 = hashGroup1.GetHash(dataBit);
    const unsigned a = CountSetBits(h0), b = CountSetBits(h1);
    // Equality is tested first so that two empty hashes score 1 and never reach the division; one
    // empty side scores 0.
    float ratio;
    if (a == b)
        ratio = 1.0f;
    else if (a == 0 || b == 0)
        ratio = 0.0f;
    else {
        ratio = static_cast<float>(a) / static_cast<float>(b);
        // Keeps the ratio at 1 or below whichever side is larger, so swapping the groups gives the
        // same score: 4 against 2 gives 2, then 0.5.
        if (ratio > 1.0f) ratio = 1.0f / ratio;
    }
    const unsigned differing = CountSetBits(XorHashes(h0, h1));
    // The factor is 1 / 512. Cells empty on both sides count as agreement, so two hashes of two
    // cells each with none in common still overlap by 508 / 512.
    const float overlap = static_cast<float>(512 - static_cast<int>(differing)) * 0.001953125f;
    return ratio * overlap;
}

}  // namespace Game
