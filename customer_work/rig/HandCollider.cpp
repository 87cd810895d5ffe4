/*
 * Looks up the collider on its own object once, on first enabling, and hands out that cached
 * reference.
 */
#include "customer_work/rig/HandCollider.h"

#include "customer_work/rig/Hand.h"
#include "engine/physics/Collider.h"

namespace Game {

engine::Collider* HandCollider::Collider() const { return _collider.Get(); }

void HandCollider::OnEnabled() {
    if (_found) return;
    _found = true;
    _collider = GetComponent<engine::Collider>();
}

}  // namespace Game
