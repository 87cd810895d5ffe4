#pragma once

#include <vector>

#include "engine/content/JsonMapper.h"
#include "engine/content/ObjectReferences.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
class Collider;
class ConfigurableJoint;
class FixedJoint;
class Rigidbody;
}  // namespace engine

namespace Voq {
class Grabbable;
}

namespace Voq::Samples {

/// Lets a sharp object (a knife, a spear) stick into a dynamic body it hits hard enough. A joint body ("JointHelper")
/// holds the blade on a rail along its up axis, and a fixed joint ties the punctured body to it; while held, the
/// blade slides deeper or back out, against a resistance, and comes free when pulled out past BreakDistance.
class PunctureCollider : public engine::MonoBehaviour {
public:
    float FRequiredPenetrationForce = 150.0f;  ///< impulse length divided by the physics step
    float MinPenetration = 0.01f;              ///< metres
    float MaxPenetration = 0.2f;
    float BreakDistance = 0.2f;  ///< pull-out distance that releases; 0 switches the check off
    bool HasPunctured = false;
    engine::Ref<engine::GameObject> PuncturedObject;
    float PunctureValue = 0.0f;   ///< current depth measure
    float TargetDistance = 0.0f;  ///< for inspection

    void OnStarted() override;
    void OnPhysicsStep() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    virtual void UpdatePunctureValue();
    virtual void MovePunctureUp();
    virtual void MovePunctureDown();
    virtual void CheckBreakDistance();
    virtual void CheckPunctureRelease();
    virtual void AdjustJointMass();
    virtual void ApplyResistanceForce();
    virtual void DoPuncture(engine::Collider* colliderHit, engine::Vector3 connectPosition);
    virtual bool CanPunctureObject(engine::GameObject* go);
    /// Depth held by the joint, clamped to [MinPenetration, MaxPenetration].
    void SetPenetration(float penetrationAmount);
    void ReleasePuncture();

    ENGINE_FIELDS(PunctureCollider, FRequiredPenetrationForce, MinPenetration, MaxPenetration, BreakDistance)

protected:
    bool Held() const;
    void MoveConnectedAnchorY(float delta);

    float previousPunctureValue = 0.0f;
    engine::Ref<engine::Collider> col;
    engine::Ref<engine::Collider> hitCollilder;
    std::vector<engine::Ref<engine::Collider>> ignoreColliders;
    engine::Ref<engine::Rigidbody> rigid;
    engine::Ref<engine::GameObject> jointHelper;
    engine::Ref<engine::Rigidbody> jointHelperRigid;
    engine::Ref<engine::ConfigurableJoint> jointHelperJoint;
    engine::Ref<Grabbable> thisGrabbable;
    engine::Ref<engine::FixedJoint> fj;
    float yPuncture = 0.0f;
    float yPunctureMin = 0.0f;
    float yPunctureMax = 0.0f;
};

}  // namespace Voq::Samples
