/*
 * Filters a scene-wide search for finger markers by type, and builds the collider list on top of
 * that same search.
 */
#include "customer_work/rig/FingerHelper.h"

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"

namespace Game {

engine::Vector3 FingerEnd::Position() const { return GetTransform()->Position(); }

std::vector<Finger*> FingerHelper::FindFingers(Finger::Type type) {
    std::vector<Finger*> found;
    for (Finger* f : engine::Object::FindObjectsOfType<Finger>())
        if (f->FingerType() == type) found.push_back(f);
    return found;
}

std::vector<engine::Collider*> FingerHelper::FindFingersColliders(Finger::Type type) {
    std::vector<engine::Collider*> colliders;
    // Two is only a starting capacity, one finger of a type for each of two hands; the list grows
    // if more are found.
    colliders.reserve(2);
    for (Finger* f : FindFingers(type))
        if (engine::Collider* c = f->GetComponent<engine::Collider>()) colliders.push_back(c);
    return colliders;
}

}  // namespace Game
