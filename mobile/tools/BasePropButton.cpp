/*
 * Turns HUD button clicks into actions on the prop the phone player holds. The base class wires
 * the click and the control state; the class between looks up the prop holder, grabber state and
 * slot raycaster once at start, and a change event from any of them runs UpdateState, which works
 * out visibility afresh. The two concrete buttons differ in that condition and in how they let the
 * prop go. Their actions check the held prop again instead of relying on the button being visible.
 */
#include "mobile/tools/BasePropButton.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "mobile/ads/InterstitialAdsController.h"
#include "mobile/input/MobileController.h"
#include "mobile/input/MobilePlayer.h"
#include "mobile/tools/ActivePropHolder.h"
#include "mobile/tools/MobileGrabber.h"
#include "mobile/tools/MobileGrabberStateController.h"
#include "mobile/tools/MobileProp.h"
#include "mobile/tools/MobilePropSlotRaycaster.h"
#include "mobile/ui/HudServices.h"

namespace Game::Mobile {

namespace {

// Walks controller, player and grabber on each call and gives null as soon as one link is missing,
// so callers must check the result.
MobileGrabber* PhoneGrabber() {
    const MobileController* controller = MobileController::Instance();
    const MobilePlayer* player = controller ? controller->Player() : nullptr;
    return player ? player->GetMobileGrabber() : nullptr;
}

}  // namespace

void BasePropButton::OnStarted() {
    if (engine::Button* b = button.Get())
        b->OnClick().AddListener([this] {
            HudServices::PlayClick(true);
            DoPropsAction();
        });
    if (MobileController* controller = MobileController::Instance())
        _controlState = controller->OnControlStateChanged().SubscribeScoped(
                [this](ControlState s) { OnControlStateChanged(s); });
    // The subscription reports later changes only, so the current state is applied by hand. The
    // call is virtual: PropActionButton overrides it with an empty body, which keeps the control
    // state from touching its visibility.
    OnControlStateChanged(MobileController::CurrentStateOrScene());
}

void BasePropButton::ShowAds() {
    if (InterstitialAdsController* ads = InterstitialAdsController::Instance()) ads->OnDropProp();
}

bool PropActionButton::IsActive() const { return GetGameObject()->ActiveSelf(); }

void PropActionButton::SetIsActive(bool isActive) {
    // UpdateState runs on three different events and often reaches the same answer; returning here
    // keeps onChangeActiveState to real changes.
    if (IsActive() == isActive) return;
    SetActive(isActive);
    onChangeActiveState.Invoke();
}

void PropActionButton::OnStarted() {
    BasePropButton::OnStarted();
    // Without a grabber all three references stay null, and both UpdateState versions then hide
    // their button.
    if (MobileGrabber* grabber = PhoneGrabber()) {
        _propHolder = grabber->PropHolder();
        _grabberState = grabber->State();
        _propSlotRaycaster = grabber->GetComponentInChildren<MobilePropSlotRaycaster>(true);
        if (!_propSlotRaycaster) _propSlotRaycaster = engine::Object::FindObjectOfType<MobilePropSlotRaycaster>();
    }
    if (MobilePropSlotRaycaster* r = _propSlotRaycaster.Get())
        _focusListener = r->OnFocusSlotsChanged().AddListener([this] { UpdateState(); });
    if (ActivePropHolder* h = _propHolder.Get())
        _hold = h->OnHoldPropChanged().SubscribeScoped([this] { UpdateState(); });
    if (MobileGrabberStateController* s = _grabberState.Get())
        _grabState = s->OnStateChanged().SubscribeScoped([this](MobileGrabberState) { UpdateState(); });
    UpdateState();
}

void PropActionButton::OnDestroyed() {
    // This listener was added by plain id, so it has to be removed by hand, unlike the two scoped
    // subscriptions.
    if (MobilePropSlotRaycaster* r = _propSlotRaycaster.Get()) r->OnFocusSlotsChanged().RemoveListener(_focusListener);
    BasePropButton::OnDestroyed();
}

void ThrowPropButton::UpdateState() {
    const ActivePropHolder* holder = _propHolder.Get();
    const MobileGrabberStateController* state = _grabberState.Get();
    const MobilePropSlotRaycaster* raycaster = _propSlotRaycaster.Get();
    // A missing state controller or raycaster does not block throwing, but a missing holder does.
    SetIsActive(holder && holder->Hold() && !(state && state->CurrentState() == MobileGrabberState::ReadyForGrab) &&
                !(raycaster && raycaster->IsFocusedOnTargetPropSlot()));
}

void ThrowPropButton::DoPropsAction() {
    const ActivePropHolder* holder = _propHolder.Get();
    MobileGrabber* grabber = PhoneGrabber();
    if (!holder || !holder->Hold() || !grabber) return;
    grabber->TryToRelease(false);
    ShowAds();
}

void WearPropButton::UpdateState() {
    const MobilePropSlotRaycaster* raycaster = _propSlotRaycaster.Get();
    SetIsActive(raycaster && raycaster->IsFocusedOnTargetPropSlot());
}

void WearPropButton::DoPropsAction() {
    ActivePropHolder* holder = _propHolder.Get();
    MobilePropSlotRaycaster* raycaster = _propSlotRaycaster.Get();
    MobileGrabber* grabber = PhoneGrabber();
    if (!holder || !holder->Hold() || !raycaster || !grabber) return;
    auto* prop = dynamic_cast<MobileProp*>(holder->ActiveProp());
    // Equipping comes before the release, so a slot that refuses leaves the prop in the hand and
    // no ad is requested.
    if (!prop || !raycaster->TryToEquip(*prop)) return;
    grabber->TryToRelease(true);
    ShowAds();
}

}  // namespace Game::Mobile
