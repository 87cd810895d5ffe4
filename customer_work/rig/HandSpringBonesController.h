#pragma once

#include "core/utils/Cacheable.h"
#include "customer_work/rig/Hand.h"
#include "customer_work/rig/SpringBones.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/routine/Coroutine.h"

namespace Voq {
class Grabbable;
}

namespace Game {

/// Lets the spring bones of its object run only while a headset hand holds the salon chair: on at once when the
/// chair is taken, off one second after the last hand lets go (a new grab of the chair within that second keeps
/// them on). Without the chair (or its grabbable) the bones keep their authored state.
class HandSpringBonesController : public engine::MonoBehaviour {
public:
    static constexpr float DisableBonesDelay = 1.0f;

    void OnGrab(Voq::Grabbable* grabbable);
    void OnRelease(Voq::Grabbable* releasedGrabbable);
    void UpdateBonesState(Voq::Grabbable* releasedGrabbable);
    /// True when a hand holds the chair's grabbable; the hand letting go of releasedGrabbable does not count (the
    /// other hand may still hold the same chair).
    bool IsHoldingChairGrabbable(Voq::Grabbable* releasedGrabbable);
    void ScheduleDisableBones();

    void OnEnabled() override;
    void OnDestroyed() override;

private:
    struct Listening {
        engine::Ref<Voq::Grabber> grabber;
        engine::SubscriptionId grab = 0, release = 0;
    };
    engine::Routine DisableLater();
    void SetBones(bool on);
    Cacheable<LeftHand> leftHand;
    Cacheable<RightHand> rightHand;
    engine::Ref<SpringBones> _bones;
    engine::Ref<Voq::Grabbable> _chairGrabbable;
    engine::Coroutine _disableBonesAction;
    Listening _listening[2];
    engine::Ref<Voq::Grabber> _releasing;
    bool _started = false;
};

}  // namespace Game
