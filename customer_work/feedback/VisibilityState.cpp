/*
 * Tests whether an item is in view by placing its bounding spheres in a culling group and asking
 * for each one. IsVisible refreshes the group on every test that reaches it, so the spheres follow
 * the item's current position. The group lasts until OnDestroyed.
 */
#include "customer_work/feedback/VisibilityState.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace Game {

void VisibilityState::UpdateCullingGroup() {
    if (!_group) _group = std::make_unique<engine::CullingGroup>();
    // The main camera can change between scenes; follow it.
    if (!_group->TargetCamera()) _group->SetTargetCamera(engine::Camera::Main());
    auto& spheres = _group->BoundingSpheres();
    spheres.resize(boundingSpheres.size());
    // Offsets are added to the position alone, so turning the item does not turn its spheres.
    const engine::Vector3 at = GetTransform()->Position();
    for (std::size_t i = 0; i < boundingSpheres.size(); ++i)
        spheres[i] = {at + boundingSpheres[i].positionOffset, boundingSpheres[i].radius};
}

bool VisibilityState::IsVisible() {
    if (!GetGameObject()->ActiveInHierarchy()) return false;
    if (boundingSpheres.empty()) return true;
    UpdateCullingGroup();
    for (int i = 0; i < _group->BoundingSphereCount(); ++i)
        if (!_group->IsVisible(i)) return false;
    return true;
}

void VisibilityState::OnDestroyed() {
    if (_group) _group->Dispose();
    _group.reset();
}

}  // namespace Game
