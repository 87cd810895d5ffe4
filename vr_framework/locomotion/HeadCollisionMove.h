#pragma once

#include <string>

#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Collider;
class Transform;
}  // namespace engine

namespace Voq {

/// Keeps the head outside walls by pushing the rig back: while the head's collider touches the world, the rig moves
/// horizontally so the eye lands where the blocked head collider is.
class HeadCollisionMove : public engine::MonoBehaviour {
public:
    bool CollisionEnabled = true;
    bool OnlyCollideAgainstWorld = true;
    std::string worldTag = "World";
    engine::Ref<engine::GameObject> cameraRig;
    engine::Ref<engine::Transform> centerEyeAnchor;

    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionStay(const engine::Collision& collision) override;
    void OnTriggerEnter(engine::Collider& other) override { Contact(other); }
    void OnTriggerStay(engine::Collider& other) override { Contact(other); }

    ENGINE_FIELDS(HeadCollisionMove, CollisionEnabled, OnlyCollideAgainstWorld, worldTag, cameraRig, centerEyeAnchor)

private:
    void Contact(engine::Collider& other);
};

}  // namespace Voq
