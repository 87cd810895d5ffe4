#pragma once

#include "engine/content/JsonMapper.h"
#include "engine/content/ObjectReferences.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/routine/Coroutine.h"
#include "engine/routine/Routine.h"

namespace Game {

/// Owns the rate-us panel and the reward panel that replaces it after a review, and reports rate-us clicks
/// and hovers; authored events call its operations.
class SocialButtonHandler : public engine::MonoBehaviour {
public:
    static constexpr float RewardStartDelay = 0.25f;

    engine::Ref<engine::GameObject> panelRateUs;
    engine::Ref<engine::GameObject> panelRateUsReward;
    engine::Ref<engine::GameObject> particleObject;  ///< template
    engine::Ref<engine::Transform> particleTarget;
    float delayTillPanelChange = 1.0f;

    void RateUsClick();
    void RateUsHover();
    /// The game-focus handler: stops a running after-review routine and, when focused, starts a new one.
    void EnableRewardPanel(bool flag);
    void CancelFlamethrowerRewardRoutine();
    void ChangePanelsAfterReward();
    void UnlockFlamethrower() {}

    void OnStarted() override { StartCoroutine(HideRewardWhenReady()); }

    ENGINE_FIELDS(SocialButtonHandler, panelRateUs, panelRateUsReward, particleObject, particleTarget,
                  delayTillPanelChange)

private:
    engine::Routine HideRewardWhenReady();
    engine::Routine AfterReview();
    engine::Coroutine _flamethrowerRewardRoutine;
};

}  // namespace Game
