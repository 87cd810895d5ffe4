#pragma once

#include <vector>

#include "engine/content/JsonMapper.h"
#include "engine/content/ObjectReferences.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/xr/InputDevice.h"
#include "vr_framework/hands/ControllerHandedness.h"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

namespace Voq {

class AutoPoser;
class HandPoseBlender;
class HandPoser;
class PoseableObject;

/// A small stand-alone hand controller: reads its XR controller directly (no input bridge, no grabber), curls the
/// fingers through the open/closed blender, and poses the hand once per hold by the held object's PoseableObject.
/// What is held is set from authored event bindings (SetCurrentlyHeldObject, ClearCurrentlyHeldObject).
class SampleHandController : public engine::MonoBehaviour {
public:
    ControllerHandedness ControllerSide = ControllerHandedness::Right;
    engine::Ref<PoseableObject> HeldObject;

    void OnStarted() override;

    // Virtual operations, in slot order.
    void OnFrame() override;
    virtual void DoHandControllerUpdate();
    virtual void SetCurrentlyHeldObject(engine::GameObject* holdObject);
    virtual void ClearCurrentlyHeldObject();
    /// Poser on with no pose, auto poser off, animator off.
    virtual void ResetToIdleComponents();
    virtual void UpdateFingerInputs();
    virtual void DoHeldItemPose();
    virtual void DisableContinousAutoPose();
    virtual void DoIdlePose();
    virtual bool HoldingObject();
    virtual void UpdateXRDevices();
    virtual engine::InputDevice GetLeftController();
    virtual engine::InputDevice GetRightController();
    virtual bool GetThumbIsNear();
    virtual bool GetIndexIsNear();

    HandPoseBlender* Blender() const { return poseBlender.Get(); }

    ENGINE_FIELDS(SampleHandController, ControllerSide)

protected:
    bool wasHoldingObject = false;
    engine::Ref<engine::Animator> handAnimator;
    engine::Ref<HandPoser> handPoser;
    engine::Ref<AutoPoser> autoPoser;
    engine::Ref<HandPoseBlender> poseBlender;
    engine::InputDevice controller;

private:
    engine::Routine StopAutoPoseAfter(float seconds);
    float ReadClamped(const char* usage) const;
    engine::Coroutine _autoPoseRoutine;
    inline static std::vector<engine::InputDevice> devices;  // scratch list shared by all calls
};

}  // namespace Voq
