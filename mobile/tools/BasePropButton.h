#pragma once

#include "engine/content/EventFields.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/events/SerializedEvent.h"
#include "mobile/input/ControlState.h"
#include "mobile/ui/BaseSideButton.h"

namespace Game::Mobile {

class ActivePropHolder;
class MobileGrabberStateController;
class MobilePropSlotRaycaster;

/// A HUD side button that acts on the held prop; by default shown exactly in PropsMode.
class BasePropButton : public BaseSideButton {
public:
    void OnStarted() override;
    virtual void OnControlStateChanged(ControlState state) { SetActive(state == ControlState::PropsMode); }
    virtual void DoPropsAction() = 0;

protected:
    BasePropButton() = default;
    /// The interstitial that may follow a prop action.
    static void ShowAds();

private:
    engine::ScopedSubscription _controlState;
};

/// The shared state of the throw and wear buttons: shown by IsActive alone, taken from the phone grabber.
class PropActionButton : public BasePropButton {
public:
    engine::SerializedEvent<> onChangeActiveState;

    bool IsActive() const;
    /// A different value shows (popping in) or hides the button and raises OnChangeActiveState.
    void SetIsActive(bool isActive);
    engine::SerializedEvent<>& OnChangeActiveState() { return onChangeActiveState; }

    void OnStarted() override;
    void OnDestroyed() override;
    void OnControlStateChanged(ControlState) override {}

    ENGINE_FIELDS_WITH_BASE(PropActionButton, BaseSideButton, onChangeActiveState)

protected:
    PropActionButton() = default;
    virtual void UpdateState() = 0;

    engine::Ref<MobilePropSlotRaycaster> _propSlotRaycaster;
    engine::Ref<ActivePropHolder> _propHolder;
    engine::Ref<MobileGrabberStateController> _grabberState;

private:
    engine::SubscriptionId _focusListener = 0;
    engine::ScopedSubscription _hold, _grabState;
};

/// Throws the held prop along the holder's throw direction; shown while a prop is held, nothing else is ready to
/// be grabbed and no fitting slot is in focus.
class ThrowPropButton final : public PropActionButton {
public:
    void DoPropsAction() override;

protected:
    void UpdateState() override;
};

/// Puts the held prop on the focused slot that takes it; shown while a fitting slot is in focus.
class WearPropButton final : public PropActionButton {
public:
    void DoPropsAction() override;

protected:
    void UpdateState() override;
};

}  // namespace Game::Mobile
