/*
 * Runs the offer of a tool in exchange for a rewarded ad. Show sets the icon and activates the
 * popup now or later; Claim requests the ad, whose successful callback stores the claim, raises
 * OnClaimed and starts the claimed animation, after which a timer notifies the UnlockScreenTool
 * and hides the popup. Cancel raises OnCanceled and hides at once. Timers and callbacks reach the
 * popup through a Ref, since it may be destroyed before they run.
 */
#include "mobile/progression/ClaimToolPopup.h"

#include "core/session/GameManager.h"
#include "core/session/GameToolsUnlockController.h"
#include "core/session/UnlocksConfig.h"
#include "engine/core/GameObject.h"
#include "engine/render/Animator.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "mobile/progression/UnlockScreenTool.h"
#include "mobile/ui/HudServices.h"

namespace Game::Mobile {

void ClaimToolPopup::Bind() {
    // Both OnStarted and Show call this, in either order; the flag keeps the buttons from getting
    // their listeners twice, which would make one click run Claim two times.
    if (_bound) return;
    _bound = true;
    engine::Ref<ClaimToolPopup> self(this);
    if (engine::Button* b = claimButton.Get())
        b->OnClick().AddListener([self] {
            if (ClaimToolPopup* p = self.Get()) p->Claim();
        });
    if (engine::Button* b = cancelButton.Get())
        b->OnClick().AddListener([self] {
            if (ClaimToolPopup* p = self.Get()) p->Cancel();
        });
}

void ClaimToolPopup::OnDestroyed() {
    _scheduledShow.Kill();
    _scheduledHide.Kill();
}

void ClaimToolPopup::Show(UnlockScreenTool* tool, float delay) {
    Bind();
    _tool = tool;
    if (engine::RawImage* icon = toolIconImage.Get())
        icon->SetTexture(tool && tool->CurrentUnlockEntry && tool->CurrentUnlockEntry->tool
                                 ? tool->CurrentUnlockEntry->tool->toolIcon
                                 : nullptr);
    // A new Show cancels both timers: an earlier delayed show, and a hide left from a claimed
    // animation that would otherwise close the popup just opened.
    _scheduledShow.Kill();
    _scheduledHide.Kill();
    // Shared by the immediate and delayed paths. It also turns the claim button back on, which an
    // earlier Claim may have left disabled.
    auto activate = [](ClaimToolPopup* p) {
        p->SetActive(true);
        p->SetClaimButtonInteractable(true);
    };
    if (delay <= 0.0f) {
        activate(this);
        return;
    }
    engine::Ref<ClaimToolPopup> self(this);
    _scheduledShow = engine::Tween::DelayedCall(delay, [self, activate] {
                         if (ClaimToolPopup* p = self.Get()) activate(p);
                     }).SetLink(GetGameObject());
}

void ClaimToolPopup::Hide() {
    _scheduledShow.Kill();
    _scheduledHide.Kill();
    SetActive(false);
}

void ClaimToolPopup::SetActive(bool active) { GetGameObject()->SetActive(active); }

bool ClaimToolPopup::IsShown() const { return GetGameObject()->ActiveSelf(); }

void ClaimToolPopup::SetClaimButtonInteractable(bool interactable) {
    if (engine::Button* b = claimButton.Get()) b->SetInteractable(interactable);
}

void ClaimToolPopup::Claim() {
    HudServices::PlayClick(true);
    engine::Ref<ClaimToolPopup> self(this);
    const bool shown = HudServices::ShowRewardedAd(PremiumPlacement, [self](bool success) {
        if (ClaimToolPopup* p = self.Get()) p->OnAdCompleted(success);
    });
    // The button stays off once an ad is under way, so a second click cannot request another; a
    // failed ad or the next Show enables it again.
    if (shown)
        SetClaimButtonInteractable(false);
    else
        HudServices::ShowNoAdsToast();
}

void ClaimToolPopup::OnAdCompleted(bool success) {
    if (!success) {
        SetClaimButtonInteractable(true);
        return;
    }
    // The tool and the manager are looked up only now, because either may have gone while the ad
    // ran. StoreClaimedTool comes before OnClaimed, so listeners run after the claim has been
    // passed on.
    UnlockScreenTool* tool = _tool.Get();
    GameManager* manager = GameManager::Instance();
    GameToolsUnlockController* unlocks = manager ? manager->UnlockController().Value() : nullptr;
    if (unlocks && tool && tool->CurrentUnlockEntry) unlocks->StoreClaimedTool(*tool->CurrentUnlockEntry);
    _onClaimed.Invoke();
    ShowClaimedTool();
}

void ClaimToolPopup::ShowClaimedTool() {
    if (engine::Animator* a = animator.Get()) a->SetTrigger("Claimed");
    engine::Ref<ClaimToolPopup> self(this);
    _scheduledHide = engine::Tween::DelayedCall(claimedAnimationDuration, [self] {
                         ClaimToolPopup* p = self.Get();
                         if (!p) return;
                         // The tool is notified before Hide deactivates the popup's object and
                         // kills this timer.
                         if (UnlockScreenTool* t = p->_tool.Get()) t->ShowClaimedTool();
                         p->Hide();
                     }).SetLink(GetGameObject());
}

void ClaimToolPopup::Cancel() {
    HudServices::PlayClick(true);
    _onCanceled.Invoke();
    Hide();
}

}  // namespace Game::Mobile
