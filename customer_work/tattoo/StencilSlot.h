/*
 * Holds one design at a time and lets its owner show, outline or disable it. Presses and selection
 * have an effect only between Show and Disable. During an animated change IsIconReady is false
 * until the new sprite is set, which lets a panel wait before it uses the icons.
 */
#pragma once

#include <memory>

#include "core/scoring/TattooStencilPreset.h"
#include "customer_work/fixtures/ColliderButton.h"
#include "engine/core/GameObject.h"
#include "engine/events/Event.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Easing.h"
#include "engine/tween/Tween.h"

namespace Game {

/// One slot of the stencil panel: shows a design, pressed by an index fingertip; a group change shrinks it away
/// and grows it back with the new design.
class StencilSlot : public engine::MonoBehaviour {
public:
    engine::Ref<engine::SpriteRenderer> stencilImageRenderer;
    engine::Ref<engine::GameObject> outline;
    engine::Ref<ColliderButton> colliderButton;
    float hideTime = 0.1f;
    engine::Ease hideEase = engine::Ease::OutQuad;
    float showTime = 0.25f;
    engine::Ease showEase = engine::Ease::InOutQuint;
    // Multiplied by the slot's index to give its wait before growing; 0 removes the stagger.
    float showNextSlotDelay = 0.05f;
    engine::Event<StencilSlot&> onPressed;

    bool IsInitialized() const { return _isInitialized; }
    const std::shared_ptr<TattooStencilPreset>& StencilPreset() const { return _stencilPreset; }
    bool IsIconReady() const { return _isIconReady; }
    engine::SpriteRenderer* IconRenderer() const { return stencilImageRenderer.Get(); }
    engine::Vector3 Position() const { return GetTransform()->Position(); }

    void Show(std::shared_ptr<TattooStencilPreset> stencilPreset, int slotIndex, bool instant);
    // Deactivates the object without a shrink and marks the icon ready; the stored design is kept.
    void Disable(bool instant);
    // True flashes the outline, false hides it at once.
    void SetSelected(bool isSelected);
    // Replaces a pending outline change; a delay of 0 or less acts immediately.
    void SetOutlineVisible(bool isVisible, float delay);
    void PlayHideAnimation(std::function<void()> onComplete);
    // The delay holds back only the growth, not the activation or the sprite.
    void PlayShowAnimation(float delay);
    void CancelChangeVisibilityAnimation() { _changeVisibilityAction.Kill(); }

    ENGINE_FIELDS(StencilSlot, stencilImageRenderer, outline, colliderButton, hideTime, hideEase, showTime, showEase,
                  showNextSlotDelay)

protected:
    void OnStarted() override;
    void OnDestroyed() override;

private:
    void ShowIcon();
    void Press();

    std::shared_ptr<TattooStencilPreset> _stencilPreset;
    bool _isInitialized = false;
    bool _isIconReady = false;
    engine::Tween _changeVisibilityAction, _outlineAction;
    engine::Ref<ColliderButton> _listened;
    engine::SubscriptionId _press = 0;
};

}  // namespace Game
