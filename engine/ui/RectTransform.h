#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

template <class T>
struct RecordFields;

/// The rectangle of a UI element inside its parent's rectangle. It places its object's Transform (local x and y,
/// in the parent's units) whenever a value changes, and re-places its child elements too.
class RectTransform : public Component {
public:
    RectTransform() = default;

    /// Lower-left anchor in 0..1 of the parent rectangle.
    Vector2 AnchorMin() const { return _anchorMin; }
    /// Sets the lower-left anchor.
    void SetAnchorMin(Vector2 value);
    /// Upper-right anchor in 0..1 of the parent rectangle.
    Vector2 AnchorMax() const { return _anchorMax; }
    /// Sets the upper-right anchor.
    void SetAnchorMax(Vector2 value);
    /// Point the element turns and scales about, 0..1 of its own rectangle.
    Vector2 Pivot() const { return _pivot; }
    /// Sets the pivot (the rectangle stays; the transform moves).
    void SetPivot(Vector2 value);
    /// Offset of the pivot from the anchor reference point, parent units.
    Vector2 AnchoredPosition() const { return _anchoredPosition; }
    /// Sets the anchored position.
    void SetAnchoredPosition(Vector2 value);
    /// Size beyond the anchors' span, units.
    Vector2 SizeDelta() const { return _sizeDelta; }
    /// Sets the size delta.
    void SetSizeDelta(Vector2 value);
    /// Sets the size along one axis (0 x, 1 y), whatever the anchors.
    void SetSizeWithCurrentAnchors(int axis, float size);

    /// The rectangle in local units, relative to the pivot.
    Rect GetRect() const;
    /// Corners in world space: bottom-left, top-left, top-right, bottom-right.
    std::array<Vector3, 4> GetWorldCorners() const;
    /// Corners in local space, same order.
    std::array<Vector3, 4> GetLocalCorners() const;
    /// True when a world point projected onto the element's plane lies inside its rectangle.
    bool ContainsWorldPoint(Vector3 worldPoint) const;

    /// The parent element's RectTransform, or nullptr for a root.
    RectTransform* ParentRect() const;
    /// Re-places the transform from the values and then every child element (canvases and layouts call it).
    void Apply();

    /// Rectangle size the parent gives when there is no parent element (canvases set it).
    void SetRootSize(Vector2 size);
    /// Goes back to sizing by the size delta (a world-space canvas root).
    void ClearRootSize();

private:
    template <class>
    friend struct RecordFields;  // serialized fields are listed in UiComponents.cpp
    Vector2 _anchorMin{0.5f, 0.5f};
    Vector2 _anchorMax{0.5f, 0.5f};
    Vector2 _pivot{0.5f, 0.5f};
    Vector2 _anchoredPosition;
    Vector2 _sizeDelta{100.0f, 100.0f};
    bool _hasRootSize = false;
    Vector2 _rootSize;
};

/// The RectTransform of object, added when missing.
RectTransform* EnsureRectTransform(GameObject& object);

}  // namespace engine
