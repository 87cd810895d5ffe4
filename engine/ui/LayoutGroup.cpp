/*
 * Arranges the active child rectangles of an object in a row, a column or a grid. Both SetLayout
 * versions gather the children, measure the block they form, ask AlignOffset where that block
 * starts and hand every child to Place. Positions run from the parent's top-left corner with y
 * down until Place turns them into anchored positions, where y goes up. No sizes are cached here,
 * so a width or height that a row or column wrote in one pass is read back as the child's own size
 * in the next.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

namespace engine {

std::vector<RectTransform*> LayoutGroup::Children() const {
    std::vector<RectTransform*> out;
    Transform* t = GetTransform();
    for (int i = 0; i < t->ChildCount(); ++i) {
        GameObject* child = t->GetChild(i)->GetGameObject();
        if (!child->ActiveSelf()) continue;
        if (auto* rt = child->GetComponent<RectTransform>()) out.push_back(rt);
    }
    return out;
}

void LayoutGroup::Place(RectTransform& child, float x, float y, Vector2 size) const {
    // Both anchors sit on the parent's top-left corner, so their span is zero and the size delta
    // becomes the child's whole size.
    child.SetAnchorMin(Vector2(0.0f, 1.0f));
    child.SetAnchorMax(Vector2(0.0f, 1.0f));
    child.SetSizeDelta(size);
    const Vector2 pivot = child.Pivot();
    // An anchored position locates the pivot, not the corner, so the pivot's share of the size is
    // added and y is negated. A 50 by 20 child with a centred pivot placed at (10, 5) gets (35,
    // -15).
    child.SetAnchoredPosition(Vector2(x + size.x * pivot.x, -y - size.y * (1.0f - pivot.y)));
}

float LayoutGroup::AlignOffset(int axis, float blockSize) const {
    const RectTransform* rt = GetComponent<RectTransform>();
    const Rect r = rt ? rt->GetRect() : Rect();
    const float area = axis == 0 ? r.width - _padding.left - _padding.right : r.height - _padding.top - _padding.bottom;
    const int a = static_cast<int>(_alignment);
    // Relies on the anchors being numbered in rows of three: value 4 gives 1 on both axes, value 2
    // gives end on x and start on y.
    const int step = axis == 0 ? a % 3 : a / 3;  // 0 start, 1 middle, 2 end
    const float free = area - blockSize;
    // With 280 units of area, a block of 110 and left padding 10, the middle step gives 10 + 170 *
    // 0.5 = 95. A block larger than the area makes free negative, so a centred block overhangs
    // both sides equally.
    return (axis == 0 ? _padding.left : _padding.top) + free * 0.5f * static_cast<float>(step);
}

void HorizontalOrVerticalLayoutGroup::SetLayout() {
    const RectTransform* self = GetComponent<RectTransform>();
    if (!self) return;
    const auto children = Children();
    if (children.empty()) return;
    const Rect r = self->GetRect();
    const RectOffset pad = Padding();
    const Vector2 area(r.width - pad.left - pad.right, r.height - pad.top - pad.bottom);
    const int main = _vertical ? 1 : 0;
    const bool controlMain = _vertical ? _controlHeight : _controlWidth;
    const bool controlCross = _vertical ? _controlWidth : _controlHeight;
    const bool expandMain = _vertical ? _expandHeight : _expandWidth;
    const float n = static_cast<float>(children.size());
    const float mainArea = main == 0 ? area.x : area.y;
    // There is one gap fewer than there are children: 280 units, two children and a gap of 10
    // leave 135 each. Gaps wider than the area give zero, not a negative size.
    const float shared = std::max(0.0f, (mainArea - _spacing * (n - 1.0f)) / n);
    std::vector<Vector2> sizes;
    float block = 0.0f;
    for (RectTransform* c : children) {
        Vector2 s = c->GetRect().Size();
        // Expanding needs control of the same axis; without it the children keep their own main
        // size.
        if (controlMain && expandMain) (main == 0 ? s.x : s.y) = shared;
        if (controlCross) (main == 0 ? s.y : s.x) = main == 0 ? area.y : area.x;
        sizes.push_back(s);
        block += main == 0 ? s.x : s.y;
    }
    block += _spacing * (n - 1.0f);
    // The start depends on the total length, which is why all sizes are collected before the first
    // child is placed.
    float cursor = AlignOffset(main, block);
    for (std::size_t i = 0; i < children.size(); ++i) {
        const Vector2 s = sizes[i];
        // Cross alignment is worked out per child, so children of different thickness are each
        // aligned on their own.
        const float cross = AlignOffset(1 - main, main == 0 ? s.y : s.x);
        if (main == 0)
            Place(*children[i], cursor, cross, s);
        else
            Place(*children[i], cross, cursor, s);
        cursor += (main == 0 ? s.x : s.y) + _spacing;
    }
}

void GridLayoutGroup::SetLayout() {
    const RectTransform* self = GetComponent<RectTransform>();
    if (!self) return;
    const auto children = Children();
    if (children.empty()) return;
    const Rect r = self->GetRect();
    const RectOffset pad = Padding();
    const int n = static_cast<int>(children.size());
    int columns = 1;
    if (_constraint == Constraint::FixedColumnCount) {
        columns = _count;
    } else if (_constraint == Constraint::FixedRowCount) {
        // Rounds up so that no child is left over: 5 children in 2 rows need 3 columns.
        columns = (n + _count - 1) / _count;
    } else {
        // The last column has no gap after it, so one gap is added before dividing. Width 250 with
        // cells of 100 and gaps of 10 gives 260 / 110, so two columns; the small term keeps an
        // exact fit from being rounded down.
        const float width = r.width - pad.left - pad.right + _spacing.x;
        const float step = _cellSize.x + _spacing.x;
        columns = step > 0.0f ? std::max(1, static_cast<int>(std::floor(width / step + 1e-4f))) : 1;
    }
    // The early return ensures n is at least 1, which keeps the clamp's bounds in order. Capping
    // at n also stops empty columns from widening the block that gets aligned.
    columns = std::clamp(columns, 1, n);
    const int rows = (n + columns - 1) / columns;
    const float blockW = static_cast<float>(columns) * _cellSize.x + static_cast<float>(columns - 1) * _spacing.x;
    const float blockH = static_cast<float>(rows) * _cellSize.y + static_cast<float>(rows - 1) * _spacing.y;
    const float x0 = AlignOffset(0, blockW), y0 = AlignOffset(1, blockH);
    for (int i = 0; i < n; ++i) {
        const int col = i % columns, row = i / columns;
        Place(*children[static_cast<std::size_t>(i)], x0 + static_cast<float>(col) * (_cellSize.x + _spacing.x),
              y0 + static_cast<float>(row) * (_cellSize.y + _spacing.y), _cellSize);
    }
}

}  // namespace engine
