#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {

class Collider;
class GameObject;

/// One particle meeting a physics collider during a frame.
struct ParticleCollisionEvent {
    Vector3 intersection;  ///< world point where the particle met the surface
    Vector3 normal;        ///< surface normal there, world space
    Vector3 velocity;      ///< the particle's world velocity before the hit
    Ref<Collider> colliderComponent;
};

/// Receives the particle collisions of a frame: on the particle system's object (other: the object hit) and on
/// the hit object (other: the particle system's object), once per pair and frame. Read the events with
/// ParticleSystem::GetCollisionEvents.
class IParticleCollisionHandler {
public:
    virtual ~IParticleCollisionHandler() = default;
    virtual void OnParticleCollision(GameObject& other) = 0;
};

}  // namespace engine
