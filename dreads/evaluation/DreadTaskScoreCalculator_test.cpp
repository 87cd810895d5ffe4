#include "dreads/evaluation/DreadTaskScoreCalculator.h"

#include <gtest/gtest.h>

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
        EXPECT_FLOAT_EQ(Calc::Score(c.match), c.score) << c.what;
        EXPECT_EQ(Calc::StarsForScore(Calc::Score(c.match)), c.stars) << c.what;
    }
}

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
