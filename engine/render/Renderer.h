#pragma once

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Bounds.h"
#include "engine/render/IRenderBackend.h"

namespace engine {

class Material;

/// Base of everything a camera draws: materials (shared, or per-renderer instances made on first access),
/// visibility, sorting. Renderers register themselves while enabled so cameras find them without a search.
class Renderer : public Behaviour {
public:
    ~Renderer() override;

    /// First shared material (null when none).
    std::shared_ptr<Material> SharedMaterial() const { return _materials.empty() ? nullptr : _materials[0]; }
    /// Replaces the first shared material.
    void SetSharedMaterial(std::shared_ptr<Material> material);
    /// Every shared material, one per sub-mesh.
    const std::vector<std::shared_ptr<Material>>& SharedMaterials() const { return _materials; }
    /// Replaces every shared material.
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
    /// This renderer's own copy of the first material, made on first access (null without one).
    std::shared_ptr<Material> GetMaterial() { return GetMaterial(0); }
    /// This renderer's own copy of material slot index, made on first access (null when the slot is empty).
    std::shared_ptr<Material> GetMaterial(int index);
    /// Own copies of every slot.
    std::vector<std::shared_ptr<Material>> GetMaterials();
    /// Sorting order among sprites and transparent objects.
    int SortingOrder() const { return _sortingOrder; }
    /// Sets the sorting order.
    void SetSortingOrder(int order) { _sortingOrder = order; }
    /// World-space box around what the renderer draws.
    virtual Bounds WorldBounds() const;
    /// Appends what a camera should draw this frame.
    virtual void CollectDrawItems(std::vector<DrawItem>& items) const = 0;

    /// Enabled renderers on active objects, in the order they were enabled.
    static const std::vector<Renderer*>& ActiveRenderers();

protected:
    void OnEnabled() override;
    void OnDisabled() override;
    /// Adds one item per sub-mesh with its material slot (the last material repeats).
    void AddMeshItems(const Mesh& mesh, std::vector<DrawItem>& items) const;

private:
    std::vector<std::shared_ptr<Material>> _materials;
    std::vector<bool> _instanced;
    int _sortingOrder = 0;
};

}  // namespace engine
