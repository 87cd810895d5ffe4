/*
 * Turns the player's hand poses into IK goals for a character that faces the camera. Startup finds
 * the transforms and creates helper objects under the character and the player. Each late frame
 * turns the character and stores both hand poses relative to the player; the animator's IK pass
 * then reads those stored poses and applies them from the character's eye. The IK pass therefore
 * works with whatever the latest late frame left behind.
 */
#include "vr_samples/utilities/IKDummy.h"

#include <tuple>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"

namespace Voq::Samples {

using engine::AvatarIKGoal;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

namespace {

Transform* Named(const char* name) {
    engine::GameObject* o = engine::GameObject::Find(name);
    return o ? o->GetTransform() : nullptr;
}

// An empty helper object at the parent's origin.
Transform* Helper(const char* name, Transform* parent) {
    Transform* t = engine::GameObject::Create(name, parent)->GetTransform();
    t->SetLocalPositionAndRotation(Vector3::Zero(), Quaternion::Identity());
    return t;
}

}  // namespace

void IKDummy::OnStarted() {
    animator = GetComponent<engine::Animator>();
    if (engine::Camera* camera = engine::Camera::Main()) cameraTransform = camera->GetTransform();
    if (engine::Animator* a = animator.Get()) headBone = a->GetBoneTransform(engine::HumanBodyBones::Head);
    // Without a player all three follow targets are looked up again, replacing authored ones, and
    // become null where the name is not found. An authored player leaves them untouched.
    if (!PlayerTransform) {
        // The scene must hold these: the framework's rig names them so.
        if (engine::GameObject* player = engine::GameObject::FindWithTag("Player"))
            PlayerTransform = player->GetTransform();
        HeadFollow = Named("CenterEyeAnchor");
        LeftHandFollow = Named("LeftControllerAnchor");
        RightHandFollow = Named("RightControllerAnchor");
    }
    Transform* self = GetTransform();
    leftHandDummy = Helper("leftDummy", self);
    rightHandDummy = Helper("rightHandDummy", self);
    // These two helpers hang under the player, so they can be made only once a player is known.
    if (Transform* player = PlayerTransform.Get()) {
        leftHandOnPlayer = Helper("leftHandOnPlayer", player);
        rightHandOnPlayer = Helper("rightHandOnPlayer", player);
    }
    lookatDummy = Helper("lookatDummy", self);
}

void IKDummy::OnLateFrame() {
    if (!HeadFollow || !PlayerTransform) return;
    Transform* self = GetTransform();
    if (const Transform* camera = cameraTransform.Get()) {
        self->LookAt(camera->Position());
        Vector3 euler = self->LocalEulerAngles();
        // LookAt also tilts the character when the camera is higher or lower; keeping only the y
        // angle leaves it upright.
        self->SetLocalEulerAngles(Vector3(0, euler.y, 0));
        if (Transform* look = lookatDummy.Get()) look->SetPositionAndRotation(camera->Position(), self->Rotation());
    }
    // The helper under the player is given the hand's world pose, and reading it back locally
    // yields the pose relative to the player. With an unrotated, unscaled player at (1, 0, 0), a
    // hand at (1.25, 1.4, 0.35) gives (0.25, 1.4, 0.35). The same local numbers go to the helper
    // under the character. If a transform is missing, the last stored pose stays.
    const auto mirror = [](const engine::Ref<Transform>& follow, const engine::Ref<Transform>& onPlayer,
                           const engine::Ref<Transform>& dummy, Vector3& position, Quaternion& rotation) {
        const Transform* hand = follow.Get();
        Transform* relative = onPlayer.Get();
        Transform* mirrored = dummy.Get();
        if (!hand || !relative || !mirrored) return;
        relative->SetPositionAndRotation(hand->Position(), hand->Rotation());
        mirrored->SetLocalPositionAndRotation(relative->LocalPosition(), relative->LocalRotation());
        position = mirrored->LocalPosition();
        rotation = mirrored->LocalRotation();
    };
    mirror(LeftHandFollow, leftHandOnPlayer, leftHandDummy, leftHandLocalPosition, leftHandLocalRotation);
    mirror(RightHandFollow, rightHandOnPlayer, rightHandDummy, rightHandLocalPosition, rightHandLocalRotation);
}

void IKDummy::OnAnimatorIK(int) {
    engine::Animator* a = animator.Get();
    if (!a) return;
    if (const Transform* camera = cameraTransform.Get()) {
        a->SetLookAtWeight(1);
        a->SetLookAtPosition(camera->Position());
    }
    const Transform* eye = ThisEyeBone.Get();
    const Quaternion facing = GetTransform()->Rotation();
    for (const auto& [goal, local, offset, rotation] :
         {std::tuple{AvatarIKGoal::LeftHand, leftHandLocalPosition, LeftHandsOffset, leftHandLocalRotation},
          std::tuple{AvatarIKGoal::RightHand, rightHandLocalPosition, RightHandsOffset, rightHandLocalRotation}}) {
        a->SetIKPositionWeight(goal, 1);
        a->SetIKRotationWeight(goal, 1);
        // The offset is added before the transform, so it turns and scales with the eye bone.
        if (eye) a->SetIKPosition(goal, eye->TransformPoint(local + offset));
        // The stored rotation is relative to the player, so the character's own facing is applied
        // on top of it.
        a->SetIKRotation(goal, facing * rotation);
    }
}

}  // namespace Voq::Samples
