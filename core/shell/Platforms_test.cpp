/*
 * Checks the platform set-up, the achievement list, the two-way dictionary and the version text
 * without a real platform. The platform state is shared by the whole process, so the first test
 * resets it on entry and on exit to stay independent of test order.
 */
#include "core/shell/Platforms.h"

#include <gtest/gtest.h>

#include "core/shell/Achievements.h"
#include "core/shell/BiDictionary.h"
#include "core/shell/PlatformEventWrapper.h"

namespace Game {
namespace {

enum class ThreeAchievements { A, B, C };
ENGINE_ENUM_NAMES(ThreeAchievements, A, B, C)

TEST(PlatformsTest, InitializeLoadsTheStubUserOnce) {
    Platforms::ResetForTests();
    EXPECT_FALSE(Platforms::Initialized());
    Platforms::Initialize();
    // The marker value would be overwritten with an empty id if the second Initialize loaded the
    // user again.
    Platforms::GetUser().Set("kept", "kept");
    Platforms::Initialize();
    EXPECT_TRUE(Platforms::Initialized());
    EXPECT_EQ(Platforms::GetUser().ID(), "kept") << "the second call loads nothing";
    Platforms::ResetForTests();
    Platforms::Initialize();
    EXPECT_TRUE(Platforms::GetUser().HasValue());
    EXPECT_EQ(Platforms::GetUser().ID(), "");
    EXPECT_EQ(Platforms::GetUser().Name(), "");
    Platforms::ResetForTests();
}

TEST(PlatformsTest, AchievementMapFollowsTheEnumeration) {
    Achievements::MapAchievements<ThreeAchievements>();
    ASSERT_EQ(Achievements::AchievementsList().size(), 3u);
    // Names count from one, so index 2, the enumerator C, carries the number 3.
    EXPECT_EQ(Achievements::AchievementsList()[2].AchievementAPIName(), "ACHIEVEMENT_3");
    EXPECT_FALSE(Achievements::IsAchievementAchieved(ThreeAchievements::B));
    // The enumeration has values 0 to 2, so 7 has no entry and must throw rather than read past
    // the list.
    EXPECT_THROW(Achievements::IsAchievementAchieved(static_cast<ThreeAchievements>(7)), std::out_of_range);
    AchievementsImpl base;
    EXPECT_THROW(base.ClearAchievements(), std::logic_error);
    AchievementsStubImpl stub;
    EXPECT_NO_THROW(stub.ClearAchievements());
    StubEventWrapper wrapper;
    EXPECT_TRUE(wrapper.IsHMDMounted());
}

TEST(BiDictionaryTest, DuplicatesOnEitherSideAreRefused) {
    BiDictionary<int, std::string> map;
    map.Set(1, "a");
    try {
        map.Set(1, "b");
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Duplicate item already exists for '1'.");
    }
    try {
        // The key 2 is new here; the clash is on the second side, so the message quotes 'a' and
        // not the key.
        map.Set(2, "a");
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Duplicate item already exists for 'a'.");
    }
    // Repeating an identical pair is accepted. The size of 1 afterwards also shows that the
    // refused key 2 left nothing behind.
    map.Set(1, "a");
    EXPECT_EQ(map.GetAllFirst().size(), 1u);
    int first = 0;
    EXPECT_TRUE(map.TryGetBySecond("a", first));
    EXPECT_EQ(first, 1);
    map.Clear();
    EXPECT_FALSE(map.TryGetBySecond("a", first));
}

TEST(GlobalTest, VersionIsNeverMissing) { EXPECT_NO_THROW((void)Global::Version()); }

}  // namespace
}  // namespace Game
