/*
 * Late in the frame, moves its object toward a point set by the camera's height and the followed
 * transform's horizontal position, and turns it toward a reference object. OnStarted makes that
 * reference and picks its parent, and OnLateFrame reads its rotation. Nothing moves until a camera
 * tagged MainCamera is found.
 */
#include "vr_framework/locomotion/RotateWithHMD.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"

namespace Voq {

using engine::Vector3;

void RotateWithHMD::OnStarted() {
    engine::Transform* t = GetTransform();
    originalParent = t->Parent();
    engine::Transform* reference = engine::GameObject::Create("RotateReferenceObject")->GetTransform();
    reference->SetPositionAndRotation(t->Position(), t->Rotation());
    followTransform = reference;
    engine::Transform* character = Character ? Character->GetTransform() : nullptr;
    if (ParentToCharacter && character) t->SetParent(character, true);
    // An explicit FollowTransform wins, then the character, then the parent the object had before
    // any reparenting above.
    engine::Transform* parent =
            FollowTransform ? FollowTransform.Get() : (character ? character : originalParent.Get());
    reference->SetParent(parent, true);
}

void RotateWithHMD::OnLateFrame() {
    engine::Transform* reference = followTransform.Get();
    if (!reference) return;
    // The lookup repeats on later frames until it succeeds. Clearing the local rotation then makes
    // the reference turn exactly with its parent.
    if (!camTransform) {
        engine::GameObject* camera = engine::GameObject::FindWithTag("MainCamera");
        if (!camera) return;
        camTransform = camera->GetTransform();
        reference->SetPosition(camTransform->Position());
        reference->SetLocalRotation(engine::Quaternion::Identity());
    }
    engine::Transform* followed =
            FollowTransform ? FollowTransform.Get() : (Character ? Character->GetTransform() : nullptr);
    Vector3 target;
    if (followed) {
        const Vector3 p = followed->Position() - followed->TransformDirection(Offset);
        target.x = p.x;
        target.z = p.z;
    }
    target.y = camTransform->Position().y - Offset.y;
    engine::Transform* t = GetTransform();
    const float dt = engine::Time::DeltaTime();
    t->SetPosition(
            Vector3::SmoothDamp(t->Position(), target, velocity, MovementSmoothing, engine::Mathf::Infinity, dt));
    // With dt 0.02 and RotateSpeed 5 the factor is 0.1, a tenth of the remaining turn.
    t->SetRotation(engine::Quaternion::Lerp(t->Rotation(), reference->Rotation(), dt * RotateSpeed));
}

}  // namespace Voq
