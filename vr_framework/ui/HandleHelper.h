#pragma once

#include "engine/content/JsonMapper.h"
#include "engine/content/ObjectReferences.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/routine/Routine.h"
#include "vr_framework/grab/Grabbable.h"

namespace Voq {

/// A grabbable door handle jointed to its door (ParentRigid). While held it is dropped when pulled farther than its
/// grabbable's BreakDistance from HandleTransform; on release it springs back to its rest pose under its parent and
/// hands its spin to the door. It never collides with the door or with anything it has touched.
class HandleHelper : public engine::MonoBehaviour {
public:
    /// How much of the handle's last spin the door takes on release.
    static constexpr float kReleaseSpin = 20.0f;

    engine::Ref<engine::Rigidbody> ParentRigid;
    engine::Ref<engine::Transform> HandleTransform;

    void OnStarted() override;
    void OnPhysicsStep() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    ENGINE_FIELDS(HandleHelper, ParentRigid, HandleTransform)

protected:
    engine::Ref<Grabbable> thisGrab;
    engine::Ref<engine::Rigidbody> rb;
    bool didRelease = true;
    engine::Ref<engine::Collider> col;
    engine::Vector3 lastAngularVelocity;

private:
    engine::Routine EnableColliderLater();
};

}  // namespace Voq
