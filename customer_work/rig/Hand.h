#pragma once

#include <vector>

#include "engine/content/JsonMapper.h"
#include "engine/content/ObjectReferences.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "vr_framework/input/InputEnums.h"

namespace engine {
class Collider;
class Renderer;
}  // namespace engine

namespace Voq {
class Grabber;
class GrabbablesInTrigger;
class RemoteGrabber;
}  // namespace Voq

namespace Game {

class HandCollider;

/// One of the headset player's hands: ties its grabbers, visible model, renderer, UI pointer holder and its own
/// colliders together. While the game is paused it lets go of what it holds and hides its model.
class Hand : public engine::MonoBehaviour {
public:
    engine::Ref<Voq::RemoteGrabber> remoteGrabber;
    engine::Ref<Voq::GrabbablesInTrigger> grabbablesInTrigger;
    engine::Ref<Voq::Grabber> grabber;
    engine::Ref<engine::Transform> visualisation;
    engine::Ref<engine::Renderer> handRenderer;
    engine::Ref<engine::Transform> uiPointerHolder;

    /// Which hand this is (Right in the base).
    virtual Voq::ControllerHand CurrentHand() const { return Voq::ControllerHand::Right; }
    virtual Voq::GrabbablesInTrigger* GrabbablesInTrigger() const { return grabbablesInTrigger.Get(); }

    /// True when the hand has a grabber that holds an item.
    bool IsHoldingAnything() const;
    engine::Renderer* HandRenderer() const { return handRenderer.Get(); }
    /// Activates or deactivates the remote grabber's object.
    void ChangeRemoteGrab(bool state);
    /// Empties the near and remote candidate tables and their closest entries.
    void ClearRemoteGrabbables();
    /// True when one of the hand's HandCollider components has c as its collider.
    bool IsThisHandCollider(const engine::Collider* c) const;
    /// Puts the UI pointer in the hand's pointer holder, at its origin.
    void HoldUiPointer(engine::Transform* pointer);
    void OnGamePaused(bool paused);

    void OnEnabled() override;
    void OnDestroyed() override;

    ENGINE_FIELDS(Hand, remoteGrabber, grabbablesInTrigger, grabber, visualisation, handRenderer, uiPointerHolder)

protected:
    Hand() = default;

private:
    std::vector<engine::Ref<HandCollider>> _colliders;
    bool _started = false;
    engine::SubscriptionId _paused = 0;
};

/// The left hand.
class LeftHand final : public Hand {
public:
    Voq::ControllerHand CurrentHand() const override { return Voq::ControllerHand::Left; }
};

/// The right hand.
class RightHand final : public Hand {
public:
    Voq::ControllerHand CurrentHand() const override { return Voq::ControllerHand::Right; }
};

}  // namespace Game
