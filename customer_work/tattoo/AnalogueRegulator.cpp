/*
 * Turns a knob by following an index fingertip around its axis. Trigger events from the notifier
 * decide which finger is in control, and OnFrame then measures how far that fingertip has moved
 * around the axis since the previous frame. The start, rotation and stop events pass this on to
 * listeners. The previous direction is cleared whenever control changes hands, so a new touch
 * never makes the knob jump.
 */
#include "customer_work/tattoo/AnalogueRegulator.h"

#include <algorithm>

#include "customer_work/rig/FingerHelper.h"

namespace Game {

namespace {
// Very short vectors become exactly zero, which lets OnFrame recognise a missing direction by
// plain comparison.
engine::Vector3 NormalizedOrZero(engine::Vector3 v) {
    return v.Magnitude() < 0.00001f ? engine::Vector3::Zero() : v.Normalized();
}
}  // namespace

void AnalogueRegulator::OnStarted() {
    if (ColliderActionNotifier* notifier = cylinderColliderActionNotifier.Get()) {
        // The notifier is remembered so that OnDestroyed unsubscribes from the same object even if
        // the public field has changed.
        _listened = notifier;
        engine::Ref<AnalogueRegulator> self(this);
        _enter = notifier->TriggerEnter.Subscribe([self](engine::Collider& c) {
            if (auto* r = self.Get()) r->TakeControl(c);
        });
        _exit = notifier->TriggerExit.Subscribe([self](engine::Collider& c) {
            if (auto* r = self.Get()) r->ReleaseControl(c);
        });
    }
    // The index finger colliders are gathered once here; a collider missing from this list can
    // neither take nor release control.
    for (engine::Collider* c : FingerHelper::FindFingersColliders(Finger::Type::Index))
        _indexFingersColliders.emplace_back(c);
}

void AnalogueRegulator::OnDestroyed() {
    if (ColliderActionNotifier* notifier = _listened.Get()) {
        notifier->TriggerEnter.Unsubscribe(_enter);
        notifier->TriggerExit.Unsubscribe(_exit);
    }
}

bool AnalogueRegulator::IsIndexFingerCollider(const engine::Collider& collider) const {
    return std::any_of(_indexFingersColliders.begin(), _indexFingersColliders.end(),
                       [&](const engine::Ref<engine::Collider>& c) { return c.Get() == &collider; });
}

void AnalogueRegulator::TakeControl(engine::Collider& finger) {
    // While one finger is in control, a second one entering the trigger is ignored until the first
    // has left.
    if (_isUnderControl || !IsIndexFingerCollider(finger)) return;
    _isUnderControl = true;
    _currentControlFinger = &finger;
    _currentControlFingerEnd = finger.GetComponentInChildren<FingerEnd>(true);
    _havePreviousDirToFinger = false;
    onRotationStart.Invoke();
}

void AnalogueRegulator::ReleaseControl(engine::Collider& finger) {
    if (!_isUnderControl || !IsIndexFingerCollider(finger) || _currentControlFinger.Get() != &finger) return;
    _isUnderControl = false;
    _currentControlFinger = nullptr;
    _currentControlFingerEnd = nullptr;
    _havePreviousDirToFinger = false;
    onRotationStop.Invoke();
}

void AnalogueRegulator::OnFrame() {
    if (!_isUnderControl) return;
    const engine::Transform* center = cylinderCenter.Get();
    const FingerEnd* tip = _currentControlFingerEnd.Get();
    if (!center || !tip) return;
    const engine::Vector3 axis = NormalizedOrZero(center->Right());
    const engine::Vector3 c = center->Position();
    const engine::Vector3 offset = tip->Position() - c;
    // Removing the part along the axis leaves the offset in the plane of rotation: with axis (1,
    // 0, 0), an offset of (5, 3, 4) becomes (0, 3, 4), so sliding along the knob does not turn it.
    const engine::Vector3 onPlane = offset - axis * engine::Vector3::Dot(offset, axis);
    const engine::Vector3 direction = NormalizedOrZero(onPlane);
    // The first frame of a touch only records where the finger is, since there is no earlier
    // direction to compare with.
    if (!_havePreviousDirToFinger) {
        _havePreviousDirToFinger = true;
        _previousDirToFinger = direction;
        return;
    }
    // A fingertip on the axis has no direction, so that frame and the one after it count as an
    // angle of zero.
    const bool degenerate = direction == engine::Vector3::Zero() || _previousDirToFinger == engine::Vector3::Zero();
    const float angle = degenerate ? 0.0f : engine::Vector3::SignedAngle(_previousDirToFinger, direction, axis);
    if (engine::Transform* view = cylinderViewRoot.Get()) view->Rotate(engine::Vector3::Right(), angle);
    // Sensitivity scales only the reported value: at 0.5, an angle of 10 turns the view by 10 and
    // reports 5. The event is raised even when the angle is zero.
    onRotation.Invoke(angle * sensitivity);
    _previousDirToFinger = direction;
}

}  // namespace Game
