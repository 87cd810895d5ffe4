/*
 * Checks the score arithmetic, the star limits and the log text on hand-made match results, then
 * the whole path from a customer to stars in a small scene. The scene tests share a fixture that
 * builds the recorder, the customer, the dread rig and its evaluation area. They set the rig's
 * live dreads and a scenario target, then run the calculator directly or through the game's
 * calculator. The log line is read as well, since a star count alone does not tell which term was
 * lost.
 */
#include "dreads/evaluation/DreadTaskScoreCalculator.h"

#include <gtest/gtest.h>

#include "core/content/Chapter.h"
#include "core/content/CharacterResult.h"
#include "core/content/Scenario.h"
#include "core/customers/DreadCharacterTestDouble.h"
#include "core/customers/SittingCharacter.h"
#include "core/scoring/GameScoreCalculator.h"
#include "dreads/evaluation/DreadCompStateRecorder.h"
#include "dreads/evaluation/DreadEvalArea.h"
#include "dreads/evaluation/DreadEvaluationComponents.h"
#include "engine/core/GameObject.h"
#include "testing/EngineFixture.h"

namespace Game {
namespace {

using M = DreadTaskMatchEvaluator::MatchResult;
using Calc = DreadTaskScoreCalculator;

TEST(DreadTaskScoreCalculator, ScoresPositionsAsOneProductAndPassesColourOnlyAboveThreshold) {
    struct Case {
        const char* what;
        M match;
        float score;
        int stars;
    };
    // Traced by hand: a misplaced kind leaves (0 + 1 + 0.5) / 3 = 0.5, one star. A failed colour
    // leaves (1.5 + 0 + 0.5) / 3 = 0.667, two stars. Colour alone gives 0.333, just below the 0.35
    // needed for a star.
    const Case cases[] = {
            {"full match", DreadTaskMatchEvaluator::FULL_MATCH, 1.0f, 3},
            {"no match", DreadTaskMatchEvaluator::NO_MATCH, 0.0f, 0},
            {"one kind misplaced removes the position term", {1, 0, 1, 1, true}, 0.5f, 1},
            {"colour exactly at 0.9 fails", {1, 1, 1, 0.9f, true}, 2.0f / 3.0f, 2},
            {"colour just above passes", {1, 1, 1, 0.9001f, true}, 1.0f, 3},
            {"no accessories", {1, 1, 1, 1, false}, 2.5f / 3.0f, 2},
            {"colour only", {0, 0, 0, 1, false}, 1.0f / 3.0f, 0},
            {"accessories only", {0, 0, 0, 0, true}, 0.5f / 3.0f, 0},
    };
    for (const auto& c : cases) {
        // Compared with a small tolerance because thirds have no exact float value.
        EXPECT_FLOAT_EQ(Calc::Score(c.match), c.score) << c.what;
        EXPECT_EQ(Calc::StarsForScore(Calc::Score(c.match)), c.stars) << c.what;
    }
}

// The limits are written as the same float literals as the constants, so equality is exact here.
// The values ending in 1 are distinct floats just above them.
TEST(DreadTaskScoreCalculator, StarThresholdsMustBeExceeded) {
    EXPECT_EQ(Calc::StarsForScore(0.85f), 2);
    EXPECT_EQ(Calc::StarsForScore(0.8500001f), 3);
    EXPECT_EQ(Calc::StarsForScore(0.6f), 1);
    EXPECT_EQ(Calc::StarsForScore(0.35f), 0);
    EXPECT_EQ(Calc::StarsForScore(0.3500001f), 1);
}

TEST(DreadTaskScoreCalculator, ScoreLineRoundsPercentagesHalfToEven) {
    // 0.125 x 100 = 12.5 -> 12; 0.375 -> 37.5 -> 38; 0.625 -> 62.5 -> 62.
    const M m{0.125f, 0.375f, 0.625f, 0.95f, false};
    // The score is printed as passed and not worked out from m, so 50% need not agree with the
    // parts below it.
    EXPECT_EQ(Calc::FormatScoreLog(0.5f, m),
              "==== DREAD TASK: 50% ====\n"
              "d.classic: 12%\n"
              "d.twisted: 38%\n"
              "d.hairlock: 62%\n"
              "color: PASS (95%)\n"
              "accessories: FAIL");
    EXPECT_EQ(Calc::FormatScoreLog(0.0f, DreadTaskMatchEvaluator::NO_MATCH),
              "==== DREAD TASK: 0% ====\nd.classic: 0%\nd.twisted: 0%\nd.hairlock: 0%\ncolor: FAIL (0%)\n"
              "accessories: FAIL");
}

}  // namespace
}  // namespace Game

namespace Game {
namespace {

// The middle control point lies halfway between root and tip, which makes the stem straight. Each
// stem gets the same colour, so removing one leaves the average unchanged.
DreadSetData::DreadStemInfo Lock(DreadStemType type, engine::Vector3 root, engine::Vector3 tip) {
    DreadSetData::DreadStemInfo info;
    info.type = type;
    info.color = {0.3f, 0.2f, 0.1f, 1};
    info.bp0 = root;
    info.bp1 = (root + tip) * 0.5f;
    info.bp2 = tip;
    return info;
}

class DreadTaskScoreTest : public engine::test::EngineFixture {
protected:
    // The evaluation area must sit below the dread character, because the calculator searches
    // downwards from there. The recorder is looked up in the whole scene and can have an object of
    // its own.
    DreadTaskScoreTest() {
        RegisterDreadsEvaluationComponents();
        engine::GameObject::Create("Recorder")->AddComponent<DreadCompStateRecorder>();
        customer = engine::GameObject::Create("Customer")->AddComponent<SittingCharacter>();
        customer->hasNoDreadSetup = false;
        auto* dreads = engine::GameObject::Create("Dreads", customer->GetTransform());
        rig = dreads->AddComponent<test::RecordingDreadCharacter>();
        engine::GameObject::Create("EvalArea", dreads->GetTransform())->AddComponent<DreadEvalArea>();
        // There is no twisted stem, so the tests also cover a kind that is absent on both sides,
        // which is expected to match at 100%.
        target.dreadStems = {Lock(DreadStemType::Classic, {-0.1f, 0.1f, 0}, {-0.1f, -0.2f, 0.05f}),
                             Lock(DreadStemType::HairLock, {0.1f, 0.1f, 0}, {0.15f, -0.15f, 0})};
    }
    // With null the scenario still has an expected result, just without a dread set, so the lookup
    // ends at its last step.
    Scenario ScenarioWith(const DreadSetData* dreads) {
        Scenario scenario;
        auto result = std::make_shared<CharacterResult>();
        if (dreads) {
            result->targetResult.dreads = std::make_shared<DreadSetDataAsset>();
            result->targetResult.dreads->data = *dreads;
        }
        scenario.SetExpectedResult(result);
        return scenario;
    }
    // Goes through the game's calculator to show that a dread chapter reaches this scoring. The
    // live side comes from the rig, not from the result passed in.
    int ChapterStars(const Scenario& scenario) {
        Chapter chapter;
        chapter.chapterResultType = ResultType::Dreads;
        GameScoreCalculator calc;
        return calc.CalculateScore(chapter, scenario, *scenario.ExpectedResult(), customer, nullptr);
    }
    // Searches from the newest entry backwards and skips warnings and errors, so messages of other
    // types do not hide the score line. Returns an empty string when there is none.
    std::string LastInfo() {
        const auto entries = Logs().Entries();
        for (auto it = entries.rbegin(); it != entries.rend(); ++it)
            if (it->type == engine::LogType::Log) return it->message;
        return {};
    }
    SittingCharacter* customer = nullptr;
    test::RecordingDreadCharacter* rig = nullptr;
    DreadSetData target;
};

TEST_F(DreadTaskScoreTest, DreadChaptersScoreTheLiveDreadsAgainstTheTargetAndLogTheScoreLine) {
    const Scenario scenario = ScenarioWith(&target);
    rig->live = target;
    EXPECT_EQ(ChapterStars(scenario), 3) << "the game's calculator reaches the dread comparison";
    EXPECT_EQ(LastInfo(),
              "==== DREAD TASK: 100% ====\nd.classic: 100%\nd.twisted: 100%\nd.hairlock: 100%\ncolor: PASS (100%)\n"
              "accessories: PASS");

    // The hair lock left out: the position term goes; the colour still passes.
    rig->live.dreadStems.pop_back();
    // Hair position 0 cancels the product: (0 + 1 + 0.5) / 3 = 0.5, one star.
    EXPECT_EQ(ChapterStars(scenario), 1);
    EXPECT_NE(LastInfo().find("d.hairlock: 0%"), std::string::npos) << LastInfo();

    // Repainted far from the target colour: the colour term goes as well.
    rig->live = target;
    for (auto& stem : rig->live.dreadStems) stem.color = {1, 1, 1, 1};
    // The mean colour difference to white is 0.8, so the colour match is 0.2 and fails: (1.5 + 0 +
    // 0.5) / 3 = 0.667, two stars.
    EXPECT_EQ(ChapterStars(scenario), 2);
    EXPECT_NE(LastInfo().find("color: FAIL"), std::string::npos);
}

TEST_F(DreadTaskScoreTest, WithoutATargetSetOnlyABareHeadMatches) {
    const Scenario noTarget = ScenarioWith(nullptr);
    rig->live = {};
    EXPECT_EQ(DreadTaskScoreCalculator::CalculateScore(customer, noTarget), 3);
    rig->live = target;
    EXPECT_EQ(DreadTaskScoreCalculator::CalculateScore(customer, noTarget), 0);

    // Unlike the missing set above, this one is really compared: no stems on either side, equal
    // default colours and no attachments.
    const DreadSetData empty;
    rig->live = {};
    EXPECT_EQ(DreadTaskScoreCalculator::CalculateScore(customer, ScenarioWith(&empty)), 3)
            << "an empty target against a bare head matches fully";
}

TEST_F(DreadTaskScoreTest, ACustomerWithoutADreadCharacterOrABadStemKindThrows) {
    auto* bare = engine::GameObject::Create("Bare")->AddComponent<SittingCharacter>();
    // Caught by hand because the message is checked too, not just that something is thrown.
    try {
        DreadTaskScoreCalculator::CalculateScore(bare, ScenarioWith(&target));
        FAIL();
    } catch (const std::exception& e) {
        EXPECT_EQ(std::string(e.what()), "The Bare character has no DreadCharacter object. Forgot to set it up?");
    }
    rig->live = target;
    // The value 7 belongs to no handled kind. The target is summarised first without trouble, and
    // the exception comes from adding the live stems.
    rig->live.dreadStems[0].type = static_cast<DreadStemType>(7);
    EXPECT_THROW(DreadTaskScoreCalculator::CalculateScore(customer, ScenarioWith(&target)), std::out_of_range);
}

}  // namespace
}  // namespace Game
