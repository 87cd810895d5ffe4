/*
 * Forwards this object's physics callbacks to its events and drops a contact when nobody has
 * subscribed. Triggers hand on the other collider itself, while collisions are wrapped in a
 * CollisionData that is built only when someone listens.
 */
#include "customer_work/tattoo/ColliderActionNotifier.h"

namespace Game {

void ColliderActionNotifier::OnTriggerEnter(engine::Collider& other) {
    if (TriggerEnter.HasSubscribers()) TriggerEnter.Invoke(other);
}

void ColliderActionNotifier::OnTriggerExit(engine::Collider& other) {
    if (TriggerExit.HasSubscribers()) TriggerExit.Invoke(other);
}

void ColliderActionNotifier::OnCollisionEnter(const engine::Collision& collision) {
    if (CollisionEnter.HasSubscribers()) CollisionEnter.Invoke(Zib::Shared::CollisionData(collision));
}

void ColliderActionNotifier::OnCollisionExit(const engine::Collision& collision) {
    if (CollisionExit.HasSubscribers()) CollisionExit.Invoke(Zib::Shared::CollisionData(collision));
}

}  // namespace Game
