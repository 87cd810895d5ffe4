#pragma once

#include "core/session/IRotatablePlatform.h"
#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/routine/Coroutine.h"

namespace engine {
class Transform;
}

namespace Game {

/// The salon chair: shown at the world origin during play, moved 4 units down out of sight while a customer
/// arrives, and turned to its session rotation when the session starts.
class RotatableChair : public engine::MonoBehaviour {
public:
    engine::Quaternion targetLocalRotation = engine::Quaternion::Identity();  ///< turning part during a session
    engine::Ref<engine::Transform> targetRotatableObject;                     ///< the turning part

    /// At the world origin when visible, at (0, -4, 0) when hidden.
    void SetVisible(bool isVisible);
    /// The turning part back to no rotation (and the turning platform below the chair, when there is one).
    void ResetRotation();
    /// The turning platform among the chair's descendants (looked up once), or null.
    IRotatablePlatform* RotatablePlatform();
    /// The turning part to targetLocalRotation.
    void SetTargetRotation();
    /// World position := target.
    void MoveTo(const engine::Vector3& target);
    /// Starts, on the chair, the routine that shows and turns it after delayBeforeShow seconds; its handle.
    engine::Coroutine OnStartGameSession(float delayBeforeShow);

    ENGINE_FIELDS(RotatableChair, targetLocalRotation, targetRotatableObject)

private:
    engine::Routine ShowRoutine(float delay);

    engine::Ref<engine::Component> _platform;
    bool _platformLookedUp = false;
};

}  // namespace Game
