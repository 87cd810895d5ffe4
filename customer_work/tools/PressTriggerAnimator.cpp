/*
 * Links the grab events of a tool to its trigger part and to the hand pose. Pressing and releasing
 * the trigger each start a turn to a target angle and set a pose, while letting go of the tool
 * only turns the part back. One tween handle is shared by all turns, so a new turn replaces the
 * running one.
 */
#include "customer_work/tools/PressTriggerAnimator.h"

#include "engine/tween/TransformTween.h"

namespace Game {

void PressTriggerAnimator::OnStarted() {
    if (Voq::GrabbableSceneEvents* events = sceneEvents.Get()) {
        // The listeners hold a Ref instead of this, so an event raised after the component is gone
        // does nothing.
        engine::Ref<PressTriggerAnimator> self(this);
        _down = events->onTriggerDown.AddListener([self] {
            if (auto* a = self.Get()) a->ShowTriggerPressed();
        });
        _up = events->onTriggerUp.AddListener([self] {
            if (auto* a = self.Get()) a->ShowTriggerReleased();
        });
        _release = events->onRelease.AddListener([self] {
            if (auto* a = self.Get()) a->Reset();
        });
    }
    SetTriggerAngle(0.0f);
}

void PressTriggerAnimator::OnDestroyed() {
    CancelTriggerRotateAction();
    Voq::GrabbableSceneEvents* events = sceneEvents.Get();
    if (!events) return;
    events->onTriggerDown.RemoveListener(_down);
    events->onTriggerUp.RemoveListener(_up);
    events->onRelease.RemoveListener(_release);
}

void PressTriggerAnimator::CancelTriggerRotateAction() {
    if (_triggerRotateAction.IsAlive()) _triggerRotateAction.Kill();
}

void PressTriggerAnimator::SetTriggerAngle(float angle) {
    // The old turn is stopped first, or two tweens would drive the same rotation when the trigger
    // is tapped faster than changeTriggerAngleTime.
    CancelTriggerRotateAction();
    engine::Transform* holder = triggerHolder.Get();
    if (!holder) return;
    // With the defaults a press turns to (1, 0, 0) * 20 = (20, 0, 0) over 0.2, and a release turns
    // back to zero.
    _triggerRotateAction =
            engine::TransformTween::LocalRotate(holder, rotateAxis * angle, changeTriggerAngleTime).SetLink(holder);
}

void PressTriggerAnimator::SetHandPose(std::shared_ptr<Voq::HandPose> pose) {
    if (Voq::Grabbable* g = grabbable.Get()) g->SelectedHandPose = std::move(pose);
}

void PressTriggerAnimator::ShowTriggerPressed() {
    SetTriggerAngle(pressedTriggerAngle);
    SetHandPose(pressedPose);
}

void PressTriggerAnimator::ShowTriggerReleased() {
    SetTriggerAngle(0.0f);
    // Without a grab point there is no released pose to take, and the hand keeps the pressed one.
    if (const Voq::GrabPoint* point = anyHandGrabPoint.Get()) SetHandPose(point->SelectedHandPose);
}

void PressTriggerAnimator::Reset() { SetTriggerAngle(0.0f); }

}  // namespace Game
