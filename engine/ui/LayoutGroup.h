#pragma once

#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Text.h"

namespace engine {

template <class T>
struct RecordFields;

class RectTransform;

/// Inner margins, units.
struct RectOffset {
    float left = 0.0f;    ///< units
    float right = 0.0f;   ///< units
    float top = 0.0f;     ///< units
    float bottom = 0.0f;  ///< units
};

/// Places the active child elements of its object; re-placed every late frame and on demand.
class LayoutGroup : public MonoBehaviour {
public:
    /// Margins.
    RectOffset Padding() const { return _padding; }
    /// Sets the margins.
    void SetPadding(RectOffset padding) { _padding = padding; }
    /// Where the block of children sits when smaller than the rectangle.
    TextAnchor ChildAlignment() const { return _alignment; }
    /// Sets the alignment.
    void SetChildAlignment(TextAnchor anchor) { _alignment = anchor; }
    /// Places the children now.
    virtual void SetLayout() = 0;

    void OnEnabled() override { SetLayout(); }
    void OnLateFrame() override { SetLayout(); }

protected:
    LayoutGroup() = default;
    /// Active children with a RectTransform, in sibling order.
    std::vector<RectTransform*> Children() const;
    /// Puts child's top-left corner at (x, y) from the parent's top-left (y down), with size.
    void Place(RectTransform& child, float x, float y, Vector2 size) const;
    /// Offset of a block of size inside the padded area along an axis (0 x, 1 y) by the alignment.
    float AlignOffset(int axis, float blockSize) const;

private:
    template <class>
    friend struct RecordFields;  // serialized fields are listed in UiComponents.cpp
    RectOffset _padding;
    TextAnchor _alignment = TextAnchor::UpperLeft;
};

/// Children in a row (horizontal) or a column (vertical).
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    /// Gap between children, units.
    float Spacing() const { return _spacing; }
    /// Sets the gap.
    void SetSpacing(float units) { _spacing = units; }
    /// Whether the group sets the children's width / height.
    void SetChildControlSize(bool width, bool height) {
        _controlWidth = width;
        _controlHeight = height;
    }
    /// Whether controlled children share out all free space.
    void SetChildForceExpand(bool width, bool height) {
        _expandWidth = width;
        _expandHeight = height;
    }
    void SetLayout() override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : _vertical(vertical) {}

private:
    template <class>
    friend struct RecordFields;  // serialized fields are listed in UiComponents.cpp
    bool _vertical;
    float _spacing = 0.0f;
    bool _controlWidth = false;
    bool _controlHeight = false;
    bool _expandWidth = true;
    bool _expandHeight = true;
};

/// Children side by side, left to right.
class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

/// Children stacked, top to bottom.
class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

/// Children in cells of one size, filled row by row from the top-left.
class GridLayoutGroup : public LayoutGroup {
public:
    /// How the column count is chosen.
    enum class Constraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };
    /// Cell size, units.
    Vector2 CellSize() const { return _cellSize; }
    /// Sets the cell size.
    void SetCellSize(Vector2 size) { _cellSize = size; }
    /// Gaps between cells, units.
    Vector2 Spacing() const { return _spacing; }
    /// Sets the gaps.
    void SetSpacing(Vector2 spacing) { _spacing = spacing; }
    /// Sets the constraint and its count (at least 1).
    void SetConstraint(Constraint constraint, int count = 2) {
        _constraint = constraint;
        _count = count < 1 ? 1 : count;
    }
    void SetLayout() override;

private:
    template <class>
    friend struct RecordFields;  // serialized fields are listed in UiComponents.cpp
    Vector2 _cellSize{100.0f, 100.0f};
    Vector2 _spacing;
    Constraint _constraint = Constraint::Flexible;
    int _count = 2;
};

}  // namespace engine
