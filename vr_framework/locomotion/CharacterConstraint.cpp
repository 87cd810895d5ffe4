/*
 * Moves a character controller horizontally to the point below the eye anchor, with collisions,
 * and restores the camera rig's position afterwards. It does nothing without a character
 * controller or an anchor.
 */
#include "vr_framework/locomotion/CharacterConstraint.h"

#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"
#include "vr_framework/locomotion/VoqPlayerController.h"

namespace Voq {

void CharacterConstraint::OnCreated() {
    voqController = GetGameObject()->GetComponentInParent<VoqPlayerController>(true);
    character = GetGameObject()->GetComponent<engine::CharacterController>();
}

void CharacterConstraint::CheckCharacterCollisionMove() {
    if (!character) character = GetGameObject()->GetComponent<engine::CharacterController>();
    VoqPlayerController* controller = voqController.Get();
    engine::CharacterController* cc = character.Get();
    engine::Transform* head = controller ? controller->CenterEyeAnchor.Get() : nullptr;
    if (!cc || !head) return;
    engine::Transform* rig = controller->CameraRig.Get();
    // Read before the move, which carries the rig along if it is parented below this object.
    const engine::Vector3 rigPosition = rig ? rig->Position() : engine::Vector3::Zero();
    engine::Vector3 delta = head->Position() - GetTransform()->Position();
    // Only the horizontal gap counts; head height must not lift the body.
    delta.y = 0.0f;
    if (delta.Magnitude() <= 0.0f) return;
    cc->Move(delta);
    if (rig) rig->SetPosition(rigPosition);
}

}  // namespace Voq
