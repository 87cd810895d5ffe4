/*
 * Applies a damped spring as plain forces at both anchors on every physics update, leaving all six
 * joint axes free. The first update that finds an own body captures the rest distance, and later
 * updates measure the stretch against it.
 */
#include "engine/physics/SpringJoint.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

void SpringJoint::Configure(detail::JointAxis axes[6]) const {
    for (int i = 0; i < 6; ++i) axes[i].motion = detail::JointAxis::Motion::Free;
}

void SpringJoint::OnPhysicsUpdate(float /*dt*/) {
    Rigidbody* own = OwnBody();
    if (own == nullptr) return;
    Rigidbody* other = ConnectedBody();
    Vector3 a = WorldAnchor();
    Vector3 b = other != nullptr ? other->GetTransform()->TransformPoint(ConnectedAnchor())
                                 : (AutoConfigureConnectedAnchor() && !_formed ? a : ConnectedAnchor());
    if (!_formed) {
        if (AutoConfigureConnectedAnchor() && other == nullptr) SetConnectedAnchor(a);
        _restDistance = (b - a).Magnitude();
        _formed = true;
    }
    Vector3 delta = b - a;
    float distance = delta.Magnitude();
    float lo = _minDistance, hi = std::max(_maxDistance, _minDistance);
    // With both limits at zero the captured distance is used unclamped; with limits 1 and 3, a
    // captured 5 becomes 3.
    float rest = (_maxDistance > 0 || _minDistance > 0) ? std::clamp(_restDistance, lo, hi) : _restDistance;
    float stretch = distance - rest;
    if (std::abs(stretch) <= _tolerance || distance < 1e-6f) return;
    Vector3 dir = delta / distance;
    Vector3 relative = (other != nullptr ? other->GetPointVelocity(b) : Vector3::Zero()) - own->GetPointVelocity(a);
    // Positive force pulls the own body towards b: a spring of 10 stretched by 0.5 gives 5, plus
    // damping while the anchors separate.
    float force = _spring * stretch + _damper * Vector3::Dot(relative, dir);
    own->AddForceAtPosition(dir * force, a);
    if (other != nullptr) other->AddForceAtPosition(-dir * force, b);
}

}  // namespace engine
