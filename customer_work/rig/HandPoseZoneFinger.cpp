/*
 * Applies a zone's pose change to the hand above one finger collider, after a short delay.
 * SetHandPose finds the hand's components on first use and then schedules the change. An entry
 * holds at most one pending change, because scheduling first cancels the earlier one.
 */
#include "customer_work/rig/HandPoseZoneFinger.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "vr_framework/hands/HandController.h"
#include "vr_framework/hands/HandPoseBlender.h"

namespace Game {

void HandPoseZoneFinger::LookUp() {
    if (_lookedUp) return;
    engine::Collider* collider = Collider.Get();
    // The flag is still unset at this point, so a missing collider does not use up the single
    // look-up.
    if (!collider) return;
    _lookedUp = true;
    _handPoseBlender = collider->GetGameObject()->GetComponentInParent<Voq::HandPoseBlender>(true);
    _handController = collider->GetGameObject()->GetComponentInParent<Voq::HandController>(true);
}

void HandPoseZoneFinger::SetHandPose(std::shared_ptr<Voq::HandPose> pose, float maxIndexFingerValue) {
    LookUp();
    if (!_handPoseBlender || !_handController) return;
    ScheduleSetHandPose(std::move(pose), maxIndexFingerValue);
}

void HandPoseZoneFinger::ScheduleSetHandPose(std::shared_ptr<Voq::HandPose> pose, float maxIndexFingerValue) {
    // An entry at 0 s and an exit at 0.03 s leave only the exit's change, which lands at 0.13 s.
    StopChangeHandPose();
    // The delayed call captures these references instead of this, because the entry lives in a
    // zone's vector and may be moved or removed.
    engine::Ref<Voq::HandPoseBlender> blender = _handPoseBlender;
    engine::Ref<Voq::HandController> controller = _handController;
    _changeHandPoseAction =
            engine::Tween::DelayedCall(kPoseChangeDelay, [blender, controller, pose, maxIndexFingerValue] {
                if (Voq::HandPoseBlender* b = blender.Get()) b->Pose1 = pose;
                if (Voq::HandController* c = controller.Get()) c->SetMaxIndexFingerValue(maxIndexFingerValue);
            });
    _changeHandPoseAction.SetLink(controller.Get());
}

void HandPoseZoneFinger::StopChangeHandPose() {
    if (_changeHandPoseAction.IsAlive()) _changeHandPoseAction.Kill();
    _changeHandPoseAction = {};
}

}  // namespace Game
