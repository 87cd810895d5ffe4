#pragma once

#include <memory>
#include <vector>

#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/math/Vector3.h"
#include "engine/render/CullingGroup.h"

namespace Game {

/// One sphere of an item's visibility test, placed relative to the item's position.
struct BoundingSphereData {
    engine::Vector3 positionOffset;
    float radius = 0.1f;

    ENGINE_FIELDS(BoundingSphereData, positionOffset, radius)
};

/// Whether an item is in the main camera's view: all of its bounding spheres must be seen, so hover feedback plays
/// only for items the player can see.
class VisibilityState : public engine::MonoBehaviour {
public:
    std::vector<BoundingSphereData> boundingSpheres;

    /// False when inactive; true without spheres; else every sphere must be visible to the main camera.
    bool IsVisible();
    /// Creates the culling group on first use (bound to the main camera) and places its spheres.
    void UpdateCullingGroup();

    void OnEnabled() override { UpdateCullingGroup(); }
    void OnDestroyed() override;

    ENGINE_FIELDS(VisibilityState, boundingSpheres)

private:
    std::unique_ptr<engine::CullingGroup> _group;
};

}  // namespace Game
