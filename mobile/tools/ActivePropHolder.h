#pragma once

#include "core/content/PropID.h"
#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/math/Vector3.h"

namespace engine {
class Transform;
}

namespace Voq {
class Grabbable;
class Grabber;
}  // namespace Voq

namespace Game::Mobile {

class ActivePropHand;
class ActivePropHolder;

/// A prop the phone player can hold (glasses, earrings). The phone props build on it.
class IMobileProp {
public:
    virtual ~IMobileProp() = default;
    /// The prop to hold in its place (a customer's copy swaps for the stand's copy).
    virtual IMobileProp* TryToSwapWithStandVersion() { return this; }
    /// Taken into the holder.
    virtual void OnGrabbed(ActivePropHolder& holder) = 0;
    /// The prop's id (None when it has none).
    virtual PropID HeldPropID() const { return PropID::None; }
    /// Hangs the prop on the hand that shows it (nothing for props that are not scene props).
    virtual void AttachTo(ActivePropHand&, Voq::Grabber*) {}
    /// The slot of the customer or stand whose zone holds the prop lets go of it.
    virtual void ReleaseFromSlot() {}
    /// Let go: instant returns it to its stand, otherwise it is thrown with force.
    virtual void OnReleased(bool instant, engine::Vector3 force) = 0;
};

/// Holds the phone's prop; holding puts the game into props mode.
class ActivePropHolder final : public engine::MonoBehaviour {
public:
    engine::Ref<ActivePropHand> propHand;     ///< shows the held prop
    engine::Ref<engine::Transform> throwDir;  ///< forward axis is the throw direction
    float throwPower = 5.0f;

    bool Hold() const { return _hold; }
    void SetHold(bool hold);
    /// The held prop (null when none, or once its object is gone).
    IMobileProp* ActiveProp() const { return _activePropOwner ? _activeProp : nullptr; }
    /// Holding a prop whose id has a bit of mask.
    bool IsHoldingProps(PropID mask) const;
    /// The phone grabber's framework grabber (null without one).
    Voq::Grabber* Grabber() const;
    engine::Event<>& OnHoldPropChanged() { return _onHoldPropChanged; }

    /// Takes the prop (false for none).
    bool TryToGrab(IMobileProp* prop);
    /// Takes the grabbable's phone prop (false for none or a grabbable without one).
    bool TryToGrab(Voq::Grabbable* grabbable);
    /// Lets go of the held prop; nothing when nothing is held.
    void TryToRelease(bool instant);
    /// Frees the held prop from the slot that holds it and hangs it on the hand.
    void MovePropToHolder(Voq::Grabber* grabber);

    ENGINE_FIELDS(ActivePropHolder, propHand, throwDir, throwPower)

private:
    bool _hold = false;
    IMobileProp* _activeProp = nullptr;
    engine::Ref<engine::Object> _activePropOwner;
    engine::Event<> _onHoldPropChanged;
};

}  // namespace Game::Mobile
