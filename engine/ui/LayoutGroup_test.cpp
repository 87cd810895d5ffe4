/*
 * Checks row and grid placement through the world corners of the children, where index 1 is the
 * top-left corner. World y goes up, so a larger layout offset gives a smaller expected y.
 */
#include "engine/ui/LayoutGroup.h"

#include "testing/UiTestFixture.h"

namespace engine {
namespace {

TEST_F(UiTest, LayoutGroupsPlaceChildren) {
    Canvas* canvas = MakeCanvas(0);
    Image* box = Element(canvas->GetTransform(), "box", {400, 300}, {300, 100});
    auto* row = box->GetGameObject()->AddComponent<HorizontalLayoutGroup>();
    row->SetPadding({10, 10, 5, 5});
    row->SetSpacing(10);
    std::vector<RectTransform*> items;
    for (int i = 0; i < 3; ++i)
        items.push_back(Element(box->GetTransform(), "i", {0, 0}, {50, 20})->GetRectTransform());
    items[1]->GetGameObject()->SetActive(false);
    row->SetLayout();
    // Left edge of the box is at x 250, top at y 350.
    EXPECT_FLOAT_EQ(items[0]->GetWorldCorners()[1].x, 260.0f);
    EXPECT_FLOAT_EQ(items[0]->GetWorldCorners()[1].y, 345.0f);
    // 250 + 10 padding + 50 for the first child + 10 gap; the hidden middle child adds neither
    // width nor gap.
    EXPECT_FLOAT_EQ(items[2]->GetWorldCorners()[1].x, 320.0f) << "inactive children take no place";

    row->SetChildControlSize(true, true);
    row->SetLayout();
    // The padded area is 280 by 90. Less one gap, its width is split in two, and each child takes
    // the full height.
    EXPECT_FLOAT_EQ(items[0]->GetRect().width, 135.0f);
    EXPECT_FLOAT_EQ(items[2]->GetRect().height, 90.0f);
    row->SetChildControlSize(false, false);
    // Turning control off does not bring back earlier sizes, so they are set again by hand.
    items[0]->SetSizeDelta({50, 20});
    items[2]->SetSizeDelta({50, 20});
    row->SetChildAlignment(TextAnchor::MiddleCenter);
    row->SetLayout();
    // The block is 110 wide in 280, so it starts at 10 + 85 = 95 from the left edge at 250.
    // Vertically, 5 + 35 = 40 below 350 gives 310.
    EXPECT_FLOAT_EQ(items[0]->GetWorldCorners()[1].x, 345.0f);
    EXPECT_FLOAT_EQ(items[0]->GetWorldCorners()[1].y, 310.0f);
}

TEST_F(UiTest, GridFillsRowsByWidthOrFixedCount) {
    Canvas* canvas = MakeCanvas(0);
    Image* box = Element(canvas->GetTransform(), "box", {400, 300}, {250, 300});
    auto* grid = box->GetGameObject()->AddComponent<GridLayoutGroup>();
    grid->SetCellSize({100, 50});
    grid->SetSpacing({10, 5});
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 5; ++i) cells.push_back(Element(box->GetTransform(), "c", {0, 0}, {1, 1})->GetRectTransform());
    grid->SetLayout();
    // The box starts at x 275, and one cell plus one gap is 110.
    EXPECT_FLOAT_EQ(cells[1]->GetWorldCorners()[1].x, 385.0f);  // two columns fit in 250
    // The third cell opens the second row, 55 below the top at 450.
    EXPECT_FLOAT_EQ(cells[2]->GetWorldCorners()[1].y, 395.0f);
    grid->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount, 1);
    grid->SetLayout();
    EXPECT_FLOAT_EQ(cells[4]->GetWorldCorners()[1].y, 450.0f - 4 * 55.0f);
}

}  // namespace
}  // namespace engine
