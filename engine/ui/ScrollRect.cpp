/*
 * Moves a content rectangle behind a viewport in answer to drags, wheel input and normalized
 * positions. Drag and wheel handlers work out a target local position and hand it to
 * MoveContentTo, which shifts the content and fires the change event. Dragging also records a
 * speed, which OnLateFrame uses after release to coast, and there the edge rules are applied as
 * well. Bounds supplies the allowed range to all of these and is worked out afresh at each use, so
 * resized rectangles are picked up.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

RectTransform* ScrollRect::Content() const { return _content.Get(); }
void ScrollRect::SetContent(RectTransform* content) { _content = content; }
RectTransform* ScrollRect::Viewport() const {
    if (RectTransform* v = _viewport.Get()) return v;
    return GetComponent<RectTransform>();
}
void ScrollRect::SetViewport(RectTransform* viewport) { _viewport = viewport; }

// Needs both content and viewport, so callers check or rely on them. For a view spanning y
// -100..100 and content spanning y -1000..0, min.y is 100 - 0 = 100 (top shown) and max.y is -100
// + 1000 = 900 (bottom shown).
void ScrollRect::Bounds(Vector2& min, Vector2& max) const {
    const RectTransform* content = Content();
    const RectTransform* view = Viewport();
    const Rect c = content->GetRect();
    const Rect v = view->GetRect();
    // Content local position range that keeps the viewport covered; content smaller than the view sits at the
    // left or top edge.
    min.x = v.XMax() - c.XMax();
    max.x = v.XMin() - c.XMin();
    if (min.x > max.x) min.x = max.x;
    min.y = v.YMax() - c.YMax();
    max.y = v.YMin() - c.YMin();
    if (max.y < min.y) max.y = min.y;
}

Vector2 ScrollRect::NormalizedPosition() const {
    if (!Content() || !Viewport()) return Vector2::Zero();
    Vector2 min, max;
    Bounds(min, max);
    const Vector3 p = Content()->GetTransform()->LocalPosition();
    // The largest position shows the left or bottom end, hence the distance is counted down from
    // max. Content pulled past an edge gives values outside 0..1.
    const float x = max.x - min.x > 0.0f ? (max.x - p.x) / (max.x - min.x) : 0.0f;
    const float y = max.y - min.y > 0.0f ? (max.y - p.y) / (max.y - min.y) : 0.0f;
    return Vector2(x, y);
}

void ScrollRect::SetNormalizedPosition(Vector2 position) {
    if (!Content() || !Viewport()) return;
    Vector2 min, max;
    Bounds(min, max);
    const Vector3 p = Content()->GetTransform()->LocalPosition();
    Vector2 target(p.x, p.y);
    // NaN is not equal to itself, so a NaN axis keeps its place. With y range 100..900, 0.5 gives
    // 900 - 800 * 0.5 = 500.
    if (position.x == position.x) target.x = max.x - (max.x - min.x) * position.x;
    if (position.y == position.y) target.y = max.y - (max.y - min.y) * position.y;
    MoveContentTo(target, false);
}

void ScrollRect::MoveContentTo(Vector2 local, bool clamp) {
    RectTransform* content = Content();
    if (clamp && _movementType != MovementType::Unrestricted) {
        Vector2 min, max;
        Bounds(min, max);
        local.x = Mathf::Clamp(local.x, min.x, max.x);
        local.y = Mathf::Clamp(local.y, min.y, max.y);
    }
    const Vector3 p = content->GetTransform()->LocalPosition();
    Vector2 shift(_horizontal ? local.x - p.x : 0.0f, _vertical ? local.y - p.y : 0.0f);
    if (!clamp) shift = Vector2(local.x - p.x, local.y - p.y);
    // No shift means no event, so listeners hear only of real moves.
    if (shift.SqrMagnitude() == 0.0f) return;
    // The target is a local position but the layout is driven by the anchored one, so only the
    // difference is carried over.
    content->SetAnchoredPosition(content->AnchoredPosition() + shift);
    _onValueChanged.Invoke(NormalizedPosition());
}

Vector2 ScrollRect::CanvasDelta(Vector2 screenDelta) const {
    const Vector3 s = Viewport()->GetTransform()->LossyScale();
    // At a scale of 2, a 30 pixel move is 15 viewport units; a zero scale yields no move instead
    // of a division by zero.
    return Vector2(s.x != 0.0f ? screenDelta.x / s.x : 0.0f, s.y != 0.0f ? screenDelta.y / s.y : 0.0f);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& eventData) {
    if (eventData.button == InputButton::Left) _velocity = Vector2::Zero();
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    if (eventData.button != InputButton::Left || !IsActiveAndEnabled() || !Content()) return;
    _dragging = true;
    _velocity = Vector2::Zero();
    // Starting again during a drag only takes a new anchor; the content does not move.
    _rayAnchored = eventData.worldRay &&
                   RectTransformUtility::PointerToLocalPointInRectangle(*Viewport(), eventData, nullptr, _rayAnchor);
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    if (!_dragging || !Content() || eventData.button != InputButton::Left) return;
    const Vector3 p = Content()->GetTransform()->LocalPosition();
    Vector2 d = CanvasDelta(eventData.delta);
    if (eventData.worldRay) {
        // A headset pointer stays at the centre of its own view: the drag is the move of its point on the viewport.
        Vector2 now;
        if (!RectTransformUtility::PointerToLocalPointInRectangle(*Viewport(), eventData, nullptr, now)) return;
        // If the begin had no hit on the plane, the first hit only sets the anchor, which avoids a
        // jump.
        d = _rayAnchored ? now - _rayAnchor : Vector2::Zero();
        _rayAnchor = now;
        _rayAnchored = true;
    }
    MoveContentTo(Vector2(p.x + d.x, p.y + d.y), _movementType == MovementType::Clamped);
    const float dt = Time::UnscaledDeltaTime();
    // OnLateFrame leaves the speed alone during a drag, so coasting starts with that of the last
    // drag event.
    if (dt > 0.0f) _velocity = Vector2(_horizontal ? d.x / dt : 0.0f, _vertical ? d.y / dt : 0.0f);
}

void ScrollRect::OnEndDrag(PointerEventData& eventData) {
    if (eventData.button != InputButton::Left) return;
    _dragging = false;
    _rayAnchored = false;
}

void ScrollRect::OnScroll(PointerEventData& eventData) {
    if (!IsActiveAndEnabled() || !Content()) return;
    Vector2 d = eventData.scrollDelta;
    d.y *= -1.0f;  // wheel up shows what is above: the content moves down
    // With a single scroll axis, the stronger wheel direction drives it, whichever way the wheel
    // turned.
    if (_vertical && !_horizontal && std::fabs(d.x) > std::fabs(d.y)) d.y = d.x;
    if (_horizontal && !_vertical && std::fabs(d.y) > std::fabs(d.x)) d.x = d.y;
    const Vector3 p = Content()->GetTransform()->LocalPosition();
    // Elastic content is clamped here too: the wheel cannot pull it past an edge.
    MoveContentTo(Vector2(p.x + d.x * _scrollSensitivity, p.y + d.y * _scrollSensitivity),
                  _movementType != MovementType::Unrestricted);
}

void ScrollRect::OnLateFrame() {
    if (_dragging || !Content() || !Viewport()) return;
    const float dt = Time::UnscaledDeltaTime();
    const Vector3 p = Content()->GetTransform()->LocalPosition();
    Vector2 target(p.x, p.y);
    if (_inertia && _velocity.SqrMagnitude() > 1.0f) {
        target += _velocity * dt;
        // The power of dt makes the decay independent of frame rate: at 0.135, a speed of 100
        // falls to 13.5 after one second. Clamping the rate to 1 keeps content from speeding up.
        _velocity = _velocity * std::pow(Mathf::Clamp01(_decelerationRate), dt);
    } else {
        _velocity = Vector2::Zero();
    }
    Vector2 min, max;
    Bounds(min, max);
    // Checked even at rest, so content left outside by a resize is brought back.
    if (_movementType != MovementType::Unrestricted) {
        // Elastic content springs back to the edge after release; clamped never leaves it.
        const Vector2 clamped(Mathf::Clamp(target.x, min.x, max.x), Mathf::Clamp(target.y, min.y, max.y));
        if (!(clamped == target)) {
            if (_movementType == MovementType::Elastic) {
                // Closes the same share of the gap per unit of time at any frame rate, about 15%
                // in a frame of 1/60 s.
                const float k = 1.0f - std::exp(-10.0f * dt);
                target = target + (clamped - target) * k;
                // The exponential pull alone would only creep towards the edge; within 0.1 units
                // it snaps.
                if ((clamped - target).SqrMagnitude() < 0.01f) target = clamped;
            } else {
                target = clamped;
            }
            _velocity = Vector2::Zero();
        }
    }
    // Not clamped again, because an elastic target may still be beyond the edge on its way back.
    if (!(target == Vector2(p.x, p.y))) MoveContentTo(target, false);
}

}  // namespace engine
