/*
 * Changes the slot's design either at once or by shrinking it, swapping the sprite and growing it
 * back. Show stores the design, and the end of the hide tween starts the show tween. Both use one
 * tween handle, so starting either stops the other, while the outline has a handle of its own.
 */
#include "customer_work/tattoo/StencilSlot.h"

#include "customer_work/tattoo/StencilSprite.h"

namespace Game {

void StencilSlot::OnStarted() {
    if (ColliderButton* button = colliderButton.Get()) {
        _listened = button;
        engine::Ref<StencilSlot> self(this);
        _press = button->onPressed.AddListener([self] {
            if (auto* s = self.Get()) s->Press();
        });
    }
}

void StencilSlot::OnDestroyed() {
    if (ColliderButton* button = _listened.Get()) button->onPressed.RemoveListener(_press);
    _changeVisibilityAction.Kill();
    _outlineAction.Kill();
}

void StencilSlot::Press() {
    // Presses before the first Show or after Disable are dropped.
    if (_isInitialized) onPressed.Invoke(*this);
}

void StencilSlot::ShowIcon() {
    if (engine::SpriteRenderer* icon = stencilImageRenderer.Get())
        icon->SetSprite(_stencilPreset ? StencilSprite(_stencilPreset->tattooSprite) : nullptr);
}

void StencilSlot::Show(std::shared_ptr<TattooStencilPreset> stencilPreset, int slotIndex, bool instant) {
    _stencilPreset = std::move(stencilPreset);
    if (instant) {
        GetGameObject()->SetActive(true);
        ShowIcon();
    } else {
        // Lowered before the hide starts, so a caller polling IsIconReady waits until the new
        // sprite is set.
        _isIconReady = false;
        engine::Ref<StencilSlot> self(this);
        // Later slots wait longer, so they grow back one after another: with the default 0.05,
        // slot 3 waits 0.15 once its hide has ended.
        const float delay = showNextSlotDelay * static_cast<float>(slotIndex);
        PlayHideAnimation([self, delay] {
            if (auto* s = self.Get()) s->PlayShowAnimation(delay);
        });
    }
    _isInitialized = true;
}

void StencilSlot::PlayHideAnimation(std::function<void()> onComplete) {
    _changeVisibilityAction.Kill();
    engine::Ref<engine::Transform> t(GetTransform());
    const engine::Vector3 from = GetTransform()->LocalScale();
    _changeVisibilityAction = engine::Tween::Value(0.0f, 1.0f, hideTime, [t, from](float p) {
        // Scaling from the size at the start lets a hide interrupt a half-grown slot without a
        // jump: from 0.6, the midpoint gives 0.3.
        if (engine::Transform* tr = t.Get()) tr->SetLocalScale(from * (1.0f - p));
    });
    _changeVisibilityAction.SetEase(hideEase).SetLink(this).OnComplete(std::move(onComplete));
}

void StencilSlot::PlayShowAnimation(float delay) {
    _changeVisibilityAction.Kill();
    GetGameObject()->SetActive(true);
    // The sprite is set before the delay runs, so the icon counts as ready while the slot is still
    // waiting to grow.
    ShowIcon();
    _isIconReady = true;
    engine::Ref<engine::Transform> t(GetTransform());
    const float start = GetTransform()->LocalScale().x;
    _changeVisibilityAction = engine::Tween::Value(start, 1.0f, showTime, [t](float s) {
        if (engine::Transform* tr = t.Get()) tr->SetLocalScale(engine::Vector3(s, s, s));
    });
    _changeVisibilityAction.SetEase(showEase).SetDelay(delay).SetLink(this);
}

void StencilSlot::Disable(bool) {
    _changeVisibilityAction.Kill();
    _isInitialized = false;
    // A disabled slot has no icon to wait for; left false after an interrupted change, this would
    // keep the panel from ever being ready.
    _isIconReady = true;
    GetGameObject()->SetActive(false);
}

void StencilSlot::SetSelected(bool isSelected) {
    if (!_isInitialized) return;
    SetOutlineVisible(isSelected, 0);
    if (isSelected) SetOutlineVisible(false, 0.5f);
}

void StencilSlot::SetOutlineVisible(bool isVisible, float delay) {
    engine::Ref<engine::GameObject> o(outline.Get());
    if (!o) return;
    auto apply = [o, isVisible] {
        if (engine::GameObject* go = o.Get()) go->SetActive(isVisible);
    };
    // The latest request wins: a show at once followed by a delayed hide flashes the outline.
    _outlineAction.Kill();
    // Applied within this call and not through a tween, so the delayed hide that SetSelected
    // requests next cannot cancel the show.
    if (delay <= 0.0f) {
        apply();
        return;
    }
    _outlineAction = engine::Tween::DelayedCall(delay, apply);
    _outlineAction.SetLink(o.Get());
}

}  // namespace Game
