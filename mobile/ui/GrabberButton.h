#pragma once

#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "mobile/tools/MobileGrabberStateController.h"

namespace engine {
class GameObject;
}

namespace Game::Mobile {

class ControlButtonView;
class MobileGrabber;

/// The grab button outside EditMode: an inactive look while nothing can be grabbed, a button that grabs the
/// highlighted tool or prop when something can, hidden while a tool is held or while a prop's wear, throw or
/// unlock-with-advertisement button is up.
class GrabberButton : public engine::MonoBehaviour {
public:
    engine::Ref<ControlButtonView> controlButtonInactive;
    engine::Ref<ControlButtonView> controlButtonReadyToGrab;
    engine::Ref<engine::GameObject> wearPropButton;
    engine::Ref<engine::GameObject> throwPropButton;
    engine::Ref<engine::GameObject> unlockWithAdsButton;

    /// The wear, throw or unlock-with-advertisement button is visible.
    bool AnyConflictButtonVisible() const;
    void SetState(MobileGrabberState state);
    /// Re-applies the grabber's current state (the prop buttons call it when they show or hide).
    void RefreshState();
    void OnClick();
    void TryToGrab();

    void OnStarted() override;
    void OnDestroyed() override;

    ENGINE_FIELDS(GrabberButton, controlButtonInactive, controlButtonReadyToGrab, wearPropButton, throwPropButton,
                  unlockWithAdsButton)

private:
    static MobileGrabber* Grabber();

    engine::ScopedSubscription _grabberState;
    engine::SubscriptionId _click = 0;
};

}  // namespace Game::Mobile
