#pragma once

#include "engine/content/JsonMapper.h"
#include "engine/content/MathFields.h"
#include "engine/content/ObjectReferences.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
class Rigidbody;
}

namespace Voq::Samples {

class Waypoint;

/// Moves a kinematic platform along a chain of waypoints, pausing StartDelay seconds before it sets off and at
/// every node. It moves in the frame, in the physics step, or (by default) in both.
class MoveToWaypoint : public engine::MonoBehaviour {
public:
    /// Closer than this a node counts as reached, metres.
    static constexpr float kReachDistance = 0.02f;

    bool IsActive = true;
    engine::Ref<Waypoint> Destination;
    float MovementSpeed = 1.0f;  ///< metres per second, per mover (frame and physics step each)
    bool ReachedDestination = false;
    float StartDelay = 0.0f;     ///< seconds
    engine::Vector3 PositionDifference;  ///< movement of the last frame
    bool MoveInUpdate = true;
    bool MoveInPhysicsStep = true;

    /// Starts the pause again.
    void resetDelayStatus();

    void OnStarted() override;
    void OnFrame() override;
    void OnPhysicsStep() override;

    ENGINE_FIELDS(MoveToWaypoint, IsActive, Destination, MovementSpeed, ReachedDestination, StartDelay, MoveInUpdate,
                  MoveInPhysicsStep)

private:
    void MovePlatform(float dt);

    bool reachedDelay = false;
    float delayedTime = 0.0f;
    engine::Vector3 previousPosition;
    engine::Ref<engine::Rigidbody> rigid;
};

}  // namespace Voq::Samples
