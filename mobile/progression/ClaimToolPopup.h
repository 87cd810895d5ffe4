#pragma once

#include "engine/events/Event.h"
#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class Animator;
class Button;
class RawImage;
}  // namespace engine

namespace Game::Mobile {

class UnlockScreenTool;

/// Offers the tool the bar reached for a rewarded advertisement ("rewarded.premium_taken"); a watched one claims it.
class ClaimToolPopup final : public engine::MonoBehaviour {
public:
    static constexpr const char* PremiumPlacement = "rewarded.premium_taken";

    engine::Ref<engine::RawImage> toolIconImage;
    engine::Ref<engine::Button> claimButton;
    engine::Ref<engine::Button> cancelButton;
    engine::Ref<engine::Animator> animator;  ///< with the trigger "Claimed"
    float claimedAnimationDuration = 3.3f;

    engine::Event<>& OnCanceled() { return _onCanceled; }
    engine::Event<>& OnClaimed() { return _onClaimed; }

    /// For tool's entry, at once (delay <= 0) or after delay seconds.
    void Show(UnlockScreenTool* tool, float delay);
    void Hide();
    void SetActive(bool active);
    void SetClaimButtonInteractable(bool interactable);
    /// Asks for the rewarded advertisement; a completed one stores the claim.
    void Claim();
    void Cancel();
    void ShowClaimedTool();
    UnlockScreenTool* Tool() const { return _tool.Get(); }
    bool IsShown() const;

    void OnStarted() override { Bind(); }
    void OnDestroyed() override;

    ENGINE_FIELDS(ClaimToolPopup, toolIconImage, claimButton, cancelButton, animator, claimedAnimationDuration)

private:
    void Bind();
    void OnAdCompleted(bool success);

    engine::Event<> _onCanceled, _onClaimed;
    engine::Ref<UnlockScreenTool> _tool;
    engine::Tween _scheduledShow, _scheduledHide;
    bool _bound = false;
};

}  // namespace Game::Mobile
