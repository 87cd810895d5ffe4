/*
 * Shows a HUD button while a lock is there to be clicked, and passes the click to the raycaster
 * that tracks the focused lock. Startup takes the raycaster and the prop holder from the phone
 * player's side, then subscribes to focus changes, prop holding and control state. All three lead
 * to the same recomputation, which reads the current values afresh instead of using what the event
 * carries.
 */
#include "mobile/ads/UnlockWithAdsButton.h"

#include "core/shell/GlobalManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "mobile/ads/AdsLockRaycaster.h"
#include "mobile/input/MobileController.h"
#include "mobile/input/MobilePlayer.h"
#include "mobile/tools/ActivePropHolder.h"
#include "mobile/tools/MobileGrabber.h"
#include "mobile/ui/HudServices.h"

namespace Game::Mobile {

bool UnlockWithAdsButton::IsActive() const { return GetGameObject()->ActiveSelf(); }

void UnlockWithAdsButton::SetIsActive(bool isActive) {
    // Listeners of the change event hear real changes only; a repeated request for the present
    // state ends here.
    if (IsActive() == isActive) return;
    SetActive(isActive);
    _onChangeActiveState.Invoke();
}

ControlState UnlockWithAdsButton::CurrentState() { return MobileController::CurrentStateOrScene(); }

void UnlockWithAdsButton::OnStarted() {
    _adsSlotRaycaster = AdsLockRaycaster::OfPhoneGrabber();
    const MobileController* controller = MobileController::Instance();
    const MobilePlayer* player = controller ? controller->Player() : nullptr;
    if (const MobileGrabber* grabber = player ? player->GetMobileGrabber() : nullptr)
        _propHolder = grabber->PropHolder();
    if (AdsLockRaycaster* raycaster = _adsSlotRaycaster.Get())
        _focus = raycaster->OnFocusLockChanged().SubscribeScoped([this] { UpdateInteractableState(); });
    if (ActivePropHolder* holder = _propHolder.Get())
        _hold = holder->OnHoldPropChanged().SubscribeScoped([this] { UpdateInteractableState(); });
    engine::Ref<UnlockWithAdsButton> self(this);
    // This may run later than OnStarted, once the global manager is ready, so it holds a Ref and
    // gives up if the button is gone by then. The closing recomputation sets the first visibility.
    auto subscribe = [self] {
        UnlockWithAdsButton* b = self.Get();
        if (!b) return;
        if (MobileController* c = MobileController::Instance())
            b->_controlState =
                    c->OnControlStateChanged().SubscribeScoped([b](ControlState s) { b->OnControlStateChanged(s); });
        b->UpdateInteractableState();
    };
    if (GlobalManager* global = GlobalManager::Instance())
        global->RunWhenReady(subscribe);
    else
        subscribe();
    if (engine::Button* b = button.Get()) b->OnClick().AddListener([this] { HandleClick(); });
}

void UnlockWithAdsButton::OnControlStateChanged(ControlState) { UpdateInteractableState(); }

void UnlockWithAdsButton::UpdateInteractableState() {
    const ActivePropHolder* holder = _propHolder.Get();
    const AdsLockRaycaster* raycaster = _adsSlotRaycaster.Get();
    // Every condition must hold. For example, SceneMode with a focused lock shows the button, and
    // picking up a prop then hides it even if the focus stays. Without a raycaster it is hidden.
    SetIsActive(CurrentState() != ControlState::EditMode && !(holder && holder->Hold()) && raycaster &&
                raycaster->IsFocusedOnAdsLockPanel());
    if (engine::Button* b = button.Get()) b->SetInteractable(true);
}

void UnlockWithAdsButton::HandleClick() {
    HudServices::PlayClick(true);
    if (AdsLockRaycaster* raycaster = _adsSlotRaycaster.Get()) raycaster->TryToClick();
}

}  // namespace Game::Mobile
