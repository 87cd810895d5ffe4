#pragma once

#include <memory>

#include "engine/content/JsonMapper.h"
#include "engine/content/ObjectReferences.h"
#include "engine/core/Ref.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsTypes.h"
#include "vr_framework/grab/GrabbableEvents.h"
#include "vr_samples/combat/PlayerRigParts.h"

namespace engine {
class AudioClip;
class AudioSource;
class Collider;
class LineRenderer;
class Rigidbody;
class Transform;
}  // namespace engine

namespace Voq {
class Climbable;
}

namespace Voq::Samples {

/// A held grapple gun. It aims with a marker and a line; the trigger fires the hook at a surface and, while held,
/// reels the player in (a loose physics object is pulled to the gun instead and held there) until MinReelDistance,
/// where the player hangs on the spot as on a climbing hold. Letting the trigger fall below 0.25 or dropping the gun
/// lets go.
class GrappleShot : public GrabbableEvents {
public:
    float MaxRange = 100.0f;
    float GrappleReelForce = 0.5f;
    float MinReelDistance = 0.25f;
    float GrappleForce = 3.0f;
    engine::ForceMode GrappleForceMode = engine::ForceMode::Acceleration;
    int GrappleLayers = engine::Physics::DefaultRaycastLayers;
    engine::Ref<engine::Transform> MuzzleTransform;
    engine::Ref<engine::Transform> HitTargetMarker;  ///< moved around, never instantiated
    engine::Ref<engine::LineRenderer> GrappleLine;
    engine::Ref<engine::LineRenderer> HelperLine;
    std::shared_ptr<engine::AudioClip> GrappleShotSound;
    engine::Ref<Climbable> ClimbHelper;

    bool Grappling() const { return grappling; }
    bool Climbing() const { return climbing; }
    bool ValidTargetFound() const { return validTargetFound; }

    void OnStarted() override;
    void OnLateFrame() override;
    void OnTrigger(float triggerValue) override;
    void OnGrab(Grabber* grabber) override;
    void OnRelease() override;

    ENGINE_FIELDS(GrappleShot, MaxRange, GrappleReelForce, MinReelDistance, GrappleForce, GrappleForceMode,
                  GrappleLayers, MuzzleTransform, HitTargetMarker, GrappleLine, HelperLine, GrappleShotSound,
                  ClimbHelper)

protected:
    void drawGrappleHelper();
    void hideGrappleHelper();
    void shootGrapple();
    void reelInGrapple(float triggerValue);
    void dropGrapple();
    bool Held() const;

    bool grappling = false;
    bool wasGrappling = false;
    bool requireRelease = false;
    bool climbing = false;
    bool validTargetFound = false;
    bool isDynamic = false;
    float currentGrappleDistance = 0.0f;
    engine::Ref<engine::Rigidbody> grappleTargetRigid;
    engine::Ref<engine::Collider> grappleTargetCollider;
    engine::Ref<engine::Transform> grappleTargetParent;
    PlayerRigParts rig;
    engine::Ref<engine::AudioSource> audioSource;
};

}  // namespace Voq::Samples
