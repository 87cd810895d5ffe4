/*
 * Derives an eye-contact flag from a list of collider names: enter and exit edit the list, and
 * stay reads it to set the flag.
 */
#include "customer_work/tools/SprayTrigger.h"

#include <algorithm>

#include "engine/physics/Collider.h"

namespace Game {

bool SprayTrigger::Holds(const std::string& name) const {
    return std::find(collidersInsideTrigger.begin(), collidersInsideTrigger.end(), name) !=
           collidersInsideTrigger.end();
}

void SprayTrigger::OnTriggerEnter(engine::Collider& other) {
    collidersInsideTrigger.push_back(other.GetGameObject()->Name());
}

void SprayTrigger::OnTriggerStay(engine::Collider& other) {
    if (other.GetGameObject()->Name() == "SM_MainHair" && Holds("SM_MainHair"))
        isCollidingWithEyes = false;
    else if (Holds("EyeTrigger"))
        isCollidingWithEyes = true;
}

void SprayTrigger::OnTriggerExit(engine::Collider& other) {
    const auto found =
            std::find(collidersInsideTrigger.begin(), collidersInsideTrigger.end(), other.GetGameObject()->Name());
    // Erases one entry only, so an object with two colliders inside stays listed until the second
    // one leaves.
    if (found != collidersInsideTrigger.end()) collidersInsideTrigger.erase(found);
    // Cleared on any exit; a later stay call raises it again while "EyeTrigger" is still listed.
    isCollidingWithEyes = false;
}

}  // namespace Game
