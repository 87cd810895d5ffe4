/*
 * Turns pointer events into stick movement and shows the result on screen. A press builds a fresh
 * model in screen pixels from the rectangle's current corners; drags and the release are fed to
 * that model, and after each of them Sync copies its state back to the background, the children
 * and the handle. The stored pointer id ties the stick to the finger that pressed it. The model
 * outlives the release, so the direction can still be read at rest.
 */
#include "engine/ui/OnScreenJoystickWidget.h"

#include "engine/core/Transform.h"
#include "engine/ui/BaseRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

void OnScreenJoystickWidget::SetHandle(RectTransform* handle) { _handle = handle; }

void OnScreenJoystickWidget::SetSettings(const OnScreenJoystickSettings& settings) {
    _settings = settings;
    // Before the first press there is no model; the stored settings are handed over when one is
    // built.
    if (_model) _model->SetSettings(settings);
}

float OnScreenJoystickWidget::PixelsPerUnit() const {
    const float s = GetTransform()->LossyScale().x;
    // Sync divides by this value, so a scale of zero or less falls back to 1.
    return s > 0.0f ? s : 1.0f;
}

void OnScreenJoystickWidget::OnInitializePotentialDrag(PointerEventData& eventData) {
    eventData.useDragThreshold = false;
}

void OnScreenJoystickWidget::OnPointerDown(PointerEventData& eventData) {
    if (IsWorking()) return;  // a second finger does not steal the stick
    RectTransform* rt = GetComponent<RectTransform>();
    if (!rt) return;
    Camera* cam = eventData.pointerPressRaycast.module ? eventData.pointerPressRaycast.module->EventCamera() : nullptr;
    // Taken only at the first press, before Sync can move the background. Reading it at each press
    // would record wherever the last tap had left the stick.
    if (!_haveRest) {
        _restPosition = rt->AnchoredPosition();
        _haveRest = true;
    }
    // The model works in screen pixels: centre and radius of the background as seen now.
    const auto c = rt->GetWorldCorners();
    // Corners 0 and 2 are opposite, so their midpoint is the centre and half their horizontal
    // distance the radius: 200 pixels across gives 100.
    const Vector2 a = RectTransformUtility::WorldToScreenPoint(cam, c[0]);
    const Vector2 b = RectTransformUtility::WorldToScreenPoint(cam, c[2]);
    const Vector2 centre((a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f);
    // Replaces the model of the previous press, so a background that was moved or resized since
    // then is measured anew.
    _model.emplace(centre, (b.x - a.x) * 0.5f, _settings);
    _pointerId = eventData.pointerId;
    _model->OnPointerDown(eventData.position);
    Sync();
}

void OnScreenJoystickWidget::OnDrag(PointerEventData& eventData) {
    if (!IsWorking() || eventData.pointerId != _pointerId) return;
    _model->OnDrag(eventData.position);
    Sync();
}

void OnScreenJoystickWidget::OnPointerUp(PointerEventData& eventData) {
    if (IsWorking() && eventData.pointerId == _pointerId) Release();
}

void OnScreenJoystickWidget::Release() {
    // Disabling the object also ends up here, possibly before any press has built a model.
    if (!_model) return;
    _model->OnPointerUp();
    Sync();
}

void OnScreenJoystickWidget::Sync() {
    RectTransform* rt = GetComponent<RectTransform>();
    if (!rt || !_model) return;
    const float ppu = PixelsPerUnit();
    if (_settings.moveToTapPoint) {
        if (_model->IsWorking()) {
            const Vector2 start = _model->BackgroundPosition();
            // Moving the background by the pixels it moved keeps it under the finger.
            const auto c = rt->GetWorldCorners();
            const Vector2 now((c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f);
            rt->SetAnchoredPosition(rt->AnchoredPosition() + (start - now) / ppu);
        } else if (_settings.restorePosOnRelease && _haveRest) {
            rt->SetAnchoredPosition(_restPosition);
        }
    }
    // Only the children are switched; this object stays active, since disabling it would release
    // the stick.
    if (_settings.hideWhenNotActive) {
        for (int i = 0; i < GetTransform()->ChildCount(); ++i)
            GetTransform()->GetChild(i)->GetGameObject()->SetActive(_model->BackgroundVisible());
    }
    // The pixel offset from the background's centre is divided by the scale to get units: 100
    // pixels at scale 2 move the handle by 50.
    if (RectTransform* handle = _handle.Get())
        handle->SetAnchoredPosition((_model->HandlePosition() - _model->BackgroundPosition()) / ppu);
}

}  // namespace engine
