#pragma once

#include <string>

#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/routine/Coroutine.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace DevTools {

/// A panel that shows, while a dread job runs, how the customer's dreads compare with the scenario's target: the
/// total with a verdict, the three position matches, the colour match and the accessories check, refreshed at an
/// interval. It uses the comparison and formula of the dread star score.
class DreadEvalDebugUi : public engine::MonoBehaviour {
public:
    engine::Ref<engine::Text> lblResult;
    engine::Ref<engine::Slider> sliderProgress;
    /// Seconds between refreshes; the first comes one interval after enabling.
    float evaluationInterval = 1.0f;

    ENGINE_FIELDS(DreadEvalDebugUi, lblResult, sliderProgress, evaluationInterval)

    void OnStarted() override;
    void OnEnabled() override;
    /// One refresh; nothing without a registered dread character or a current scenario.
    void EvaluateDreads();
    /// "PERFECT!" from 0.85, "GOOD" from 0.6, "OK..." from 0.35, else "nope" (bounds included).
    static std::string ResolveResultLabel(float totalScore);

private:
    engine::Routine RefreshRoutine();
    engine::Coroutine _routine;
};

/// Input of a dread test scene: tracks the right trigger's presses (a rise above 0.3, a fall to 0.3 or less).
class DreadPlaygroundInput : public engine::MonoBehaviour {
public:
    engine::Ref<engine::Transform> dreadStemContainer;
    ENGINE_FIELDS(DreadPlaygroundInput, dreadStemContainer)
    void OnFrame() override;
    bool WasRightTriggerPressed() const { return _wasRightTriggerPressed; }

private:
    bool _wasRightTriggerPressed = false;
};

}  // namespace DevTools
