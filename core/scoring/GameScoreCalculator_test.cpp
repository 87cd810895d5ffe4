/*
 * Checks the star rules from the inside out: hair thresholds on plain figures, then stencils
 * combined with a hair score, then the whole calculator with its achievement steps and saved
 * totals. The hair test needs no engine, while the others build components inside an engine
 * fixture. The last fixture also redirects the data folder to a temporary directory, so saving is
 * exercised on real files.
 */
#include "core/scoring/GameScoreCalculator.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/content/Chapter.h"
#include "core/content/CharacterResult.h"
#include "core/content/Scenario.h"
#include "core/io/Loaders.h"
#include "core/scoring/TattooScoreCalculator.h"
#include "core/shell/GlobalManager.h"
#include "engine/core/GameObject.h"
#include "engine/io/DataFolder.h"
#include "testing/EngineFixture.h"
#include "testing/TempDir.h"

namespace Game {
namespace {

// The cases sit on or just beside each limit, because the comparisons are strict and a change to
// >= would otherwise go unnoticed.
TEST(HairstyleScore, StrictThresholdsAndModificationRules) {
    CharacterResult expected;  // thresholds 0.85 and 0.95 for both textures
    struct Case {
        HairMatch hair;
        int stars;
        const char* why;
    };
    // The third figure, the bald match, stays 0 because CalculateScore doesn't read it.
    const auto colour = [](float h, float c, bool hm, bool cm) { return HairMatch{h, c, 0, true, hm, cm}; };
    // Colour evaluation is off here, so the zero colour match must not pull the score down.
    const auto heightOnly = [](float h, bool hm) { return HairMatch{h, 0, 0, false, hm, false}; };
    const Case cases[] = {
            {colour(0.96f, 0.96f, false, false), 3, "three stars need no change"},
            {colour(0.9f, 0.9f, false, true), 2, "two stars with the colour changed"},
            {colour(0.9f, 0.9f, false, false), 0, "two stars need a change"},
            {colour(0.9f, 0.1f, true, false), 0, "both textures must pass"},
            {colour(0.21f, 0.21f, true, false), 1, "above 0.2 for both"},
            {colour(0.96f, 0.95f, true, true), 2, "0.95 is not above 0.95"},
            {heightOnly(0.85f, true), 1, "0.85 is not above 0.85"},
            {heightOnly(0.21f, true), 1, "above the fixed 0.2"},
            {heightOnly(0.2f, true), 0, "0.2 is not above 0.2"},
            {heightOnly(0.9f, false), 0, "height only: no change, no two stars"},
            {heightOnly(0.951f, false), 3, "height only: three stars unchanged"},
    };
    HairstyleScoreCalculator calc;
    for (const Case& c : cases) EXPECT_EQ(calc.CalculateScore(expected, c.hair), c.stars) << c.why;

    // With limits of 0.5 and 0.6, a height of 0.55 earns two stars; under the defaults it would
    // earn one.
    expected.SetTargetResult([] {
        ResultItem r;
        r.height.twoStarTreshold = 0.5f;
        r.height.threeStarTreshold = 0.6f;
        return r;
    }());
    EXPECT_EQ(calc.CalculateScore(expected, heightOnly(0.55f, true)), 2) << "the target's own thresholds apply";
}

std::shared_ptr<TattooStencilPreset> Stencil(const char* name) {
    auto s = std::make_shared<TattooStencilPreset>();
    s->SetName(name);
    return s;
}

class TattooScoreTest : public engine::test::EngineFixture {
protected:
    // The calculator is a component, so it is created on a game object; the base fixture is
    // constructed before this initialiser runs.
    TattooScoreCalculator* calc = engine::GameObject::Create("Tattoo")->AddComponent<TattooScoreCalculator>();
    CharacterResult expected;
};

TEST_F(TattooScoreTest, StarsByStencilsAppliedAndHairScore) {
    Step();  // started: listens to the sticker
    expected.tattooTargetResult.expectedTattoos = {"Rose", "Anchor"};
    // Expected stars indexed by hair score 0 to 3, for none, one and both of the two expected
    // stencils applied. A hair score of 2, for example, gives 1, 2 and 3 stars in turn.
    const int none[4] = {0, 0, 1, 2}, some[4] = {0, 1, 2, 2}, all[4] = {1, 2, 3, 3};
    for (int hs = 0; hs < 4; ++hs) EXPECT_EQ(calc->CalculateScore(expected, hs), none[hs]) << hs;
    // Scoring alone records nothing, so the check still holds after four calls.
    EXPECT_TRUE(calc->TryHardTattooCheck());

    int updates = 0;
    calc->onTatttoUpdated.Subscribe([&] { ++updates; });
    TattooStencilEvents::OnPresetApplied().Invoke(Stencil("Rose"));
    // Repeating Rose raises the update event again but doesn't stand in for the missing Anchor, so
    // the middle row applies below.
    TattooStencilEvents::OnPresetApplied().Invoke(Stencil("Rose"));
    EXPECT_EQ(calc->appliedTattoos.size(), 2u) << "duplicates are kept";
    EXPECT_EQ(updates, 2);
    for (int hs = 0; hs < 4; ++hs) EXPECT_EQ(calc->CalculateScore(expected, hs), some[hs]) << hs;

    TattooStencilEvents::OnPresetApplied().Invoke(Stencil("Anchor"));
    for (int hs = 0; hs < 4; ++hs) EXPECT_EQ(calc->CalculateScore(expected, hs), all[hs]) << hs;
    // All stencils are applied here, yet a hair score outside 0 to 3 gets the lowest value of that
    // row.
    EXPECT_EQ(calc->CalculateScore(expected, 7), 1) << "any other hair score";

    calc->Reset();
    expected.tattooTargetResult.expectedTattoos.clear();
    EXPECT_TRUE(calc->AreAllExpectedTattoosApplied(expected)) << "nothing expected counts as all applied";
    // With nothing recorded and nothing expected, the row for all applied is used: hair score 1
    // gives 2.
    EXPECT_EQ(calc->CalculateScore(expected, 1), 2);
}

// Records every call in order; one flag answers for all achievement values, so a test can switch
// off both steps together.
struct RecordingHub final : IAchievementHub {
    std::vector<int> unlocked, counted;
    bool achievable = true;
    bool IsAchievable(int) const override { return achievable; }
    void UnlockAchievement(int a) override { unlocked.push_back(a); }
    void AddCountAchievement(int a) override { counted.push_back(a); }
};

class GameScoreTest : public engine::test::EngineFixture {
protected:
    // Members are initialised before this body runs, so hub and tattoo can be handed over although
    // they are declared further down. Resetting the records keeps totals from an earlier test out
    // of this one.
    GameScoreTest() {
        engine::DataFolder::SetPath(_dir.Path());
        IO::Loaders::ResetInMemoryForTests();
        calc.SetAchievementHub(&hub);
        calc.Initialize(tattoo);
        // Set explicitly so that the 0.95 and 0.951 bald checks have a known limit.
        expected.baldResult.height.threeStarTreshold = 0.95f;
    }
    ~GameScoreTest() override {
        IO::Loaders::ResetInMemoryForTests();
        engine::DataFolder::ResetPath();
    }

    // Declared first, so it is destroyed after the other members and after the destructor body has
    // pointed the data folder elsewhere.
    engine::test::TempDir _dir{"score-test"};
    GameScoreCalculator calc;
    RecordingHub hub;
    TattooScoreCalculator* tattoo = engine::GameObject::Create("Tattoo")->AddComponent<TattooScoreCalculator>();
    Chapter chapter;
    Scenario scenario;
    CharacterResult expected;
};

TEST_F(GameScoreTest, ChapterTypesAndAchievementSteps) {
    // Untouched hair (no hair at all reads as unmodified with 0 matches).
    chapter.chapterResultType = ResultType::Hairstyle;
    // A height match of 0 is not above 0.2, hence no star, but unmodified hair still meets the
    // try-hard condition.
    EXPECT_EQ(calc.CalculateScore(chapter, scenario, expected, nullptr, nullptr), 0);
    EXPECT_EQ(hub.unlocked, std::vector<int>{GameScoreCalculator::TryHardAchievementId});

    chapter.chapterResultType = ResultType::Tattoo;
    expected.tattooTargetResult.expectedTattoos = {"Rose"};
    EXPECT_EQ(calc.CalculateScore(chapter, scenario, expected, nullptr, nullptr), 0);
    // Called directly because this test has run no Step to start the component and make it listen
    // for the event.
    tattoo->OnTattooPresetApplied(Stencil("Rose"));
    // The tattoo scoring above unlocked try-hard a second time, so the list must be emptied before
    // checking that nothing is added.
    hub.unlocked.clear();
    // Hair score 0 with every expected stencil applied gives 1.
    EXPECT_EQ(calc.CalculateScore(chapter, scenario, expected, nullptr, nullptr), 1);
    EXPECT_TRUE(hub.unlocked.empty()) << "a stencil was applied: no try-hard";

    chapter.chapterResultType = ResultType::Creative;
    EXPECT_EQ(calc.CalculateScore(chapter, scenario, expected, nullptr, nullptr), 3);
    chapter.chapterResultType = ResultType::Dreads;
    // Set on this calculator rather than as the static default, which would outlive the test.
    calc.SetDreadScore([](CharacterBase*, const Scenario&) { return 2; });
    EXPECT_EQ(calc.CalculateScore(chapter, scenario, expected, nullptr, nullptr), 2);
    // A value outside the enumeration matches no case and reaches the throw after the switch.
    chapter.chapterResultType = static_cast<ResultType>(9);
    EXPECT_THROW(calc.CalculateScore(chapter, scenario, expected, nullptr, nullptr), std::out_of_range);

    chapter.isSpecialEvent = true;
    hub.unlocked.clear();
    // The result type is still 9, so getting 3 instead of an exception shows that the
    // special-event return comes before the switch.
    EXPECT_EQ(calc.CalculateScore(chapter, scenario, expected, nullptr, nullptr), 3);
    EXPECT_TRUE(hub.unlocked.empty() && hub.counted.empty()) << "special events skip both steps";

    // The bald step runs for every other chapter type when the bald match beats its three-star threshold.
    hub.achievable = false;
    chapter.isSpecialEvent = false;
    chapter.chapterResultType = ResultType::Hairstyle;
    // Only the side effects matter here: untouched hair would unlock try-hard if the hub still
    // allowed it.
    calc.CalculateScore(chapter, scenario, expected, nullptr, nullptr);
    EXPECT_TRUE(hub.unlocked.empty()) << "not achievable any more";
    // The third value is the bald match; equal to the limit is not enough.
    EXPECT_FALSE(calc.GetHairstyleScoreCalculator().BaldEagleAchievementCheck(expected, HairMatch{0, 0, 0.95f}));
    EXPECT_TRUE(calc.GetHairstyleScoreCalculator().BaldEagleAchievementCheck(expected, HairMatch{0, 0, 0.951f}));
}

TEST_F(GameScoreTest, StarsAreSavedNeverWrapBelowZeroAndSurviveARestart) {
    auto* global = engine::GameObject::Create("Global")->AddComponent<GlobalManager>();
    auto barbershop = std::make_shared<Chapter>();
    global->SetCurrentChapter(barbershop);
    int updates = 0;
    calc.OnGameScoreUpdated().Subscribe([&] { ++updates; });

    calc.AddScore(3);
    calc.AddScore(2);
    EXPECT_EQ(barbershop->CollectedStarsInThisChapter(), 5);
    // 5 - 7 = -2, which is stored as 0.
    calc.AddScore(-7);
    EXPECT_EQ(barbershop->CollectedStarsInThisChapter(), 0) << "a negative score stops at 0";
    EXPECT_TRUE(Logs().Contains(engine::LogType::Warning, "below zero"));
    calc.AddScore(2);
    // All four additions notify, including the one that was held at 0.
    EXPECT_EQ(updates, 4);

    // A restart: the records in memory go back to defaults and are read from the files.
    IO::Loaders::ResetInMemoryForTests();
    // Reading 0 first proves that the 2 below comes from the file and not from memory.
    EXPECT_EQ(barbershop->CollectedStarsInThisChapter(), 0);
    IO::Loaders::Load();
    EXPECT_EQ(barbershop->CollectedStarsInThisChapter(), 2);
}

}  // namespace
}  // namespace Game
