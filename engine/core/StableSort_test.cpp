/*
 * Checks StableSort against std::stable_sort on lengths either side of its switch at 64 items from
 * insertion to the library sort.
 */
#include "engine/core/StableSort.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace engine {
namespace {

TEST(StableSortTest, OrdersByKeyAndKeepsEqualKeysInTheirOrderOnShortAndLongRanges) {
    for (int n : {0, 1, 2, 7, 64, 65, 300}) {
        std::vector<std::pair<int, int>> items;  // (key, original position)
        // Keys run 0, 2, 4, 1, 3 and repeat, so ties appear from six items on; comparing whole
        // pairs then exposes a swapped tie by its position.
        for (int i = 0; i < n; ++i) items.emplace_back((i * 7) % 5, i);
        std::vector<std::pair<int, int>> expected = items;
        std::stable_sort(expected.begin(), expected.end(), [](auto& a, auto& b) { return a.first < b.first; });
        StableSort(items.begin(), items.end(), [](auto& a, auto& b) { return a.first < b.first; });
        EXPECT_EQ(items, expected) << n << " items";
    }
}

}  // namespace
}  // namespace engine
