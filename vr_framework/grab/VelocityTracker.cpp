/*
 * Turns a hand's motion into linear and angular velocities by comparing the transform's pose with
 * the one kept from the previous physics step. Each step measures first and only then stores the
 * new pose, because storing it first would make every difference zero. Both results go into short
 * histories, and the averaged getters return the mean of those. The linear history stores what
 * GetVelocity returns, so the choice between controller and transform also decides the averages.
 */
#include "vr_framework/grab/VelocityTracker.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "vr_framework/input/InputBridge.h"

namespace Voq {

using engine::Quaternion;
using engine::Vector3;

VelocityTracker::VelocityTracker() {
    previousVelocities.reserve(8);
    previousAngularVelocities.reserve(8);
}

void VelocityTracker::OnStarted() {
    if (auto* space = engine::GameObject::Find("TrackingSpace")) playSpace = space->GetTransform();
}

void VelocityTracker::OnPhysicsStep() {
    // The first step has no previous pose to measure from: start from where the hand is, not from the origin.
    if (!_hasLastPose) {
        _lastPosition = GetTransform()->Position();
        _lastRotation = GetTransform()->Rotation();
        _hasLastPose = true;
    }
    UpdateVelocities();
    _lastPosition = GetTransform()->Position();
    _lastRotation = GetTransform()->Rotation();
}

void VelocityTracker::UpdateVelocities() {
    UpdateVelocity();
    UpdateAngularVelocity();
}

void VelocityTracker::Push(std::vector<Vector3>& list, Vector3 v) const {
    list.push_back(v);
    // With the default of 3.0, the fourth push drops the oldest entry. At most one entry leaves
    // per push, so lowering the count later stops the growth but does not shorten the list.
    if (static_cast<float>(list.size()) > AverageVelocityCount) list.erase(list.begin());
}

void VelocityTracker::UpdateVelocity() {
    const float dt = engine::Time::DeltaTime();
    _velocity = dt > 0.0f ? (GetTransform()->Position() - _lastPosition) / dt : Vector3::Zero();
    // _velocity has to be set before this call, since GetVelocity falls back to it.
    Push(previousVelocities, GetVelocity());
}

void VelocityTracker::ShortestAngleAxis(Quaternion q, float& angleRadians, Vector3& axis) {
    float degrees = 0.0f;
    q.ToAngleAxis(degrees, axis);
    angleRadians = degrees * engine::Mathf::Deg2Rad;
    // q and -q are the same turn; a sign flip must not read as a full turn the other way.
    if (angleRadians > engine::Mathf::PI) angleRadians -= 2.0f * engine::Mathf::PI;
}

void VelocityTracker::UpdateAngularVelocity() {
    const float dt = engine::Time::DeltaTime();
    float angle = 0.0f;
    Vector3 axis;
    // Current times inverse of last is the turn that carries the old rotation to the new one, with
    // its axis in world space; the reverse order would give a local axis.
    ShortestAngleAxis(GetTransform()->Rotation() * Quaternion::Inverse(_lastRotation), angle, axis);
    _angularVelocity = dt > 0.0f && std::isfinite(angle) ? axis * (angle / dt) : Vector3::Zero();
    Push(previousAngularVelocities, GetAngularVelocity());
}

Vector3 VelocityTracker::GetVelocity() {
    if (trackingType == VelocityTrackingType::Device) {
        if (InputBridge* bridge = InputBridge::ExistingInstance()) {
            Vector3 v = bridge->GetControllerVelocity(controllerHand);
            // Speeds under 1e-5 count as no reading, and the transform's motion is used instead.
            if (v.SqrMagnitude() >= 1e-10f) {
                // The reading is relative to the tracking space, so it is turned into world space.
                if (engine::Transform* space = playSpace.Get()) v = space->Rotation() * v;
                return v;
            }
        }
    }
    return _velocity;
}

Vector3 VelocityTracker::GetAveragedVelocity() { return GetAveragedVector(&previousVelocities); }
Vector3 VelocityTracker::GetAngularVelocity() { return _angularVelocity; }
Vector3 VelocityTracker::GetAveragedAngularVelocity() { return GetAveragedVector(&previousAngularVelocities); }

Vector3 VelocityTracker::GetAveragedVector(const std::vector<Vector3>* vectors) {
    // An empty history (a release in the tracker's first step) throws nothing rather than dividing by zero.
    if (!vectors || vectors->empty()) return Vector3::Zero();
    Vector3 sum;
    for (const Vector3& v : *vectors) sum += v;
    return sum / static_cast<float>(vectors->size());
}

}  // namespace Voq
