/*
 * Measures the object's distance from its starting local position each frame and calls BreakJoint
 * while that is too large and no break has been reported.
 */
#include "vr_framework/ui/JointBreaker.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "vr_framework/grab/Grabbable.h"

namespace Voq {

void JointBreaker::OnStarted() {
    startPos = GetTransform()->LocalPosition();
    theJoint = GetComponent<engine::Joint>();
}

void JointBreaker::OnFrame() {
    JointDistance = engine::Vector3::Distance(GetTransform()->LocalPosition(), startPos);
    if (!brokeJoint && JointDistance > BreakDistance) BreakJoint();
}

void JointBreaker::BreakJoint() {
    if (DestroyJointOnBreak && theJoint) {
        engine::Object::Destroy(theJoint.Get());
        // Clearing the reference keeps later attempts from destroying the joint again.
        theJoint.Reset();
    }
    Grabbable* grab = GetComponent<Grabbable>();
    if (Grabber* hand = grab ? grab->GetPrimaryGrabber() : nullptr) {
        // Set only when a hand is found, so a joint lost without one can still be reported later.
        brokeJoint = true;
        OnBreakEvent.Invoke(hand);
    }
}

}  // namespace Voq
