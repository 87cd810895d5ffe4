/*
 * Checks the achievement rules by installing a back end that writes each call it gets as a line of
 * text, then comparing those lines and the hub's achievable state. The checklist and tool tests
 * pass ids and times in directly, while the chair test runs its coroutine in an engine with a
 * manual clock. The hub's state is static, so the tests work on different achievements.
 */
#include "core/analytics/AchievementsHub.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/ManualClock.h"

namespace Game {
namespace {

struct RecordingImpl final : AchievementsImpl {
    std::vector<std::string> calls;
    void UnlockAchievement(const AchievementItem& item) override {
        calls.push_back("unlock " + item.AchievementAPIName());
    }
    void AddAchievementProgress(const AchievementItem& item, std::uint64_t n) override {
        calls.push_back("progress " + item.AchievementAPIName() + " " + std::to_string(n));
    }
};

class AchievementsTest : public ::testing::Test {
protected:
    // `impl` is declared below but is already built here, because member initialisers run before
    // the constructor body. The hub shares ownership, so the tests can read the calls it receives.
    AchievementsTest() { AchievementsHub::SetUpForTests(impl); }
    std::shared_ptr<RecordingImpl> impl = std::make_shared<RecordingImpl>();
};

TEST_F(AchievementsTest, ChecklistsUnlockOnceWithExactIdsAndCountedProgressStaysAchievable) {
    AchievementChecklist colours = AchievementChecklist::Colors();
    EXPECT_TRUE(colours.Use("DarkBlue"));
    EXPECT_FALSE(colours.Use("DarkBlue")) << "the same can twice counts once";
    EXPECT_FALSE(colours.Items().AllUsed());
    EXPECT_TRUE(colours.Use("Blue")) << "\"DarkBlue\" does not mark \"Blue\": ids are exact";
    EXPECT_FALSE(colours.Use("Magenta")) << "not on the list";
    // The other 11 of the 13 names; "Black" completes the list and causes the unlock.
    for (const char* c :
         {"White", "LightPink", "Purple", "DarkRed", "Brown", "Orange", "Teal", "Green", "Yellow", "Grey", "Black"})
        colours.Use(c);
    // The list is still full, so this asks for the unlock again; the single "unlock" line expected
    // below shows that the hub dropped it.
    colours.Use("White");
    colours.Clear();
    EXPECT_TRUE(colours.Use("Teal")) << "a new customer starts the list again";
    SprayAchievements::CheckForGrowAchievement();
    SprayAchievements::CheckForGrowAchievement();
    EXPECT_EQ(impl->calls, (std::vector<std::string>{"unlock ACHIEVEMENT_19", "progress ACHIEVEMENT_11 1",
                                                     "progress ACHIEVEMENT_11 1"}));
    EXPECT_FALSE(AchievementsHub::IsAchievable(Achievement::ACHIEVEMENT_19));
    EXPECT_TRUE(AchievementsHub::IsAchievable(Achievement::ACHIEVEMENT_11)) << "progress does not mark it achieved";
}

TEST_F(AchievementsTest, FiveUntouchedToolsWithinFiveSecondsAndGlassesAndEarrings) {
    ToolReleaseWindow tools;
    // Releases at 1, 2, 3 and 4 s. The one at 6.5 s is 5.5 s after the first, so it starts a new
    // list with one entry.
    for (int i = 0; i < 4; ++i) tools.OnToolReleased("tool" + std::to_string(i), false, 1.0f + i);
    tools.OnToolReleased("tool4", false, 6.5f);
    EXPECT_TRUE(impl->calls.empty()) << "the fifth came after the 5-second window";
    // The first release, at 20 s, discards the entry from 6.5 s; the fifth comes at 22 s, 2 s into
    // its window.
    for (int i = 0; i < 5; ++i) tools.OnToolReleased("t" + std::to_string(i), false, 20.0f + i * 0.5f);
    EXPECT_EQ(impl->calls, (std::vector<std::string>{"unlock ACHIEVEMENT_20"}));

    // The ids are the props' PropID names, Glasses_1 to Glasses_12.
    AchievementChecklist glasses = AchievementChecklist::Glasses();
    // The last turn repeats Glasses_1, so twelve calls mark only eleven different items.
    for (int i = 0; i < 12; ++i) glasses.Use("Glasses_" + std::to_string(i == 11 ? 1 : i + 1));
    EXPECT_TRUE(AchievementsHub::IsAchievable(Achievement::ACHIEVEMENT_12)) << "re-attaching does not count";
    glasses.Use("Glasses_12");
    EXPECT_FALSE(AchievementsHub::IsAchievable(Achievement::ACHIEVEMENT_12));
    CheckMatchingEarrings("Earring_3", "");
    CheckMatchingEarrings("", "");
    EXPECT_TRUE(AchievementsHub::IsAchievable(Achievement::ACHIEVEMENT_13)) << "two empty ears do not match";
    CheckMatchingEarrings("Earring_3", "Earring_3");
    EXPECT_FALSE(AchievementsHub::IsAchievable(Achievement::ACHIEVEMENT_13));
}

TEST_F(AchievementsTest, ChairBothEndsWithinFiveSeconds) {
    auto clock = std::make_unique<engine::ManualClock>();
    // Moving the unique_ptr leaves the clock object in place, so this pointer stays usable while
    // the engine owns it.
    auto* c = clock.get();
    engine::Engine engine(std::move(clock));
    auto* chair = engine::GameObject::Create("chair")->AddComponent<ChairAchievements>();
    auto step = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            c->Advance(0.1f);
            engine.Step(0.1f);
        }
    };
    chair->reachedMaxHeight = true;
    chair->StartAchievementProgress();
    // 60 frames of 0.1 s make 6 s: the window closes at about 5 s with one end reached and clears
    // the flag.
    step(60);
    chair->reachedMinHeight = true;
    chair->StartAchievementProgress();
    step(10);
    EXPECT_TRUE(AchievementsHub::IsAchievable(Achievement::ACHIEVEMENT_6)) << "6 s apart earns nothing";
    chair->reachedMaxHeight = true;
    // The window opened 1 s earlier by the low end is still running, so this call changes nothing;
    // with both flags set, that window unlocks when it closes.
    chair->StartAchievementProgress();
    step(60);
    EXPECT_EQ(impl->calls, (std::vector<std::string>{"unlock ACHIEVEMENT_6"}));
}

}  // namespace
}  // namespace Game
