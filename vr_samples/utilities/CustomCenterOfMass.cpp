/*
 * Picks a centre of mass once at start and passes it to the rigid body; a later change to the
 * fields takes effect only through another SetCenterOfMass call.
 */
#include "vr_samples/utilities/CustomCenterOfMass.h"

#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"

namespace Voq::Samples {

void CustomCenterOfMass::OnStarted() {
    rigid = GetComponent<engine::Rigidbody>();
    SetCenterOfMass(getThisCenterOfMass());
}

engine::Vector3 CustomCenterOfMass::getThisCenterOfMass() const {
    const engine::Transform* t = CenterOfMassTransform.Get();
    return t ? t->LocalPosition() : CenterOfMass;
}

void CustomCenterOfMass::SetCenterOfMass(engine::Vector3 center) {
    // Does nothing before OnStarted has found the body.
    if (engine::Rigidbody* body = rigid.Get()) body->SetCenterOfMass(center);
}

}  // namespace Voq::Samples
