/*
 * Keeps a number within a range and shows it by moving the anchors of a fill and a handle
 * rectangle. Pointer input is turned into a 0..1 share along the widget, then into a value that
 * passes through Set, where limits, rounding, visuals and the event are handled in that order.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/ui/BaseRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

float Slider::NormalizedValue() const {
    // An empty range has no share to compute; 0 avoids dividing by its zero length.
    if (Mathf::Approximately(_min, _max)) return 0.0f;
    return Mathf::InverseLerp(_min, _max, _value);
}

void Slider::SetFillRect(RectTransform* rect) {
    _fillRect = rect;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* rect) {
    _handleRect = rect;
    UpdateVisuals();
}

void Slider::Set(float value, bool notify) {
    if (value != value) return;  // NaN would poison every later comparison
    // Ordering the limits first lets the minimum be larger than the maximum.
    float v = Mathf::Clamp(value, Mathf::Min(_min, _max), Mathf::Max(_min, _max));
    if (_wholeNumbers) v = std::round(v);
    const bool changed = v != _value;
    _value = v;
    // Runs even when the value is unchanged, since the range may have moved: 5 in 0..10 sits at
    // 0.5, but at 0.25 once the maximum is 20. It precedes the event, so listeners find the
    // visuals up to date.
    UpdateVisuals();
    if (changed && notify) _onValueChanged.Invoke(_value);
}

void Slider::UpdateVisuals() {
    const float t = NormalizedValue();
    const bool reverse = _direction == Direction::RightToLeft || _direction == Direction::TopToBottom;
    const int axis = _direction == Direction::LeftToRight || _direction == Direction::RightToLeft ? 0 : 1;
    // At 0.25 the fill spans 0..0.25 of its parent, or 0.75..1 when reversed.
    if (RectTransform* fill = _fillRect.Get()) {
        Vector2 lo = Vector2::Zero(), hi = Vector2::One();
        if (reverse)
            (axis == 0 ? lo.x : lo.y) = 1.0f - t;
        else
            (axis == 0 ? hi.x : hi.y) = t;
        fill->SetAnchorMin(lo);
        fill->SetAnchorMax(hi);
    }
    if (RectTransform* handle = _handleRect.Get()) {
        Vector2 lo = Vector2::Zero(), hi = Vector2::One();
        // Both anchors meet at one point on the value axis and span the parent on the other.
        const float at = reverse ? 1.0f - t : t;
        (axis == 0 ? lo.x : lo.y) = at;
        (axis == 0 ? hi.x : hi.y) = at;
        handle->SetAnchorMin(lo);
        handle->SetAnchorMax(hi);
    }
}

void Slider::UpdateDrag(const PointerEventData& eventData) {
    RectTransform* rt = GetComponent<RectTransform>();
    if (!rt) return;
    Camera* cam = eventData.pointerPressRaycast.module ? eventData.pointerPressRaycast.module->EventCamera() : nullptr;
    Vector2 local;
    if (!RectTransformUtility::PointerToLocalPointInRectangle(*rt, eventData, cam, local)) return;
    const Rect r = rt->GetRect();
    const int axis = _direction == Direction::LeftToRight || _direction == Direction::RightToLeft ? 0 : 1;
    const float size = axis == 0 ? r.width : r.height;
    if (size <= 0.0f) return;
    // Pointers beyond the ends hold the end value. On a rectangle from x -100 with width 200,
    // local x -50 gives 50 / 200 = 0.25, or 0.75 from right to left.
    float t = Mathf::Clamp01(((axis == 0 ? local.x - r.x : local.y - r.y)) / size);
    if (_direction == Direction::RightToLeft || _direction == Direction::TopToBottom) t = 1.0f - t;
    SetNormalizedValue(t);
}

void Slider::OnPointerDown(PointerEventData& eventData) {
    // The base method makes the same check, but its early return would not stop UpdateDrag below.
    if (eventData.button != InputButton::Left || !IsInteractable()) return;
    Selectable::OnPointerDown(eventData);
    UpdateDrag(eventData);
}

void Slider::OnDrag(PointerEventData& eventData) {
    if (eventData.button == InputButton::Left && IsInteractable()) UpdateDrag(eventData);
}

// Without the threshold, even a tiny move changes the value.
void Slider::OnInitializePotentialDrag(PointerEventData& eventData) { eventData.useDragThreshold = false; }

}  // namespace engine
