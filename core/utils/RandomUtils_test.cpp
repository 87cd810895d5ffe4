/*
 * Tests the random pickers, the collection helpers and the min-max range. The picker and shuffle
 * tests fix the seed to make their draws repeatable, and loops of 100 draws check that results
 * stay in bounds or that each possible value turns up. Comparing the generator's state before and
 * after a call shows whether it drew a number, which matters because an extra draw would shift
 * later results.
 */
#include "core/utils/RandomUtils.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "core/utils/CollectionUtils.h"
#include "core/utils/MinMaxRange.h"

namespace {

// Declared out of numeric order (7, 1, 3), so sorted places differ from declaration order: Sweet
// 0, Bitter 1, Sour 2.
enum class Flavour { Sour = 7, Sweet = 1, Bitter = 3 };
ENGINE_ENUM_NAMES(Flavour, Sour, Sweet, Bitter)

enum class Lonely { Only = 4 };
ENGINE_ENUM_NAMES(Lonely, Only)

TEST(RandomUtils, PicksAndNonRepeatingPicks) {
    engine::Random::InitState(11);
    const std::vector<int> values{10, 20};
    int index = -1;
    for (int i = 0; i < 100; ++i) {
        // With two elements and lastIndex 0, 31 draws all hitting 0 is a 1 in 2^31 event.
        EXPECT_EQ(RandomUtils::GetRandomObjectNonRepeat<int>(values, 0, index), 20);
        EXPECT_EQ(index, 1);
    }
    std::set<int> seen;
    for (int i = 0; i < 100; ++i) seen.insert(RandomUtils::GetRandomObjectNonRepeat<int>(values, -1, index));
    EXPECT_EQ(seen.size(), 2u);  // lastIndex -1 avoids nothing

    const engine::RandomState before = engine::Random::State();
    const std::vector<std::shared_ptr<int>> one{std::make_shared<int>(5)};
    // A value no pick could give, so the 0 below proves index was written.
    index = 9;
    EXPECT_EQ(*RandomUtils::GetRandomObject<std::shared_ptr<int>>(one, index), 5);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(engine::Random::State(), before);  // no draw for a single element
    EXPECT_EQ(RandomUtils::GetRandomObject<std::shared_ptr<int>>({}, index), nullptr);
    EXPECT_EQ(RandomUtils::GetRandomStruct<int>({}, index), 0);
    EXPECT_EQ(RandomUtils::GetRandomObjectNonRepeat<int>(std::vector<int>{3}, 0, index), 3);
    EXPECT_THROW(RandomUtils::GetRandom<int>({}), std::out_of_range);
    EXPECT_EQ(RandomUtils::GetRandom<int>(std::vector<int>{4}), 4);
}

TEST(RandomUtils, EnumValuesInAscendingOrder) {
    engine::Random::InitState(3);
    std::set<Flavour> seen;
    for (int i = 0; i < 100; ++i) {
        int index = -1;
        const Flavour f = RandomUtils::GetRandomEnumValue<Flavour>(index);
        const Flavour ascending[] = {Flavour::Sweet, Flavour::Bitter, Flavour::Sour};
        EXPECT_EQ(ascending[index], f);
        seen.insert(f);
    }
    EXPECT_EQ(seen.size(), 3u);
    int index = -1;
    // The upper end is excluded, so place 1 is the only choice: Bitter.
    EXPECT_EQ(RandomUtils::GetRandomEnumValue<Flavour>(index, 1, 2), Flavour::Bitter);
    EXPECT_EQ(RandomUtils::GetRandomEnumValue<Lonely>(index), Lonely::Only);
    EXPECT_EQ(index, 0);
    // Places 3 and 4 both lie past the last place 2, so it throws whichever is drawn.
    EXPECT_THROW(RandomUtils::GetRandomEnumValue<Flavour>(index, 3, 5), std::out_of_range);
}

TEST(CollectionUtils, ShuffleAppendFind) {
    engine::Random::InitState(1);
    std::vector<int> list{1, 2, 3, 4, 5, 6, 7, 8};
    CollectionUtils::Shuffle(list);
    // Multisets ignore order but count duplicates, so a lost or doubled element fails while the
    // permutation itself is left open.
    EXPECT_EQ(std::multiset<int>(list.begin(), list.end()), (std::multiset<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    const engine::RandomState before = engine::Random::State();
    std::vector<int> single{42};
    CollectionUtils::Shuffle(single);
    EXPECT_EQ(single, std::vector<int>{42});
    EXPECT_EQ(engine::Random::State(), before);

    EXPECT_EQ(CollectionUtils::AppendAll<int>(std::vector<int>{1, 2}, std::vector<int>{3}),
              (std::vector<int>{1, 2, 3}));
    int calls = 0;
    const std::vector<int> xs{5, 6, 7, 6};
    EXPECT_EQ(CollectionUtils::FirstIndexOf<int>(xs,
                                                 [&](int v) {
                                                     ++calls;
                                                     return v == 6;
                                                 }),
              1);
    // Tested 5, then 6, then stopped: the second 6 is not reached.
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(CollectionUtils::FirstIndexOf<int>({}, [](int) { return true; }), -1);
}

TEST(MinMaxRange, PercentagesAndRandomValues) {
    const Quendal::Utils::MinMaxRange r(2, 4);
    EXPECT_FLOAT_EQ(r.GetPercFromValue(3), 0.5f);
    // Past the maximum the percentage stays at 1; unclamped it would be (5 - 2) / (4 - 2) = 1.5.
    EXPECT_FLOAT_EQ(r.GetPercFromValue(5), 1.0f);
    EXPECT_FLOAT_EQ(r.GetPercFromValue(0), 0.0f);
    EXPECT_FLOAT_EQ(r.GetValueFromPerc(0.25f), 2.5f);
    EXPECT_FLOAT_EQ(r.GetValueFromPerc(7), 4.0f);
    // A range of zero width would divide 0 by 0; the expected answer is 0.
    EXPECT_EQ(Quendal::Utils::MinMaxRange(3, 3).GetPercFromValue(3), 0.0f);
    for (int i = 0; i < 100; ++i) {
        const float v = r.GetRandomValue();
        ASSERT_GE(v, 2.0f);
        ASSERT_LE(v, 4.0f);
    }
}

}  // namespace
