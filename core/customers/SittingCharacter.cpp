/*
 * Prepares the seated customer for work: colliders for the skins, paintable textures and handles
 * for the chair. SetupChairGrabbables may run repeatedly, since it prunes and adds without
 * duplicates, while InitializeBodySurfaceColliders does its work on the first call alone. The
 * skins and parts they go through come from CharacterBase, and those left empty are skipped.
 */
#include "core/customers/SittingCharacter.h"

#include <algorithm>

#include "core/content/CharacterResult.h"
#include "core/content/IPropIdentity.h"
#include "core/scoring/SculptableHair.h"
#include "core/scoring/Skin.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "vr_framework/grab/GrabPoint.h"
#include "vr_framework/grab/Grabbable.h"
#include "vr_framework/grab/GrabbableChild.h"

namespace Game {

void SittingCharacter::Initialize() {
    CharacterBase::Initialize();
    _animator = GetGameObject()->GetComponent<engine::Animator>();
}

// The cast gives null both for an empty headHair and for hair of another class.
SculptableHair* SittingCharacter::GetSculptableHair() const { return dynamic_cast<SculptableHair*>(headHair.Get()); }

void SittingCharacter::ActivatePaintableTextures() {
    for (InteractableMesh* part : Interactables())
        if (part) part->TryToActivatePaintableTexture();
}

void SittingCharacter::SetupChairGrabbables() {
    Voq::Grabbable* chair = GetGameObject()->GetComponentInParent<Voq::Grabbable>(true);
    for (auto* child : GetGameObject()->GetComponentsInChildren<Voq::GrabbableChild>(true)) {
        Voq::Grabbable* parent = child->ParentGrabbable.Get();
        // A prop is known by IPropIdentity on the object of the child's grabbable, not on the
        // child itself; a child without a grabbable goes to the chair too.
        if (!parent || !parent->GetGameObject()->GetComponent<IPropIdentity>()) child->ParentGrabbable = chair;
    }
    if (!chair) return;
    auto& points = chair->GrabPoints;
    // Destroyed points go first, as the chair outlives the customers whose handles it lists.
    std::erase_if(points, [](const engine::Ref<engine::Transform>& point) { return !point; });
    for (auto* point : GetGameObject()->GetComponentsInChildren<Voq::GrabPoint>(true)) {
        engine::Transform* transform = point->GetTransform();
        if (std::none_of(points.begin(), points.end(), [transform](const auto& p) { return p.Get() == transform; }))
            points.emplace_back(transform);
    }
}

void SittingCharacter::InitializeBodySurfaceColliders() {
    if (_bodySurfaceCollidersBuilt) return;
    // Set before the loop, so a skin assigned after the first call gets no collider.
    _bodySurfaceCollidersBuilt = true;
    for (Skin* skin : {bodySkin.Get(), headSkin.Get(), rightArmSkin.Get(), leftArmSkin.Get()}) {
        if (!skin) continue;
        std::shared_ptr<engine::Mesh> surface;
        if (auto* skinned = skin->GetGameObject()->GetComponent<engine::SkinnedMeshRenderer>()) {
            surface = std::make_shared<engine::Mesh>(skin->GetGameObject()->Name() + "_Baked");
            // Baking freezes the pose of this moment; the collider keeps it when the skin deforms
            // later.
            skinned->BakeMesh(*surface);
        } else if (auto* filter = skin->GetGameObject()->GetComponent<engine::MeshFilter>()) {
            // A mesh that does not deform is its own surface; the collider sits on it with an identity pose.
            surface = filter->SharedMesh();
        }
        if (!surface) continue;
        auto* child =
                engine::GameObject::Create(skin->GetGameObject()->Name() + "_SurfaceCollider", skin->GetTransform());
        child->SetLayer(Layers::BodySurface);
        child->GetTransform()->SetLocalPosition(engine::Vector3::Zero());
        child->GetTransform()->SetLocalRotation(engine::Quaternion::Identity());
        child->GetTransform()->SetLocalScale(engine::Vector3::One());
        child->AddComponent<engine::MeshFilter>()->SetSharedMesh(surface);
        child->AddComponent<engine::MeshCollider>()->SetSharedMesh(surface);
    }
}

}  // namespace Game
