#pragma once

#include <memory>

#include "customer_work/fixtures/ColliderButton.h"
#include "customer_work/tattoo/TattooStencilsGroupPreset.h"
#include "engine/events/Event.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialResources.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"

namespace Game {

/// One bookmark tab of the stencil selector: chooses a group of designs; the selected tab stands out a little.
class StencilsGroupButton : public engine::MonoBehaviour {
public:
    static constexpr float SelectedOffset = 0.005f;  ///< along the view's forward, metres
    static constexpr float SelectionTime = 0.25f;

    std::shared_ptr<TattooStencilsGroupPreset> stencilsGroupPreset;
    engine::Ref<ColliderButton> colliderButton;
    engine::Ref<engine::Transform> view;
    engine::Ref<engine::Renderer> baseView;
    std::shared_ptr<engine::Material> selectedMaterial, unselectedMaterial;
    engine::Ref<engine::SpriteRenderer> bookmarkIconRenderer;
    engine::Event<StencilsGroupButton&> onPressed;

    /// Stores the index, lets only the index fingers press it, shows the group's icon and listens to the press.
    void Initialize(int groupIndex);
    void SetSelected(bool isSelected);
    void CancelChangeSelectionAction() { _changeSelectionAction.Kill(); }
    const std::shared_ptr<TattooStencilsGroupPreset>& StencilsGroupPreset() const { return stencilsGroupPreset; }
    engine::SpriteRenderer* IconRenderer() const { return bookmarkIconRenderer.Get(); }
    engine::Vector3 Position() const { return GetTransform()->Position(); }
    int GroupIndex() const { return _groupIndex; }

    ENGINE_FIELDS(StencilsGroupButton, stencilsGroupPreset, colliderButton, view, baseView, selectedMaterial,
                  unselectedMaterial, bookmarkIconRenderer)

protected:
    void OnDestroyed() override;

private:
    int _groupIndex = -1;
    engine::Tween _changeSelectionAction;
    engine::Ref<ColliderButton> _listened;
    engine::SubscriptionId _press = 0;
};

}  // namespace Game
