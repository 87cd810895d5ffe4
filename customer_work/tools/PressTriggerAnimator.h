#pragma once

#include <memory>

#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"
#include "vr_framework/grab/GrabPoint.h"
#include "vr_framework/grab/Grabbable.h"
#include "vr_framework/grab/GrabbableSceneEvents.h"
#include "vr_framework/hands/HandPose.h"

namespace Game {

/// Turns a tool's trigger part while the trigger is held and swaps the holding hand's pose to the pressed one.
class PressTriggerAnimator : public engine::MonoBehaviour {
public:
    engine::Ref<Voq::Grabbable> grabbable;
    engine::Ref<Voq::GrabbableSceneEvents> sceneEvents;
    engine::Ref<engine::Transform> triggerHolder;  ///< the part that turns
    std::shared_ptr<Voq::HandPose> pressedPose;
    engine::Ref<Voq::GrabPoint> anyHandGrabPoint;  ///< its pose is the released one
    float changeTriggerAngleTime = 0.2f;
    float pressedTriggerAngle = 20.0f;
    engine::Vector3 rotateAxis{1, 0, 0};

    void ShowTriggerPressed();
    void ShowTriggerReleased();
    /// Trigger back to 0; the hand pose stays.
    void Reset();
    void SetTriggerAngle(float angle);
    void SetHandPose(std::shared_ptr<Voq::HandPose> pose);
    void CancelTriggerRotateAction();

    ENGINE_FIELDS(PressTriggerAnimator, grabbable, sceneEvents, triggerHolder, pressedPose, anyHandGrabPoint,
                  changeTriggerAngleTime, pressedTriggerAngle, rotateAxis)

protected:
    void OnStarted() override;
    void OnDestroyed() override;

private:
    engine::Tween _triggerRotateAction;
    engine::SubscriptionId _down = 0, _up = 0, _release = 0;
};

}  // namespace Game
