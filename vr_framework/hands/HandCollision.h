#pragma once

#include <vector>

#include "engine/content/JsonMapper.h"
#include "engine/content/ObjectReferences.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "vr_framework/grab/Grabber.h"
#include "vr_framework/hands/HandController.h"

namespace Voq {

/// Switches a hand's solid colliders on only in the poses where touching things makes sense: pointing, a fist, or
/// holding (when allowed), and never within half a second of a drop.
class HandCollision : public engine::MonoBehaviour {
public:
    /// After the hand controller, which decides the frame's amounts.
    static constexpr int kExecutionOrder = -30;
    /// Seconds after a drop during which the hand passes through everything.
    static constexpr float kAfterDropSeconds = 0.5f;

    engine::Ref<HandController> HandControl;
    engine::Ref<Grabber> HandGrabber;
    bool EnableHandCollision = true;
    bool EnableCollisionOnPoint = true;
    bool EnableCollisionOnFist = true;
    bool EnableCollisionOnAllPoses = false;
    bool EnableCollisionDuringGrab = false;
    float PointAmount = 0.0f;
    float GripAmount = 0.0f;
    bool MakingFist = false;

    const std::vector<engine::Ref<engine::Collider>>& HandColliders() const { return handColliders; }

    void OnStarted() override;
    void OnFrame() override;

    ENGINE_FIELDS(HandCollision, HandControl, HandGrabber, EnableHandCollision, EnableCollisionOnPoint,
                  EnableCollisionOnFist, EnableCollisionOnAllPoses, EnableCollisionDuringGrab)

protected:
    std::vector<engine::Ref<engine::Collider>> handColliders;
};

}  // namespace Voq
