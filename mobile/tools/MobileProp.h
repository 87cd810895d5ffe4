#pragma once

#include "core/content/PropID.h"
#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"
#include "mobile/input/IMobileInputHandler.h"
#include "mobile/tools/ActivePropHolder.h"

namespace engine {
class Rigidbody;
class Transform;
}  // namespace engine

namespace Voq {
class Grabbable;
class Grabber;
}  // namespace Voq

namespace Game {
class Prop;
}

namespace Game::Mobile {

/// The phone's side of a prop (glasses, earrings): a tap takes it into the phone hand (a customer's copy swaps for
/// its stand's copy first); let go, it goes back to its stand at once or flies, can hit the head and returns to its
/// stand after returnToStandDelay seconds.
class MobileProp : public engine::MonoBehaviour, public IMobileProp, public IMobileInputHandler {
public:
    bool needToSwapWithStandVersion = false;  ///< set on the customers' copies
    float returnToStandDelay = 2.0f;          ///< seconds after a throw

    /// The companions on the prop's object (looked up until the prop first starts).
    Prop* GetProp() const;
    Voq::Grabbable* Grabbable() const;
    engine::Transform* Transform() const { return GetTransform(); }
    /// Whether the return to the stand is pending (the prop flies).
    bool ReturnPending() const { return _returnBackAction.IsAlive(); }
    bool IsEarring() const;
    bool AreGlasses() const;

    // Virtual operations, in slot order.
    engine::GameObject* GetFinalConsumer() override { return GetGameObject(); }
    void OnMouseDown() override;
    void OnGrabbed(ActivePropHolder& holder) override;

    MobileProp* TryToSwapWithStandVersion() override;
    PropID HeldPropID() const override;
    void AttachTo(ActivePropHand& hand, Voq::Grabber* grabber) override;
    void ReleaseFromSlot() override;
    void OnReleased(bool instant, engine::Vector3 force) override;
    void ReturnBackToAStand();
    void PhysicallyThrow(engine::Vector3 force);
    /// Attached: kinematic, no gravity, grabbable; else a free physical body that cannot be grabbed.
    void SetAttachedParams(bool isAttached);

    void OnStarted() override { TakeCompanions(); }
    void OnDestroyed() override { _returnBackAction.Kill(); }

    ENGINE_FIELDS(MobileProp, needToSwapWithStandVersion, returnToStandDelay)

private:
    void TakeCompanions();

    engine::Ref<Prop> _prop;
    engine::Ref<Voq::Grabbable> _grabbable;
    engine::Ref<engine::Rigidbody> _body;
    bool _companionsTaken = false;
    engine::Tween _returnBackAction;
};

}  // namespace Game::Mobile
