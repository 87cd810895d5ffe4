/*
 * Checks scrolling of a tall list in a smaller view: normalized positions, dragging with a mouse,
 * the wheel, elastic return and dragging with a world ray. The fixture builds a vertical, clamped
 * list without inertia, and each test reads the result from the content's anchored y, which is 0
 * at the top and 1000 - 200 = 800 at the bottom. Most input goes through simulated devices and
 * frames, while the ray test calls the drag handlers directly.
 */
#include "engine/ui/ScrollRect.h"

#include "testing/UiTestFixture.h"

namespace engine {
namespace {

// A 200x200 view over a 200x1000 list, content pivot at its top.
class ScrollRectTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        Canvas* canvas = MakeCanvas(0);
        view = Element(canvas->GetTransform(), "view", {400, 300}, {200, 200});
        scroll = view->GetGameObject()->AddComponent<ScrollRect>();
        GameObject* go = GameObject::Create("content", view->GetTransform());
        content = EnsureRectTransform(*go);
        // Both y anchors sit on the view's top edge and the x anchors span its width, so the size
        // delta gives the view's own width and a height of 1000.
        content->SetAnchorMin({0, 1});
        content->SetAnchorMax({1, 1});
        content->SetPivot({0.5f, 1});
        content->SetSizeDelta({0, 1000});
        content->SetAnchoredPosition({0, 0});
        scroll->SetContent(content);
        scroll->SetHorizontal(false);
        scroll->SetMovementType(ScrollRect::MovementType::Clamped);
        // With no coasting, the content stays where a drag leaves it and exact positions can be
        // compared.
        scroll->SetInertia(false);
    }
    Image* view = nullptr;
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
};

TEST_F(ScrollRectTest, NormalizedPositionMapsTopAndBottom) {
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1.0f) << "top shown";
    std::vector<Vector2> seen;
    scroll->OnValueChanged().AddListener([&](Vector2 v) { seen.push_back(v); });
    scroll->SetVerticalNormalizedPosition(0.0f);
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 800.0f);
    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 400.0f);
    // One event for each of the two moves.
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_FLOAT_EQ(scroll->HorizontalNormalizedPosition(), 0.0f) << "content as wide as the view";
}

TEST_F(ScrollRectTest, DragMovesContentClampedAndBlocksTheClickBelow) {
    // The button lies inside the content, so one press could become either its click or a drag of
    // the list.
    Button* item = Element<Button>(content->GetTransform(), "item", {100, -50}, {200, 100});
    item->GetGameObject()->AddComponent<Image>();
    int clicks = 0;
    item->OnClick().AddListener([&] { ++clicks; });
    Press({400, 350});
    MoveTo({400, 380});
    MoveTo({400, 450});
    Release();
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 100.0f - 0.0f) << "moved with the finger beyond the threshold";
    EXPECT_EQ(clicks, 0) << "a drag is no click";
    Press({400, 300});
    // Asks for 100 - 200 = -100, which clamping turns into 0.
    MoveTo({400, 100});
    Release();
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 0.0f) << "clamped at the top";
    InputTestDevice::MoveMouse({400, 300});
    // The wheel's y is negated and multiplied by the default sensitivity of 1, so -3 moves the
    // content up by 3.
    InputTestDevice::Scroll({0, -3});
    Frame();
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 3.0f);
}

TEST_F(ScrollRectTest, ElasticSpringsBackAfterRelease) {
    scroll->SetMovementType(ScrollRect::MovementType::Elastic);
    // Normalized positions are set without clamping: 1.2 puts the content at 800 * (1 - 1.2) =
    // -160, beyond the top.
    scroll->SetVerticalNormalizedPosition(1.2f);
    EXPECT_LT(content->AnchoredPosition().y, 0.0f);
    for (int i = 0; i < 120; ++i) Frame();
    // Exact equality relies on the final snap in OnLateFrame.
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 0.0f);
}

TEST_F(ScrollRectTest, RayPointerDragFollowsItsPointOnAWorldSpaceView) {
    // A headset pointer keeps its screen position: only its ray moves. Begin-drag may come again every frame.
    Transform* canvas = view->GetTransform()->Parent();
    canvas->GetComponent<Canvas>()->SetRenderMode(RenderMode::WorldSpace);
    canvas->SetPosition({0, 1, 2});
    canvas->SetLocalScale({0.01f, 0.01f, 0.01f});
    // Read after the canvas is placed and scaled, so that the rays aim at the view's final
    // position.
    const Vector3 at = view->GetTransform()->Position();
    PointerEventData data;
    auto aim = [&](float up) { data.worldRay = Ray(at + Vector3(0, up, -1), Vector3(0, 0, 1)); };
    aim(0.0f);
    scroll->OnBeginDrag(data);
    aim(0.5f);
    scroll->OnDrag(data);
    EXPECT_NEAR(content->AnchoredPosition().y, 50.0f, 1e-3f) << "half a metre is 50 canvas units";
    // Takes a new anchor at local y 50; the next ray hits at 100, so the drag adds only 50.
    scroll->OnBeginDrag(data);
    aim(1.0f);
    scroll->OnDrag(data);
    EXPECT_NEAR(content->AnchoredPosition().y, 100.0f, 1e-3f) << "a repeated begin keeps the content where it is";
    scroll->OnEndDrag(data);
    data.worldRay = Ray(at + Vector3(0, 0, -1), Vector3(0, 1, 0));  // along the plane: no point on it
    scroll->OnBeginDrag(data);
    scroll->OnDrag(data);
    // Neither call finds a point on the plane, so OnDrag returns before moving anything.
    EXPECT_NEAR(content->AnchoredPosition().y, 100.0f, 1e-3f);
}

}  // namespace
}  // namespace engine
