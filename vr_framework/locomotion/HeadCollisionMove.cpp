/*
 * Each solid or trigger contact, on entry and while it lasts, ends in the same check and
 * horizontal shift of the camera rig.
 */
#include "vr_framework/locomotion/HeadCollisionMove.h"

#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"

namespace Voq {

void HeadCollisionMove::OnCollisionEnter(const engine::Collision& collision) {
    if (collision.collider) Contact(*collision.collider);
}

void HeadCollisionMove::OnCollisionStay(const engine::Collision& collision) {
    if (collision.collider) Contact(*collision.collider);
}

void HeadCollisionMove::Contact(engine::Collider& other) {
    if (!CollisionEnabled || !cameraRig || !centerEyeAnchor) return;
    if (OnlyCollideAgainstWorld && !other.GetGameObject()->CompareTag(worldTag)) return;
    engine::Vector3 offset = GetTransform()->Position() - centerEyeAnchor->Position();
    // Dropping the height keeps the rig level: an offset of (0.1, 0.3, 0) moves it by (0.1, 0, 0).
    offset.y = 0.0f;
    engine::Transform* rig = cameraRig->GetTransform();
    rig->SetPosition(rig->Position() + offset);
}

}  // namespace Voq
