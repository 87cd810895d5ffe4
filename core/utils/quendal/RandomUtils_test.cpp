/*
 * Checks the random sequences by properties that hold for whatever numbers are drawn:
 * distinctness, bounds and length, plus the error for a range that is too small.
 */
#include "core/utils/quendal/RandomUtils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <numeric>
#include <set>

namespace Quendal::Utils {
namespace {

TEST(QuendalRandomUtils, SequencesAreDistinctAndInRange) {
    // Sorting removes the random order, so a correct permutation must equal 0..9 exactly.
    std::vector<int> perm = RandomUtils::GenerateNonRepeatingRandomIndexSequence(10);
    std::sort(perm.begin(), perm.end());
    std::vector<int> expected(10);
    std::iota(expected.begin(), expected.end(), 0);
    EXPECT_EQ(perm, expected);
    EXPECT_TRUE(RandomUtils::GenerateNonRepeatingRandomIndexSequence(0).empty());

    std::mt19937 generator(7);
    // Three distinct values from 5..7 use up the whole range, so the set is known in advance
    // whatever the seed.
    const std::vector<int> some = RandomUtils::GenerateNonRepeatingRandomIndexSequence(3, 5, 7, generator);
    EXPECT_EQ(std::set<int>(some.begin(), some.end()), (std::set<int>{5, 6, 7}));

    const std::vector<int> r = RandomUtils::GenerateRandom(50, generator);
    EXPECT_EQ(std::set<int>(r.begin(), r.end()).size(), 50u);
    EXPECT_TRUE(std::all_of(r.begin(), r.end(), [](int v) { return v >= 0 && v < INT_MAX; }));
    EXPECT_TRUE(RandomUtils::GenerateRandom(0).empty());
}

TEST(QuendalRandomUtils, TooFewValuesInTheRangeIsAnError) {
    try {
        RandomUtils::GenerateNonRepeatingRandomIndexSequence(3, 5, 6);
        // Reached only when nothing was thrown; without it a missing exception would let the test
        // pass.
        FAIL() << "no error";
    } catch (const RandomUtils::RandomCountBiggerThanRange& e) {
        EXPECT_STREQ(e.what(), "Count 3 was greater than assigned min 5 max 6 range 1");
        EXPECT_EQ(e.count, 3);
        EXPECT_EQ(e.Range(), 1);
    }
}

}  // namespace
}  // namespace Quendal::Utils
