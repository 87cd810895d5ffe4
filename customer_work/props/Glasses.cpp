/*
 * Adds folding temples, late drawing and spring-bone boxes to the base prop. Init records the
 * temples' rotations, and those define what open means from then on. SetHighRenderQueue swaps
 * materials and notes the originals, which OnGameReady or Cleanup puts back. Showing, grabbing and
 * releasing all go through SetOpened.
 */
#include "customer_work/props/Glasses.h"

#include "customer_work/props/PropGroupValues.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace Game {

void Glasses::Init(int propGroup) {
    Prop::Init(propGroup);
    // Both poses are read before SetOpened: with openByDefault false it folds the temples, and the
    // folded turn would be recorded as the open one.
    LoadPose(_initialPoseLeft, leftGlassesTemple.Get());
    LoadPose(_initialPoseRight, rightGlassesTemple.Get());
    SetOpened(openByDefault);
    if (propGroup == PropGroupValues::SittingCharacter || propGroup == PropGroupValues::StandingCharacter)
        SetHighRenderQueue();
    SetHeadHeatersActive(false);
}

std::vector<engine::Ref<engine::SpringBoneCollider>> Glasses::CreateSpringBoneColliders() {
    if (_springBoneCollidersMade) return _springBoneColliders;
    _springBoneCollidersMade = true;
    _springBoneColliders.clear();
    for (engine::BoxCollider* box : GetGameObject()->GetComponentsInChildren<engine::BoxCollider>(true))
        _springBoneColliders.emplace_back(CreateSpringBoneCollider(*box));
    SetSpringBonesCollidersActive(false);
    return _springBoneColliders;
}

void Glasses::OnGrab(Voq::Grabber* grabber) {
    Prop::OnGrab(grabber);
    // With openOnGrab false, a grab also folds temples that were open.
    SetOpened(openOnGrab);
}

void Glasses::OnRelease() {
    Prop::OnRelease();
    SetOpened(false);
}

void Glasses::SetVisible(bool isVisible) {
    Prop::SetVisible(isVisible);
    if (isVisible) SetOpened(openOnRelease);
}

void Glasses::OnGameReady() {
    Prop::OnGameReady();
    RestoreRenderQueue();
}

void Glasses::Cleanup() {
    RestoreRenderQueue();  // no renderer keeps a copy that is about to go
    _highQueueCopies.clear();
}

void Glasses::SetOpened(bool open) {
    engine::Transform* left = leftGlassesTemple.Get();
    engine::Transform* right = rightGlassesTemple.Get();
    // _isOpen starts true, so a first SetOpened(true) returns here and leaves the temples as they
    // were set up.
    if (!left || !right || open == _isOpen) return;
    _isOpen = open;
    if (open) {
        left->SetLocalRotation(_initialPoseLeft.rotation);
        right->SetLocalRotation(_initialPoseRight.rotation);
    } else {
        left->SetLocalRotation(engine::Quaternion::AngleAxis(-closedRotation, engine::Vector3::Up()));
        right->SetLocalRotation(engine::Quaternion::AngleAxis(closedRotation, engine::Vector3::Up()));
    }
}

void Glasses::SetHighRenderQueue() {
    for (engine::Renderer* renderer : GetGameObject()->GetComponentsInChildren<engine::Renderer>(true)) {
        std::shared_ptr<engine::Material> shared = renderer->SharedMaterial();
        // The limit is 3199, so copies already at 3200 are skipped too, and a repeated call cannot
        // save a copy as an original.
        if (!shared || shared->RenderQueue() > HighRenderQueue - 1) continue;
        if (auto copy = _highQueueCopies.find(shared); copy != _highQueueCopies.end()) {
            renderer->SetSharedMaterial(copy->second);
        } else {
            // The shared material was read first because GetMaterial moves the renderer to its own
            // copy; raising the queue there leaves other users of the original alone.
            std::shared_ptr<engine::Material> own = renderer->GetMaterial();
            own->SetRenderQueue(HighRenderQueue);
            _highQueueCopies.emplace(shared, own);
        }
        _savedMaterials.emplace_back(renderer, shared);
    }
}

void Glasses::RestoreRenderQueue() {
    // Renderers that no longer exist are passed over.
    for (auto& [ref, material] : _savedMaterials)
        if (engine::Renderer* renderer = ref.Get()) renderer->SetSharedMaterial(material);
    _savedMaterials.clear();
}

void Glasses::LoadPose(engine::Pose& pose, const engine::Transform* transform) {
    if (!transform) return;
    pose.position = transform->LocalPosition();
    pose.rotation = transform->LocalRotation();
}

void Glasses::OnRemoteGrab() { GetTransform()->SetParent(nullptr, true); }

}  // namespace Game
