#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class Collider;
}

namespace Voq {
class HandController;
class HandPose;
class HandPoseBlender;
}  // namespace Voq

namespace Game {

/// One index finger as a hand-pose zone tracks it: whether it is inside, and the pose change it has pending.
class HandPoseZoneFinger {
public:
    /// Seconds between a zone change and the pose following it.
    static constexpr float kPoseChangeDelay = 0.1f;

    explicit HandPoseZoneFinger(engine::Collider* collider) : Collider(collider) {}

    engine::Ref<engine::Collider> Collider;
    bool IsInZone = false;

    /// After kPoseChangeDelay, the hand's open pose becomes pose and its index finger's curl is capped at
    /// maxIndexFingerValue (0 keeps it open, 1 lets it close fully); replaces a pending change. Nothing happens
    /// for a finger without a pose blender and a hand controller above it.
    void SetHandPose(std::shared_ptr<Voq::HandPose> pose, float maxIndexFingerValue);
    /// Schedules that change without the look-up check.
    void ScheduleSetHandPose(std::shared_ptr<Voq::HandPose> pose, float maxIndexFingerValue);
    /// Cancels the pending change.
    void StopChangeHandPose();
    void Cleanup() { StopChangeHandPose(); }
    /// True while a change is pending.
    bool HasPendingChange() const { return _changeHandPoseAction.IsAlive(); }

private:
    void LookUp();

    engine::Tween _changeHandPoseAction;
    bool _lookedUp = false;
    engine::Ref<Voq::HandPoseBlender> _handPoseBlender;
    engine::Ref<Voq::HandController> _handController;
};

}  // namespace Game
