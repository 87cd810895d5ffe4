/*
 * Checks the hashes and the position score on hand-built grids, with no scene or kernel involved.
 * Cells are written through WritePackedValue, hashed, and compared with bits worked out from the
 * cell index. The cases concentrate on the edges: fields equal to the mean, empty input, reused
 * arrays and offsets without a hash.
 */
#include "dreads/evaluation/DreadSetHashComparator.h"

#include <gtest/gtest.h>

#include <vector>

namespace Game {
namespace {

using H = DreadSetHashComparator;
using Grid = DreadStateGrid;

Grid::Cells GridWith(int bit, std::initializer_list<std::pair<int, std::uint32_t>> cells) {
    Grid::Cells grid{};
    // Starts from an all-zero grid and writes one field, so the other seven fields stay 0; values
    // above 15 would be clamped.
    for (auto [index, value] : cells) grid[index] = Grid::WritePackedValue(grid[index], bit, value);
    return grid;
}

TEST(DreadSetHashComparator, HashSetsTheCellsAtOrAboveTheFieldsMean) {
    // Classic field: 8 at cell 3, 4 at cell 40, 1 at cell 511; mean 13/512: every non-zero cell is at least it.
    auto grid = GridWith(Grid::BIT_POS_CLASSIC, {{3, 8}, {40, 4}, {511, 1}});
    // Another field in the same cells must not leak into the classic hash.
    grid[100] = Grid::WritePackedValue(grid[100], Grid::BIT_POS_TWISTED, 15);
    const H::Hash hash = H::EvalHash(grid, Grid::BIT_POS_CLASSIC);
    // Cell i is bit i % 32 of word i / 32: cell 3 is bit 3 of word 0, cell 40 is bit 8 of word 1,
    // and cell 511 is bit 31 of word 15.
    EXPECT_EQ(hash[0], 1u << 3);
    EXPECT_EQ(hash[1], 1u << 8);
    EXPECT_EQ(hash[15], 1u << 31);
    EXPECT_EQ(H::CountSetBits(hash), 3u);

    // Every cell 2 but one at 15: the mean is above 2, so only the 15 is set. Equal-to-mean counts.
    Grid::Cells flat{};
    for (auto& cell : flat) cell = Grid::WritePackedValue(0, Grid::BIT_HUE, 2);
    EXPECT_EQ(H::CountSetBits(H::EvalHash(flat, Grid::BIT_HUE)), 512u) << "every cell equals the mean";
    // The sum is now 511 * 2 + 15 = 1037, so the mean is about 2.03 and the cells holding 2 fall
    // just below it.
    flat[7] = Grid::WritePackedValue(0, Grid::BIT_HUE, 15);
    const H::Hash one = H::EvalHash(flat, Grid::BIT_HUE);
    EXPECT_EQ(H::CountSetBits(one), 1u);
    EXPECT_EQ(one[0], 1u << 7);

    EXPECT_EQ(H::CountSetBits(H::EvalHash(Grid::Cells{}, Grid::BIT_COLOR_R)), 0u) << "a zero field hashes empty";
    EXPECT_EQ(H::CountSetBits(H::EvalHash(std::span<const std::uint32_t>(), Grid::BIT_COLOR_R)), 0u);

    H::Hash reused;
    // Starts with all bits set, so a bit that was not cleared would show up in the count.
    reused.fill(0xFFFFFFFFu);
    H::EvalHash(Grid::Cells{}, Grid::BIT_COLOR_G, &reused);
    EXPECT_EQ(H::CountSetBits(reused), 0u) << "a given array is cleared before use";
}

TEST(DreadSetHashComparator, CountsBitsOfWholeWords) {
    // The second word has only its highest and lowest bits set, so the count must reach the top
    // byte even though the bytes between are 0.
    EXPECT_EQ(H::CountSetBits(H::Hash{0xFFFFFFFFu, 0x80000001u, 0x00F00000u}), 32u + 2u + 4u);
    for (int i = 0; i < 256; ++i) ASSERT_EQ(H::BIT_COUNT_LUT[i], static_cast<std::uint8_t>(__builtin_popcount(i)));
}

TEST(DreadSetHashComparator, PositionMatchIsCountRatioTimesOverlap) {
    struct Case {
        const char* what;
        std::vector<int> cells0, cells1;
        float expected;
    };
    const std::vector<Case> cases = {
            {"both empty", {}, {}, 1.0f},
            {"one side empty", {1, 2}, {}, 0.0f},
            {"other side empty", {}, {5}, 0.0f},
            {"identical", {1, 2, 3, 4}, {1, 2, 3, 4}, 1.0f},
            // Two against four cells, two in common: ratio 0.5, two cells differ: (512 - 2) / 512.
            {"half the count", {1, 2}, {1, 2, 3, 4}, 0.5f * 510.0f / 512.0f},
            {"same count, disjoint", {1, 2}, {10, 11}, 508.0f / 512.0f},
    };
    for (const auto& c : cases) {
        Grid::Cells g0{}, g1{};
        // With at most four cells at 9 the mean is 36 / 512 or less, so exactly the listed cells
        // are set in the hash.
        for (int i : c.cells0) g0[i] = Grid::WritePackedValue(0, Grid::BIT_POS_TWISTED, 9);
        for (int i : c.cells1) g1[i] = Grid::WritePackedValue(0, Grid::BIT_POS_TWISTED, 9);
        const auto group0 = H::PrepareHashGroup(g0), group1 = H::PrepareHashGroup(g1);
        EXPECT_FLOAT_EQ(H::MatchHashPosition(group0, group1, Grid::BIT_POS_TWISTED), c.expected) << c.what;
        // The score must not depend on which group comes first.
        EXPECT_FLOAT_EQ(H::MatchHashPosition(group1, group0, Grid::BIT_POS_TWISTED), c.expected) << c.what;
    }
}

TEST(DreadSetHashComparator, GroupsAddressTheirHashesByFieldOffset) {
    auto grid = GridWith(Grid::BIT_COLOR_B, {{9, 3}});
    grid[20] = Grid::WritePackedValue(grid[20], Grid::BIT_POS_HAIR_LOCK, 5);
    // The reserved field is filled although no hash covers it, to show that it does not spill into
    // the others.
    grid[30] = Grid::WritePackedValue(grid[30], Grid::BIT_RESERVED0, 5);
    H::DreadHashGroup group = H::PrepareHashGroup(grid);
    EXPECT_EQ(group.GetHash(Grid::BIT_COLOR_B)[0], 1u << 9);
    // Comparing addresses shows that GetHash hands out the member itself, which UpdateHashGroup
    // needs in order to write through it.
    EXPECT_EQ(&group.GetHash(Grid::BIT_COLOR_B), &group.colorB);
    EXPECT_EQ(group.posHairLock[0], 1u << 20);
    EXPECT_EQ(H::CountSetBits(group.colorR), 0u);
    // 24 is a real field without a hash, 2 lies inside a field, and 32 and -4 are outside the
    // 32-bit cell.
    for (int bad : {24, 2, 32, -4}) {
        try {
            (void)group.GetHash(bad);
            // A non-fatal failure, so the remaining offsets are still tried.
            ADD_FAILURE() << bad;
        } catch (const std::invalid_argument& e) {
            EXPECT_EQ(std::string(e.what()), "Unsupported data bit: " + std::to_string(bad));
        }
    }
    // Uses an all-zero grid for one field only, so the group now mixes hashes of two grids and
    // colorB must still show the first.
    H::UpdateHashGroup(group, Grid::Cells{}, Grid::BIT_POS_HAIR_LOCK);
    EXPECT_EQ(H::CountSetBits(group.posHairLock), 0u);
    EXPECT_EQ(group.colorB[0], 1u << 9) << "only the named hash is recomputed";
}

}  // namespace
}  // namespace Game
