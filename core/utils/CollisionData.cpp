/*
 * Copies an engine collision into handles and values, and picks a transform from whichever handle
 * is still alive.
 */
#include "core/utils/CollisionData.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace Zib::Shared {

CollisionData::CollisionData(const engine::Collision& collision)
    : otherObject(collision.gameObject),
      rigidbody(collision.rigidbody),
      collider(collision.collider),
      relativeVelocity(collision.relativeVelocity),
      impulse(collision.impulse),
      contacts(collision.contacts) {}

engine::Transform* CollisionData::Transform() const {
    // Each handle is read once and tested, so a destroyed body falls through to the collider.
    if (engine::Rigidbody* body = rigidbody.Get()) return body->GetTransform();
    if (engine::Collider* c = collider.Get()) return c->GetTransform();
    return nullptr;
}

}  // namespace Zib::Shared
