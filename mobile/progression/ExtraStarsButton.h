/*
 * Declares a scene component whose look and timing come from public fields and whose link to the
 * unlock screen is made at run time through Init. Those public fields are the ones named in
 * ENGINE_FIELDS, while the private members are bookkeeping and stay out of that list. HandleClick
 * is the entry point for a press, and the path after it splits between AddExtraStarsAndContinue
 * and Continue.
 */
#pragma once

#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Easing.h"
#include "engine/tween/Tween.h"

namespace engine {
class Button;
class Text;
class Transform;
}  // namespace engine

namespace Game::Mobile {

class UnlockToolScreen;

/// Offers the remote extra stars for a rewarded advertisement ("rewarded.progress_extra_stars") and lets the bar
/// run on with them.
class ExtraStarsButton final : public engine::MonoBehaviour {
public:
    static constexpr const char* ExtraStarsPlacement = "rewarded.progress_extra_stars";

    engine::Ref<engine::Button> button;
    engine::Ref<engine::Text> buttonText;
    engine::Ref<engine::Transform> extraStarsPointsHolder;
    engine::Ref<engine::Transform> rewardHolder;
    float scaleRewardHolderValue = 1.6f;
    float scaleRewardHolderTime = 0.15f;
    engine::Ease scaleRewardHolderEase = engine::Ease::InOutCubic;
    int scaleRewardHolderCycles = 4;
    float delayBeforeReward = 0.5f;
    float delayAfterReward = 0.5f;
    float showExtraStarsTime = 0.3f;

    static int ExtraStarsAmount();
    void Init(UnlockToolScreen* screen);
    void Show();
    void Hide();
    void SetActive(bool active);
    void SetButtonVisible(bool visible);
    void HandleClick();
    void AddExtraStarsAndContinue(int amount);
    void Continue();
    engine::Tween AnimateFinalResult();

    // A tuning field added above has to be named here as well to join the mapped set.
    // _parentScreen and _bound are left out on purpose, because they describe the running instance
    // and not its content.
    ENGINE_FIELDS(ExtraStarsButton, button, buttonText, extraStarsPointsHolder, rewardHolder, scaleRewardHolderValue,
                  scaleRewardHolderTime, scaleRewardHolderEase, scaleRewardHolderCycles, delayBeforeReward,
                  delayAfterReward, showExtraStarsTime)

private:
    engine::Routine RewardRoutine();
    engine::Ref<UnlockToolScreen> _parentScreen;
    bool _bound = false;
};

}  // namespace Game::Mobile
