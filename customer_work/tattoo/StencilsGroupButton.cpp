/*
 * Passes a press of the collider button on as an event carrying the tab itself, and shows
 * selection by swapping the base material and sliding the view. Initialize has to run before
 * presses are heard; each call refreshes the index and icon, but the subscription is made once.
 */
#include "customer_work/tattoo/StencilsGroupButton.h"

#include "customer_work/rig/FingerHelper.h"
#include "customer_work/tattoo/StencilSprite.h"
#include "engine/tween/Easing.h"

namespace Game {

void StencilsGroupButton::Initialize(int groupIndex) {
    _groupIndex = groupIndex;
    if (engine::SpriteRenderer* icon = bookmarkIconRenderer.Get())
        icon->SetSprite(stencilsGroupPreset ? StencilSprite(stencilsGroupPreset->icon) : nullptr);
    ColliderButton* button = colliderButton.Get();
    // A second subscription would raise each press twice and overwrite the id that OnDestroyed
    // needs to remove the first.
    if (!button || _listened) return;
    IndexFingersPress(*button, FingerHelper::FindFingersColliders(Finger::Type::Index));
    _listened = button;
    engine::Ref<StencilsGroupButton> self(this);
    _press = button->onPressed.AddListener([self] {
        if (auto* b = self.Get()) b->onPressed.Invoke(*b);
    });
}

void StencilsGroupButton::OnDestroyed() {
    if (ColliderButton* button = _listened.Get()) button->onPressed.RemoveListener(_press);
    _changeSelectionAction.Kill();
}

void StencilsGroupButton::SetSelected(bool isSelected) {
    _changeSelectionAction.Kill();
    if (engine::Renderer* base = baseView.Get()) {
        auto material = isSelected ? selectedMaterial : unselectedMaterial;
        if (material) base->SetSharedMaterial(material);
    }
    engine::Transform* v = view.Get();
    if (!v) return;
    engine::Ref<engine::Transform> target(v);
    // Starting from the current position avoids a jump when selection changes mid-slide:
    // deselected at 0.003, the view slides from there to 0.
    const engine::Vector3 from = v->LocalPosition();
    // Both targets are absolute, so the view's resting place is its parent's origin.
    const engine::Vector3 to = isSelected ? engine::Vector3(0, 0, SelectedOffset) : engine::Vector3::Zero();
    _changeSelectionAction = engine::Tween::Value(0.0f, 1.0f, SelectionTime, [target, from, to](float p) {
        if (engine::Transform* t = target.Get()) t->SetLocalPosition(from + (to - from) * p);
    });
    _changeSelectionAction.SetEase(engine::Ease::OutQuad).SetLink(this);
}

}  // namespace Game
