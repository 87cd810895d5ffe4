/*
 * Keeps the list of enabled renderers that cameras walk, manages each renderer's material slots
 * and turns a mesh into draw items. Enabling adds a renderer to the static list, and disabling or
 * destroying it takes it out. Slots start out shared and become private copies one by one as
 * GetMaterial asks for them.
 */
#include "engine/render/Renderer.h"

#include "engine/render/RenderSystem.h"
#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

namespace {
std::vector<Renderer*>& Registry() {
    static std::vector<Renderer*> renderers;
    return renderers;
}
}  // namespace

// Erasing a renderer that is not listed does nothing, so this is harmless after OnDisabled and
// otherwise prevents a dangling pointer.
Renderer::~Renderer() { std::erase(Registry(), this); }

void Renderer::OnEnabled() {
    RenderSystem::EnsureInstalled();
    Registry().push_back(this);
}
void Renderer::OnDisabled() { std::erase(Registry(), this); }
// This is the live list, so enabling or disabling a renderer while walking it invalidates the
// iteration.
const std::vector<Renderer*>& Renderer::ActiveRenderers() { return Registry(); }

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (_materials.empty()) _materials.resize(1);
    _materials[0] = std::move(material);
    // _instanced must stay as long as _materials, since GetMaterial indexes both. Clearing flag 0
    // makes the next GetMaterial copy the new material, while the other slots keep their copies.
    _instanced.resize(_materials.size());
    _instanced[0] = false;
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    _materials = std::move(materials);
    _instanced.assign(_materials.size(), false);
}

std::shared_ptr<Material> Renderer::GetMaterial(int index) {
    if (index < 0 || index >= static_cast<int>(_materials.size()) || !_materials[index]) return nullptr;
    // The copy replaces the shared material in the slot, so later calls return the same copy and
    // changes to it do not reach other renderers.
    if (!_instanced[index]) {
        auto copy = std::make_shared<Material>(*_materials[index]);
        copy->SetName(_materials[index]->Name() + " (Instance)");
        _materials[index] = std::move(copy);
        _instanced[index] = true;
    }
    return _materials[index];
}

std::vector<std::shared_ptr<Material>> Renderer::GetMaterials() {
    std::vector<std::shared_ptr<Material>> out;
    for (int i = 0; i < static_cast<int>(_materials.size()); ++i) out.push_back(GetMaterial(i));
    return out;
}

Bounds Renderer::WorldBounds() const { return Bounds(GetTransform()->Position(), Vector3::Zero()); }

void Renderer::AddMeshItems(const Mesh& mesh, std::vector<DrawItem>& items) const {
    if (_materials.empty() || mesh.IsDestroyed()) return;
    const Matrix4x4& m = GetTransform()->LocalToWorldMatrix();
    for (int s = 0; s < mesh.SubMeshCount(); ++s) {
        // With two materials and four sub-meshes the slots used are 0, 1, 1, 1. The early return
        // for an empty list keeps size() - 1 from wrapping around.
        const auto& material = _materials[std::min<std::size_t>(s, _materials.size() - 1)];
        if (IsNullOrDestroyed(material)) continue;
        DrawItem item;
        // Items borrow the mesh and the material as raw pointers, so they must not outlive either.
        item.mesh = &mesh;
        item.subMesh = s;
        item.material = material.get();
        item.localToWorld = m;
        item.layer = GetGameObject()->Layer();
        item.sortingOrder = _sortingOrder;
        items.push_back(item);
    }
}

}  // namespace engine
