#include "core/customers/SittingCharacter.h"

#include "core/content/CharacterResult.h"
#include "core/scoring/SculptableHair.h"
#include "core/scoring/Skin.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace Game {

void SittingCharacter::Initialize() {
    CharacterBase::Initialize();
    _animator = GetGameObject()->GetComponent<engine::Animator>();
}

SculptableHair* SittingCharacter::GetSculptableHair() const { return dynamic_cast<SculptableHair*>(headHair.Get()); }

void SittingCharacter::ActivatePaintableTextures() {
    for (InteractableMesh* part : Interactables())
        if (part) part->TryToActivatePaintableTexture();
}

void SittingCharacter::InitializeBodySurfaceColliders() {
    if (_bodySurfaceCollidersBuilt) return;
    _bodySurfaceCollidersBuilt = true;
    for (Skin* skin : {bodySkin.Get(), headSkin.Get(), rightArmSkin.Get(), leftArmSkin.Get()}) {
        if (!skin) continue;
        auto* skinned = skin->GetGameObject()->GetComponent<engine::SkinnedMeshRenderer>();
        if (!skinned) continue;
        auto baked = std::make_shared<engine::Mesh>(skin->GetGameObject()->Name() + "_Baked");
        skinned->BakeMesh(*baked);
        auto* child =
                engine::GameObject::Create(skin->GetGameObject()->Name() + "_SurfaceCollider", skin->GetTransform());
        child->SetLayer(Layers::BodySurface);
        child->GetTransform()->SetLocalPosition(engine::Vector3::Zero());
        child->GetTransform()->SetLocalRotation(engine::Quaternion::Identity());
        child->GetTransform()->SetLocalScale(engine::Vector3::One());
        child->AddComponent<engine::MeshFilter>()->SetSharedMesh(baked);
        child->AddComponent<engine::MeshCollider>()->SetSharedMesh(baked);
    }
}

}  // namespace Game
