#pragma once

#include "engine/content/JsonMapper.h"
#include "engine/content/ObjectReferences.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "vr_framework/grab/GrabEnums.h"
#include "vr_framework/grab/GrabbablesInTrigger.h"

namespace Voq {

/// Offers remote candidates to a hand's finder: what a ray, a sphere cast or its own trigger volume finds forward
/// of the hand.
class RemoteGrabber : public engine::MonoBehaviour {
public:
    /// Before the finder picks its closest remote candidate.
    static constexpr int kExecutionOrder = -300;

    RemoteGrabType PhysicsCheckType = RemoteGrabType::Trigger;
    float RaycastLength = 20.0f;
    float SphereCastLength = 20.0f;
    float SphereCastRadius = 0.05f;
    int RemoteGrabLayers = engine::Physics::AllLayers;
    engine::Ref<GrabbablesInTrigger> ParentGrabber;

    void OnStarted() override;
    void OnFrame() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    ENGINE_FIELDS(RemoteGrabber, PhysicsCheckType, RaycastLength, SphereCastLength, SphereCastRadius, RemoteGrabLayers,
                  ParentGrabber)

private:
    void objectHit(engine::Collider* c);
    void removePreviousHitObject();

    engine::Ref<engine::Collider> _lastColliderHit;
};

}  // namespace Voq
