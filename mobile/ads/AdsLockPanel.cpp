/*
 * Drives a lock plate through focus, countdown, click and unlock. A full ring ends in the same
 * OnClick as a direct click, and the ring is stopped on leaving focus, locking, unlocking or
 * clicking. Callbacks given to the ring and the advertisement request hold a Ref and look the
 * panel up again, as it may be gone by then.
 */
#include "mobile/ads/AdsLockPanel.h"

#include "engine/core/GameObject.h"
#include "mobile/ads/AdsLockRaycaster.h"
#include "mobile/ads/ShowAdsTimer.h"
#include "mobile/ui/HudServices.h"

namespace Game::Mobile {

void AdsLockPanel::OnFocus() {
    _isFocused = true;
    onFocusEnter.Invoke();
    if (ShowAdsTimer* ring = timer.Get()) {
        engine::Ref<AdsLockPanel> self(this);
        ring->Show([self] {
            if (AdsLockPanel* panel = self.Get()) panel->OnClick();
        });
    }
}

void AdsLockPanel::OnUnfocus() {
    _isFocused = false;
    onFocusExit.Invoke();
    StopTimer();
}

void AdsLockPanel::Lock() {
    _isLocked = true;
    SetActive(true);
    onLock.Invoke();
    StopTimer();
}

void AdsLockPanel::Unlock() {
    _isLocked = false;
    SetActive(false);
    onUnlock.Invoke();
    StopTimer();
}

void AdsLockPanel::OnClick() {
    StopTimer();
    onClick.Invoke();
}

void AdsLockPanel::SetActive(bool isActive) { GetGameObject()->SetActive(isActive); }

void AdsLockPanel::RequestUnlock(const std::string& placement, std::function<void()> afterUnlock) {
    engine::Ref<AdsLockPanel> self(this);
    const bool started = HudServices::ShowRewardedAd(placement, [self, after = std::move(afterUnlock)](bool rewarded) {
        AdsLockPanel* panel = self.Get();
        if (!rewarded || !panel) return;
        // Unlocking comes before the raycaster's cleanup, which is meant for panels already
        // unlocked; afterUnlock runs last and sees both done.
        panel->Unlock();
        if (AdsLockRaycaster* raycaster = AdsLockRaycaster::OfPhoneGrabber()) raycaster->CleanupUnlockedPanels();
        if (after) after();
    });
    if (!started) HudServices::ShowNoAdsToast();
}

void AdsLockPanel::StopTimer() {
    if (ShowAdsTimer* ring = timer.Get()) ring->Stop();
}

}  // namespace Game::Mobile
