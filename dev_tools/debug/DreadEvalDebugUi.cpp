/*
 * Scores the first registered dread character against the current scenario and writes the outcome
 * to a label and a slider. Enabling the panel starts a coroutine that calls EvaluateDreads after
 * each wait; the evaluator there compares the dreads, the calculator turns the match into a total,
 * and ResolveResultLabel words it. A separate component in the same file follows the right trigger
 * frame by frame.
 */
#include "dev_tools/debug/DreadEvalDebugUi.h"

#include "core/session/GameManager.h"
#include "dreads/evaluation/DreadCompStateRecorder.h"
#include "dreads/evaluation/DreadEvalArea.h"
#include "dreads/evaluation/DreadTaskMatchEvaluator.h"
#include "dreads/evaluation/DreadTaskScoreCalculator.h"
#include "dreads/set/DreadCharacter.h"
#include "dreads/stem/DreadRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/routine/Wait.h"
#include "vr_framework/input/InputBridge.h"

namespace DevTools {

namespace {
std::string Percent(float value) { return Game::DreadTaskScoreCalculator::FormatPercent(value); }
}  // namespace

void DreadEvalDebugUi::OnStarted() {
    if (auto* slider = sliderProgress.Get()) slider->SetValue(0.0f);
}

void DreadEvalDebugUi::OnEnabled() { _routine = StartCoroutine(RefreshRoutine()); }

engine::Routine DreadEvalDebugUi::RefreshRoutine() {
    while (true) {
        // The wait comes before the evaluation, so the slider shows the 0 from OnStarted until the
        // first refresh that gets a score.
        co_await engine::Wait::Seconds(evaluationInterval);
        EvaluateDreads();
    }
}

std::string DreadEvalDebugUi::ResolveResultLabel(float total) {
    // The bounds are tested from the highest down and the first that holds decides: 0.7 misses
    // 0.85 but reaches 0.6, so it is "GOOD".
    if (total >= 0.85f) return "PERFECT!";
    if (total >= 0.6f) return "GOOD";
    if (total >= 0.35f) return "OK...";
    return "nope";
}

void DreadEvalDebugUi::EvaluateDreads() {
    Game::DreadRegistry* registry = Game::DreadRegistry::Instance();
    if (!registry || registry->Characters().empty()) return;
    Game::DreadCharacter* character = registry->Characters().front();
    Game::GameManager* manager = Game::GameManager::Instance();
    const auto scenario = manager ? manager->CurrentScenario() : nullptr;
    if (!scenario) return;
    Game::DreadCompStateRecorder* recorder = registry->CompStateRecorder();
    // The registry's recorder is preferred; the search through the scene runs only when it has
    // none.
    if (!recorder) recorder = engine::Object::FindObjectOfType<Game::DreadCompStateRecorder>(true);
    Game::DreadEvalArea* area = character->EvalArea();
    if (!area) area = character->GetGameObject()->GetComponentInChildren<Game::DreadEvalArea>(true);
    // Every early return comes before the label and slider are touched, so they keep their last
    // result.
    if (!recorder || !area) return;
    const auto m = Game::DreadTaskMatchEvaluator::CompareToScenarioTarget(
            *recorder, *character->GetTransform(), *area, character->LiveDreads(), *scenario);
    const float total = Game::DreadTaskScoreCalculator::Score(m);
    // The comparison is strict: an average equal to the threshold reads FAIL.
    const bool colorPass = m.colAvg > Game::DreadTaskScoreCalculator::COLOR_PASS_THRESHOLD;
    std::string text = "RESULT: " + ResolveResultLabel(total) + " (" + Percent(total) + "%)\n";
    text += "classic: " + Percent(m.posClassic) + "%\n";
    text += "twisted: " + Percent(m.posTwisted) + "%\n";
    text += "hairlock: " + Percent(m.posHair) + "%\n";
    text += std::string("color: ") + (colorPass ? "PASS" : "FAIL") + " (" + Percent(m.colAvg) + "%)\n";
    text += std::string("accessories: ") + (m.attachMatch ? "PASS" : "FAIL");
    if (auto* label = lblResult.Get()) label->SetText(text);
    if (auto* slider = sliderProgress.Get()) slider->SetValue(total);
}

void DreadPlaygroundInput::OnFrame() {
    Voq::InputBridge* bridge = Voq::InputBridge::ExistingInstance();
    if (!bridge) return;
    const float r = bridge->RightTrigger;
    // The flag changes only on a crossing: readings of 0.2, 0.5, 0.6 and 0.3 give false, true,
    // true and false.
    if (r > 0.3f && !_wasRightTriggerPressed)
        _wasRightTriggerPressed = true;
    else if (r <= 0.3f && _wasRightTriggerPressed)
        _wasRightTriggerPressed = false;
}

}  // namespace DevTools
