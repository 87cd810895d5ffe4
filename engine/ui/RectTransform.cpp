/*
 * Works out a UI rectangle from its anchors, pivot and size delta, and writes the matching
 * position to the Transform. The value setters store their value and call Apply, which places this
 * element and then walks down through its child elements. GetRect goes the other way, up through
 * the parents on every call, with nothing cached. Sizes are therefore current at once, while
 * positions are current only after Apply has run.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

void RectTransform::SetAnchorMin(Vector2 value) {
    _anchorMin = value;
    Apply();
}
void RectTransform::SetAnchorMax(Vector2 value) {
    _anchorMax = value;
    Apply();
}
void RectTransform::SetPivot(Vector2 value) {
    _pivot = value;
    Apply();
}
void RectTransform::SetAnchoredPosition(Vector2 value) {
    _anchoredPosition = value;
    Apply();
}
void RectTransform::SetSizeDelta(Vector2 value) {
    _sizeDelta = value;
    Apply();
}
void RectTransform::SetRootSize(Vector2 size) {
    _hasRootSize = true;
    _rootSize = size;
    Apply();
}

void RectTransform::ClearRootSize() {
    // Without a root size nothing would change, so the walk over the children is skipped.
    if (!_hasRootSize) return;
    _hasRootSize = false;
    Apply();
}

RectTransform* RectTransform::ParentRect() const {
    Transform* parent = GetTransform() ? GetTransform()->Parent() : nullptr;
    // Looks only at the direct parent: a plain object in between cuts the chain and makes this
    // element a root.
    return parent ? parent->GetGameObject()->GetComponent<RectTransform>() : nullptr;
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    if (axis != 0 && axis != 1) return;
    const RectTransform* parent = ParentRect();
    const float parentSize = parent ? (axis == 0 ? parent->GetRect().width : parent->GetRect().height) : 0.0f;
    // The anchors already supply this much of the size, and the delta makes up the rest. Anchors 0
    // to 1 in a parent 300 wide with a wanted size of 250 give a delta of -50. A root has no span,
    // so its delta is the size itself.
    const float span = (axis == 0 ? _anchorMax.x - _anchorMin.x : _anchorMax.y - _anchorMin.y) * parentSize;
    (axis == 0 ? _sizeDelta.x : _sizeDelta.y) = size - span;
    Apply();
}

Rect RectTransform::GetRect() const {
    Vector2 size = _sizeDelta;
    if (const RectTransform* parent = ParentRect()) {
        const Rect p = parent->GetRect();
        size.x += p.width * (_anchorMax.x - _anchorMin.x);
        size.y += p.height * (_anchorMax.y - _anchorMin.y);
    } else if (_hasRootSize) {
        // Replaces the size delta altogether, and counts only while there is no parent element.
        size = _rootSize;
    }
    // The origin is the pivot, so a centred pivot and a width of 200 give an x range of -100 to
    // 100.
    return Rect(-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y);
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
    const Rect r = GetRect();
    return {Vector3(r.x, r.y, 0), Vector3(r.x, r.y + r.height, 0), Vector3(r.x + r.width, r.y + r.height, 0),
            Vector3(r.x + r.width, r.y, 0)};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    auto corners = GetLocalCorners();
    for (auto& c : corners) c = GetTransform()->TransformPoint(c);
    return corners;
}

bool RectTransform::ContainsWorldPoint(Vector3 worldPoint) const {
    // A rectangle scaled to nothing (the first frame of a pop-in) covers no point: its world-to-local matrix has no
    // inverse and would map every point onto the pivot, so it would take every tap on the screen.
    const Vector3 scale = GetTransform()->LossyScale();
    if (scale.x == 0.0f || scale.y == 0.0f) return false;
    const Vector3 local = GetTransform()->InverseTransformPoint(worldPoint);
    const Rect r = GetRect();
    // Inclusive edges: a pointer on the border of a full-screen panel still hits it.
    return local.x >= r.XMin() && local.x <= r.XMax() && local.y >= r.YMin() && local.y <= r.YMax();
}

void RectTransform::Apply() {
    Transform* t = GetTransform();
    if (!t) return;
    if (const RectTransform* parent = ParentRect()) {
        const Rect p = parent->GetRect();
        // The reference point lies between the anchors in proportion to the pivot. Anchors 0 to 1
        // on x with pivot 0.25 give 0.25; in a parent 400 wide that starts at -200, this is x =
        // -100.
        const Vector2 anchorAtPivot(_anchorMin.x + (_anchorMax.x - _anchorMin.x) * _pivot.x,
                                    _anchorMin.y + (_anchorMax.y - _anchorMin.y) * _pivot.y);
        // Depth is not part of the layout, so the current z is carried over.
        const Vector3 local = t->LocalPosition();
        t->SetLocalPosition(Vector3(p.x + p.width * anchorAtPivot.x + _anchoredPosition.x,
                                    p.y + p.height * anchorAtPivot.y + _anchoredPosition.y, local.z));
    }
    // Runs for roots too: their own transform is left alone, but their size decides where the
    // children go. Each child calls Apply in turn, so one setter call re-places the whole chain of
    // elements below it.
    for (int i = 0; i < t->ChildCount(); ++i)
        if (auto* child = t->GetChild(i)->GetGameObject()->GetComponent<RectTransform>()) child->Apply();
}

RectTransform* EnsureRectTransform(GameObject& object) {
    if (auto* rt = object.GetComponent<RectTransform>()) return rt;
    return object.AddComponent<RectTransform>();
}

}  // namespace engine
