/*
 * Takes a customer to a star count: it finds the evaluation area and the recorder, has the live
 * dreads compared with the scenario's target, weights the match into one score, logs it and
 * applies the star thresholds. The arithmetic and the text formatting depend on their arguments
 * alone, so they can be used without a scene. The scene lookups happen anew on each evaluation,
 * and a missing part ends it with an exception before anything is logged.
 */
#include "dreads/evaluation/DreadTaskScoreCalculator.h"

#include <cmath>

#include <stdexcept>

#include "core/customers/CharacterBase.h"
#include "core/customers/IDreadCharacter.h"
#include "core/scoring/GameScoreCalculator.h"
#include "dreads/evaluation/DreadCompStateRecorder.h"
#include "dreads/evaluation/DreadEvalArea.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/io/Log.h"

namespace Game {

namespace {
std::string Percent(float value) { return DreadTaskScoreCalculator::FormatPercent(value); }
}  // namespace

// In single precision, as the score line always printed it.
std::string DreadTaskScoreCalculator::FormatPercent(float value) {
    // nearbyintf follows the current rounding mode; halves go to even under the default one.
    const float scaled = value * 100.0f;
    return std::to_string(static_cast<long>(std::nearbyintf(scaled)));
}

float DreadTaskScoreCalculator::Score(const DreadTaskMatchEvaluator::MatchResult& m) {
    // The positions are multiplied, so one kind at 0 removes the whole term. The weights add up to
    // 3, hence the division below. Example: positions 0.5, 1, 1 with colour and attachments passed
    // give (0.75 + 1 + 0.5) / 3 = 0.75, two stars.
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
    // Uses the same strict threshold as Score, so PASS is printed exactly when the colour points
    // were given.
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
    // The highest threshold is tested first, because a score above it also exceeds the lower ones.
    if (score > DREAD_SCORE_THR_PERFECT) return 3;
    if (score > DREAD_SCORE_THR_GOOD) return 2;
    if (score > DREAD_SCORE_THR_OK) return 1;
    return 0;
}

float DreadTaskScoreCalculator::EvalDreadMatch(IDreadCharacter& dreadCharacter, const Scenario& scenario) {
    // The interface itself gives no access to the scene, so the object behind it is cast to a
    // component; the pointer form yields null on failure and allows the clearer message.
    auto* component = dynamic_cast<engine::Component*>(&dreadCharacter);
    if (!component) throw std::runtime_error("The dread character is not a scene component.");
    auto* area = component->GetGameObject()->GetComponentInChildren<DreadEvalArea>(true);
    if (!area)
        throw std::runtime_error("The " + component->GetGameObject()->Name() +
                                 " dread character has no DreadEvalArea.");
    auto* recorder = engine::Object::FindObjectOfType<DreadCompStateRecorder>(true);
    if (!recorder) throw std::runtime_error("There is no DreadCompStateRecorder in the scene.");
    const DreadSetData live = dreadCharacter.LiveDreads();
    // The dread character's own transform is the frame in which both the target and the live set
    // are posed.
    const auto match = DreadTaskMatchEvaluator::CompareToScenarioTarget(*recorder, *component->GetTransform(), *area,
                                                                        live, scenario);
    return ScoreAndLog(match);
}

int DreadTaskScoreCalculator::CalculateScore(CharacterBase* character, const Scenario& scenario) {
    if (!character) throw std::invalid_argument("CalculateScore needs the customer.");
    return StarsForScore(EvalDreadMatch(character->DreadCharacter(), scenario));
}

void DreadTaskScoreCalculator::InstallAsGameDreadScore() {
    GameScoreCalculator::SetDefaultDreadScore(&DreadTaskScoreCalculator::CalculateScore);
}

}  // namespace Game
