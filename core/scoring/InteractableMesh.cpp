/*
 * Gives a paintable mesh its own copy of the renderer's material, so texture and colour changes
 * made here leave the source material as it was. Init feeds the renderer's current material
 * through SetMaterial, then finds the mesh collider and, when asked, adds concave ones. Until a
 * material has been set, the texture and colour setters do nothing and GetTexture returns null.
 */
#include "core/scoring/InteractableMesh.h"

#include "core/scoring/HairAutoConcaveCollider.h"
#include "engine/core/GameObject.h"
#include "engine/io/Log.h"
#include "engine/paint/Paintable.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace Game {

engine::Renderer* InteractableMesh::GetRenderer() const {
    // Only a found renderer is remembered; while there is none, each call repeats the lookup.
    if (!_renderer) _renderer = GetGameObject()->GetComponent<engine::Renderer>();
    return _renderer.Get();
}

engine::Bounds InteractableMesh::Bounds() const {
    const engine::Renderer* r = GetRenderer();
    return r ? r->WorldBounds() : engine::Bounds();
}

void InteractableMesh::SetMaterial(const std::shared_ptr<engine::Material>& material) {
    DestroyMaterial();
    if (!material) return;
    _material = std::make_shared<engine::Material>(*material);
    if (engine::Renderer* r = GetRenderer()) r->SetSharedMaterial(_material);
    // These renderers get the same instance, not copies of their own, so one UpdateTexture or
    // SetSkinColor call serves them all.
    for (engine::Renderer* other : SameMaterialRenderers())
        if (other) other->SetSharedMaterial(_material);
}

void InteractableMesh::DestroyMaterial() {
    // Destroy is called explicitly because resetting the pointer gives up only this object's share
    // of the instance.
    if (_material) _material->Destroy();
    _material.reset();
}

void InteractableMesh::Init() {
    if (engine::Renderer* r = GetRenderer())
        SetMaterial(r->SharedMaterial());
    else
        engine::Log::Warning("The paintable mesh " + GetGameObject()->Name() + " has no renderer; it shows no paint.");
    _paintColliderConvex = GetGameObject()->GetComponent<engine::MeshCollider>();
    if (!_paintColliderConvex)
        engine::Log::Warning("The paintable mesh " + GetGameObject()->Name() +
                             " has no mesh collider; tools find no surface on it.");
    if (needConcaveCollider) InitConcaveColliders();
    // Set even when the renderer or collider is missing: the warnings above do not stop the mesh
    // from counting as ready.
    _isReady = true;
}

std::shared_ptr<engine::Texture> InteractableMesh::GetTexture(std::string_view keyword) const {
    return _material ? _material->GetTexture(keyword) : nullptr;
}

void InteractableMesh::UpdateTexture(std::string_view keyword, std::shared_ptr<engine::Texture> texture) {
    if (_material) _material->SetTexture(keyword, std::move(texture));
}

void InteractableMesh::InitConcaveColliders() {
    GetGameObject()->AddComponent<HairAutoConcaveCollider>()->Init();
    for (engine::Renderer* other : SameMaterialRenderers())
        if (other) other->GetGameObject()->AddComponent<HairAutoConcaveCollider>()->Init();
}

void InteractableMesh::SetSkinColor(const engine::Color& skinColor) {
    if (_material) _material->SetColor(SkinColorProperty, skinColor);
}

void InteractableMesh::TryToActivatePaintableTexture() {
    if (auto* paintable = GetGameObject()->GetComponent<engine::Paintable>()) paintable->Activate();
}

void InteractableMesh::OnDestroyed() { DestroyMaterial(); }

}  // namespace Game
