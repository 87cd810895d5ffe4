/*
 * Switches a hand's remote grabbing from trigger events; the Hand is searched for from the
 * collider upwards, so colliders without one are ignored.
 */
#include "customer_work/tools/DisableRemoteGrab.h"

#include "customer_work/rig/Hand.h"
#include "engine/physics/Collider.h"

namespace Game {

void DisableRemoteGrab::OnTriggerEnter(engine::Collider& other) {
    if (Hand* hand = other.GetComponentInParent<Hand>()) {
        hand->ChangeRemoteGrab(false);
        hand->ClearRemoteGrabbables();
    }
}

void DisableRemoteGrab::OnTriggerExit(engine::Collider& other) {
    if (Hand* hand = other.GetComponentInParent<Hand>()) hand->ChangeRemoteGrab(true);
}

}  // namespace Game
