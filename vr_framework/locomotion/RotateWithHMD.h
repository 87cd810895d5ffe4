#pragma once

#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/CharacterController.h"

namespace engine {
class Transform;
}  // namespace engine

namespace Voq {

/// Makes an object (a belt, a holster) follow the head's position at an offset and turn smoothly with the body.
class RotateWithHMD : public engine::MonoBehaviour {
public:
    engine::Ref<engine::Transform> FollowTransform;
    engine::Ref<engine::CharacterController> Character;
    engine::Vector3 Offset{0.0f, -0.25f, 0.0f};
    float RotateSpeed = 5.0f;
    float MovementSmoothing = 0.0f;
    bool ParentToCharacter = false;

    void OnStarted() override;
    void OnLateFrame() override;

    /// The reference the object turns towards, made at start.
    engine::Transform* ReferenceObject() const { return followTransform.Get(); }

    ENGINE_FIELDS(RotateWithHMD, FollowTransform, Character, Offset, RotateSpeed, MovementSmoothing, ParentToCharacter)

protected:
    engine::Vector3 velocity;
    engine::Ref<engine::Transform> originalParent;
    engine::Ref<engine::Transform> followTransform;
    engine::Ref<engine::Transform> camTransform;
};

}  // namespace Voq
