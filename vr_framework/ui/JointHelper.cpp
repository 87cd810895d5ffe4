/*
 * Records the local position, angles and scale at start, and Lock writes the recorded value back
 * on each locked axis while the free axes keep their current one.
 */
#include "vr_framework/ui/JointHelper.h"

#include "engine/core/Transform.h"

namespace Voq {

using engine::Vector3;

namespace {

/// current with each locked axis replaced by its initial value; false when no axis is locked.
bool Pinned(Vector3& current, Vector3 initial, bool x, bool y, bool z) {
    // Returning false lets Lock skip the write to the transform when nothing is pinned.
    if (!x && !y && !z) return false;
    if (x) current.x = initial.x;
    if (y) current.y = initial.y;
    if (z) current.z = initial.z;
    return true;
}

}  // namespace

void JointHelper::OnStarted() {
    initialPosition = GetTransform()->LocalPosition();
    initialRotation = GetTransform()->LocalEulerAngles();
    initialScale = GetTransform()->LocalScale();
}

// Needs OnStarted to have run, since the pinned values come from there.
void JointHelper::Lock() {
    engine::Transform* t = GetTransform();
    Vector3 position = t->LocalPosition();
    if (Pinned(position, initialPosition, LockXPosition, LockYPosition, LockZPosition)) t->SetLocalPosition(position);
    Vector3 scale = t->LocalScale();
    if (Pinned(scale, initialScale, LockXScale, LockYScale, LockZScale)) t->SetLocalScale(scale);
    // Pins Euler angles one by one: with z locked at 0, (10, 20, 30) becomes (10, 20, 0).
    Vector3 rotation = t->LocalEulerAngles();
    if (Pinned(rotation, initialRotation, LockXRotation, LockYRotation, LockZRotation))
        t->SetLocalEulerAngles(rotation);
}

}  // namespace Voq
