#pragma once

#include "engine/core/MonoBehaviour.h"
#include "engine/events/SerializedEvent.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

template <class T>
struct RecordFields;

class RectTransform;

/// A viewport the content is dragged or scrolled in. The content's pivot should be at its top-left for vertical
/// lists; normalized position (0, 0) is bottom-left, (0, 1) top.
class ScrollRect : public MonoBehaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    /// What happens at the edges. Elastic content is pulled back to the edge once released.
    enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };

    ScrollRect() = default;
    /// The moving content.
    RectTransform* Content() const;
    /// Sets the content.
    void SetContent(RectTransform* content);
    /// The visible window (null: this object's rectangle).
    RectTransform* Viewport() const;
    /// Sets the viewport.
    void SetViewport(RectTransform* viewport);
    /// Scrolls sideways.
    bool Horizontal() const { return _horizontal; }
    /// Sets horizontal.
    void SetHorizontal(bool value) { _horizontal = value; }
    /// Scrolls up and down.
    bool Vertical() const { return _vertical; }
    /// Sets vertical.
    void SetVertical(bool value) { _vertical = value; }
    /// Edge behaviour.
    MovementType GetMovementType() const { return _movementType; }
    /// Sets the edge behaviour.
    void SetMovementType(MovementType type) { _movementType = type; }
    /// Keeps moving after release.
    bool Inertia() const { return _inertia; }
    /// Sets inertia.
    void SetInertia(bool value) { _inertia = value; }
    /// Share of the speed kept per second, 0..1.
    float DecelerationRate() const { return _decelerationRate; }
    /// Sets the deceleration rate.
    void SetDecelerationRate(float rate) { _decelerationRate = rate; }
    /// Units per wheel notch.
    float ScrollSensitivity() const { return _scrollSensitivity; }
    /// Sets the sensitivity.
    void SetScrollSensitivity(float units) { _scrollSensitivity = units; }
    /// Speed, units per second.
    Vector2 Velocity() const { return _velocity; }
    /// Sets the speed.
    void SetVelocity(Vector2 v) { _velocity = v; }
    /// Stops inertia.
    void StopMovement() { _velocity = Vector2::Zero(); }

    /// Scroll position, 0..1 on each axis (0 where content fits).
    Vector2 NormalizedPosition() const;
    /// Sets the scroll position.
    void SetNormalizedPosition(Vector2 position);
    /// Horizontal scroll position.
    float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
    /// Sets the horizontal position.
    void SetHorizontalNormalizedPosition(float x) { SetNormalizedPosition({x, NormalizedPosition().y}); }
    /// Vertical scroll position.
    float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
    /// Sets the vertical position.
    void SetVerticalNormalizedPosition(float y) { SetNormalizedPosition({NormalizedPosition().x, y}); }
    /// Fired with the normalized position whenever the content moves.
    SerializedEvent<Vector2>& OnValueChanged() { return _onValueChanged; }

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void OnScroll(PointerEventData& eventData) override;
    void OnLateFrame() override;

private:
    template <class>
    friend struct RecordFields;  // serialized fields are listed in UiComponents.cpp
    // Content's pivot offset range so its bounds cover the viewport: min..max per axis, in viewport units.
    void Bounds(Vector2& min, Vector2& max) const;
    void MoveContentTo(Vector2 anchored, bool clamp);
    Vector2 CanvasDelta(Vector2 screenDelta) const;
    Ref<RectTransform> _content;
    Ref<RectTransform> _viewport;
    bool _horizontal = true;
    bool _vertical = true;
    MovementType _movementType = MovementType::Elastic;
    bool _inertia = true;
    float _decelerationRate = 0.135f;
    float _scrollSensitivity = 1.0f;
    Vector2 _velocity;
    bool _dragging = false;
    Vector2 _prevPosition;
    bool _rayAnchored = false;  // a ray pointer's drag follows its point on the viewport, not screen deltas
    Vector2 _rayAnchor;
    SerializedEvent<Vector2> _onValueChanged;
};

}  // namespace engine
