#include "dreads/evaluation/DreadTaskScoreCalculator.h"

#include <cmath>

#include "engine/io/Log.h"

namespace Game {

namespace {
// value x 100 in single precision, to the nearest integer with halves to the even neighbour.
std::string Percent(float value) {
    const float scaled = value * 100.0f;
    return std::to_string(static_cast<long>(std::nearbyintf(scaled)));
}
}  // namespace

float DreadTaskScoreCalculator::Score(const DreadTaskMatchEvaluator::MatchResult& m) {
    const float pos = m.posClassic * m.posTwisted * m.posHair * SCORE_WEIGHT_DREAD_POS;
    const float color = m.colAvg > COLOR_PASS_THRESHOLD ? SCORE_WEIGHT_DREAD_COLOR : 0.0f;
    const float attach = m.attachMatch ? SCORE_WEIGHT_STEM_ATTACH : 0.0f;
    return (pos + color + attach) / 3.0f;
}

std::string DreadTaskScoreCalculator::FormatScoreLog(float score, const DreadTaskMatchEvaluator::MatchResult& m) {
    std::string line = "==== DREAD TASK: " + Percent(score) + "% ====\n";
    line += "d.classic: " + Percent(m.posClassic) + "%\n";
    line += "d.twisted: " + Percent(m.posTwisted) + "%\n";
    line += "d.hairlock: " + Percent(m.posHair) + "%\n";
    line += std::string("color: ") + (m.colAvg > COLOR_PASS_THRESHOLD ? "PASS" : "FAIL") + " (" + Percent(m.colAvg) +
            "%)\n";
    line += std::string("accessories: ") + (m.attachMatch ? "PASS" : "FAIL");
    return line;
}

float DreadTaskScoreCalculator::ScoreAndLog(const DreadTaskMatchEvaluator::MatchResult& m) {
    const float score = Score(m);
    engine::Log::Info(FormatScoreLog(score, m));
    return score;
}

int DreadTaskScoreCalculator::StarsForScore(float score) {
    if (score > DREAD_SCORE_THR_PERFECT) return 3;
    if (score > DREAD_SCORE_THR_GOOD) return 2;
    if (score > DREAD_SCORE_THR_OK) return 1;
    return 0;
}

}  // namespace Game
