#include "vr_samples/vehicles/MoveToWaypoint.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "vr_samples/vehicles/Waypoint.h"

namespace Voq::Samples {

void MoveToWaypoint::OnStarted() {
    rigid = GetComponent<engine::Rigidbody>();
    if (engine::Rigidbody* body = rigid.Get()) body->SetIsKinematic(true);
    previousPosition = GetTransform()->Position();
}

void MoveToWaypoint::resetDelayStatus() {
    reachedDelay = false;
    delayedTime = 0.0f;
}

void MoveToWaypoint::OnFrame() {
    if (!reachedDelay) {
        delayedTime += engine::Time::DeltaTime();
        reachedDelay = delayedTime >= StartDelay;
    }
    if (MoveInUpdate) MovePlatform(engine::Time::DeltaTime());
    const engine::Vector3 position = GetTransform()->Position();
    PositionDifference = position - previousPosition;
    previousPosition = position;
}

void MoveToWaypoint::OnPhysicsStep() {
    if (MoveInPhysicsStep) MovePlatform(engine::Time::FixedDeltaTime());
}

void MoveToWaypoint::MovePlatform(float dt) {
    if (!IsActive || ReachedDestination || !reachedDelay) return;
    const Waypoint* destination = Destination.Get();
    if (!destination) return;
    engine::Transform* t = GetTransform();
    const engine::Vector3 target = destination->GetTransform()->Position();
    // Never past the node: a step longer than the reach distance would otherwise swing round it for ever.
    const engine::Vector3 next = engine::Vector3::MoveTowards(t->Position(), target, MovementSpeed * dt);
    if (engine::Rigidbody* body = rigid.Get()) body->MovePosition(next);
    // The body reaches next at the physics step; the platform is placed there now so that both movers and the
    // reach test see where it is.
    t->SetPosition(next);
    if (engine::Vector3::Distance(next, target) > kReachDistance) return;
    ReachedDestination = true;
    resetDelayStatus();
    if (Waypoint* following = destination->Destination.Get()) {
        Destination = following;
        ReachedDestination = false;
    }
}

}  // namespace Voq::Samples
