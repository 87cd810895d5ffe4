#pragma once

#include "engine/content/EventFields.h"
#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Joint.h"
#include "vr_framework/grab/GrabbableEvents.h"

namespace Voq {

/// Breaks the joint of an object pulled farther than BreakDistance from where it started (in its parent's space) and
/// tells which hand did it. Without a holding hand it keeps trying each frame; the joint is destroyed once.
class JointBreaker : public engine::MonoBehaviour {
public:
    float BreakDistance = 0.25f;
    float JointDistance = 0.0f;
    bool DestroyJointOnBreak = true;
    GrabberEvent OnBreakEvent;

    bool BrokeJoint() const { return brokeJoint; }

    void OnStarted() override;
    void OnFrame() override;
    void BreakJoint();

    ENGINE_FIELDS(JointBreaker, BreakDistance, DestroyJointOnBreak, OnBreakEvent)

protected:
    engine::Ref<engine::Joint> theJoint;
    engine::Vector3 startPos;
    bool brokeJoint = false;
};

}  // namespace Voq
