/*
 * Builds small physics scenes and logs the contacts they produce. A test makes boxes and balls
 * with the helpers, adds a ContactRecorder to an object of interest, steps the engine and compares
 * the recorded lists and counters.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace engine::test {

/// Records every trigger and collision call in order, e.g. "TriggerEnter:Ball".
class ContactRecorder : public MonoBehaviour {
public:
    // Enter and exit calls of both kinds share this list, so their relative order can be checked.
    // Names are stored as text and stay readable after the other object is gone.
    std::vector<std::string> calls;
    // Filled by OnCollisionEnter only: entry i belongs to the i-th "CollisionEnter" in calls.
    std::vector<Collision> collisions;
    void OnTriggerEnter(Collider& other) override { calls.push_back("TriggerEnter:" + other.GetGameObject()->Name()); }
    // Only counted, so the contents of calls do not depend on how many steps a contact lasts.
    void OnTriggerStay(Collider& other) override {
        stays++;
        (void)other;
    }
    void OnTriggerExit(Collider& other) override { calls.push_back("TriggerExit:" + other.GetGameObject()->Name()); }
    void OnCollisionEnter(const Collision& c) override {
        calls.push_back("CollisionEnter:" + c.gameObject->Name());
        collisions.push_back(c);
    }
    void OnCollisionStay(const Collision&) override { collisionStays++; }
    void OnCollisionExit(const Collision& c) override { calls.push_back("CollisionExit:" + c.gameObject->Name()); }
    int stays = 0;
    int collisionStays = 0;
};

/// A static box of the given size centred at position.
inline BoxCollider* MakeBox(const std::string& name, Vector3 position, Vector3 size) {
    // No Rigidbody is added, which is what makes the box static.
    GameObject* o = GameObject::Create(name);
    o->GetTransform()->SetPosition(position);
    auto* box = o->AddComponent<BoxCollider>();
    box->SetSize(size);
    return box;
}

/// A dynamic sphere of the given radius at position.
inline Rigidbody* MakeBall(const std::string& name, Vector3 position, float radius = 0.5f) {
    GameObject* o = GameObject::Create(name);
    o->GetTransform()->SetPosition(position);
    o->AddComponent<SphereCollider>()->SetRadius(radius);
    return o->AddComponent<Rigidbody>();
}

}  // namespace engine::test
