/*
 * Drives layout, hit testing and pointer input on an 800 x 600 canvas with a simulated mouse and
 * touch device, and checks what buttons, sliders, toggles and plain handlers see. Elements are
 * placed by their centre, measured from the parent's lower left corner, followed by their size.
 * Press, MoveTo and Release act without a further Frame call, whereas input queued on
 * InputTestDevice waits for the next Frame. Two small components take the place of user scripts:
 * one records its calls, the other throws.
 */
#include "engine/ui/EventSystem.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "testing/UiTestFixture.h"

#include "engine/core/Engine.h"
#include "engine/core/ManualClock.h"
#include "engine/core/Transform.h"
#include "engine/input/InputTestDevice.h"
#include "engine/io/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/StandaloneInputModule.h"
#include "engine/ui/Toggle.h"

namespace engine {
namespace {

TEST_F(UiTest, RectTransformPlacesByAnchorsAndPivot) {
    Canvas* canvas = MakeCanvas(0);
    GameObject* go = GameObject::Create("Panel", canvas->GetTransform());
    RectTransform* rt = EnsureRectTransform(*go);
    rt->SetAnchorMin(Vector2(0, 0));
    rt->SetAnchorMax(Vector2(1, 0));  // stretched along the bottom edge
    rt->SetPivot(Vector2(0.5f, 0));
    // The anchors span the full 800 units and the size delta is added to that span: 800 - 20 =
    // 780, which leaves 10 on either side because the pivot is in the middle. Vertically the
    // anchors meet, so the delta is the height itself and the panel runs from 10 to 60.
    rt->SetSizeDelta(Vector2(-20, 50));
    rt->SetAnchoredPosition(Vector2(0, 10));
    EXPECT_FLOAT_EQ(rt->GetRect().width, 780.0f);
    EXPECT_FLOAT_EQ(rt->GetRect().height, 50.0f);
    // Corner 0 is the lower left and corner 2 the upper right.
    const auto corners = rt->GetWorldCorners();
    EXPECT_FLOAT_EQ(corners[0].x, 10.0f);
    EXPECT_FLOAT_EQ(corners[0].y, 10.0f);
    EXPECT_FLOAT_EQ(corners[2].x, 790.0f);
    EXPECT_FLOAT_EQ(corners[2].y, 60.0f);

    // A scaler halves the canvas units: the same layout spans the same screen share.
    canvas->SetScaleMode(ScaleMode::ScaleWithScreenSize);
    // 800 / 1600 gives a scale of 0.5, so the canvas is now 1600 units wide. The panel is 1600 -
    // 20 = 1580 units, and its right edge at 1590 units lands on pixel 795.
    canvas->SetReferenceResolution(Vector2(1600, 1200));
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 0.5f);
    EXPECT_FLOAT_EQ(rt->GetRect().width, 1580.0f);
    EXPECT_NEAR(rt->GetWorldCorners()[2].x, 795.0f, 1e-3f);
}

TEST_F(UiTest, RaycastHitsTopMostBySortingOrderThenDrawOrder) {
    Canvas* low = MakeCanvas(0);
    Canvas* high = MakeCanvas(5);
    Image* back = Element(low->GetTransform(), "back", {400, 300}, {200, 200});
    Image* front = Element(low->GetTransform(), "front", {400, 300}, {100, 100});
    // back covers x 300 to 500 and front 350 to 450, so 400 lies in both while 320 lies in back
    // alone.
    EXPECT_EQ(TopHit({400, 300}), front->GetGameObject()) << "later sibling draws on top";
    EXPECT_EQ(TopHit({320, 300}), back->GetGameObject());
    Image* overlay = Element(high->GetTransform(), "overlay", {100, 100}, {600, 600});
    EXPECT_EQ(TopHit({400, 300}), overlay->GetGameObject()) << "higher sorting order wins";
    // Below the other canvas's order of 0, the overlay loses although it was created last.
    high->SetSortingOrder(-1);
    EXPECT_EQ(TopHit({400, 300}), front->GetGameObject());

    // An image that is no raycast target lets the pointer through, even on the canvas with the
    // highest order.
    overlay->SetRaycastTarget(false);
    high->SetSortingOrder(9);
    EXPECT_EQ(TopHit({400, 300}), front->GetGameObject());
    EXPECT_EQ(TopHit({790, 590}), nullptr);
}

// A button popping in from scale 0 takes no tap while it has no size, wherever the tap is.
TEST_F(UiTest, AnElementScaledToNothingTakesNoTap) {
    Canvas* canvas = MakeCanvas(0);
    Image* under = Element(canvas->GetTransform(), "under", {400, 300}, {400, 100});
    Image* popping = Element(canvas->GetTransform(), "popping", {400, 100}, {200, 60});
    // x and y collapse to a point; the tap at its old place and the one on the other image must
    // both behave as if it were absent.
    popping->GetTransform()->SetLocalScale(Vector3(0, 0, 1));
    EXPECT_EQ(TopHit({400, 300}), under->GetGameObject());
    EXPECT_EQ(TopHit({400, 100}), nullptr);
    // At half scale the element has an area again, so the point that hit nothing before now hits
    // it.
    popping->GetTransform()->SetLocalScale(Vector3(0.5f, 0.5f, 1));
    EXPECT_EQ(TopHit({400, 100}), popping->GetGameObject());
    EXPECT_EQ(TopHit({400, 300}), under->GetGameObject());
}

TEST_F(UiTest, CanvasGroupBlocksRaycastsDownTheTreeUnlessIgnored) {
    Canvas* canvas = MakeCanvas(0);
    Image* panel = Element(canvas->GetTransform(), "panel", {400, 300}, {400, 400});
    Image* child = Element(panel->GetTransform(), "child", {200, 200}, {50, 50});
    Image* under = Element(canvas->GetTransform(), "under", {100, 100}, {20, 20});
    // Drawn first and placed at 90 to 110, so it takes no part in the hits at (400, 300).
    under->GetTransform()->SetAsFirstSibling();
    CanvasGroup* group = panel->GetGameObject()->AddComponent<CanvasGroup>();
    // The setting reaches the child as well: the child sits at 200 + 200 = 400 and 100 + 200 = 300
    // on screen, right under the tested point, yet nothing is hit.
    group->SetBlocksRaycasts(false);
    group->SetAlpha(0.5f);
    EXPECT_EQ(TopHit({400, 300}), nullptr);
    CanvasGroup* inner = child->GetGameObject()->AddComponent<CanvasGroup>();
    EXPECT_EQ(TopHit({400, 300}), nullptr) << "an inner group inherits the block";
    // Cuts the child off from the panel's group for raycasts and for alpha, so its alpha is 1 and
    // not 0.5.
    inner->SetIgnoreParentGroups(true);
    EXPECT_EQ(TopHit({400, 300}), child->GetGameObject());
    EXPECT_FLOAT_EQ(child->DrawColor().a, 1.0f);
    // A disabled group no longer counts, its ignore flag included, so the panel's alpha of 0.5
    // reaches the child again.
    inner->SetEnabled(false);
    EXPECT_FLOAT_EQ(child->DrawColor().a, 0.5f);
    group->SetBlocksRaycasts(true);
    EXPECT_EQ(TopHit({400, 300}), child->GetGameObject());
}

TEST_F(UiTest, ClickFiresOnceAndDraggingOffCancels) {
    Canvas* canvas = MakeCanvas(0);
    Button* button = Element<Button>(canvas->GetTransform(), "button", {400, 300}, {100, 40});
    Image* image = button->GetGameObject()->AddComponent<Image>();
    button->SetTargetGraphic(image);
    int clicks = 0;
    button->OnClick().AddListener([&] { ++clicks; });

    Press({400, 300});
    EXPECT_EQ(button->CurrentSelectionState(), SelectionState::Pressed);
    Frame();
    Release();
    EXPECT_EQ(clicks, 1);
    // A further frame without input must not repeat the click.
    Frame();
    EXPECT_EQ(clicks, 1);

    Press({400, 300});
    // The button covers 350 to 450 by 280 to 320, so this point is well outside it when the press
    // ends.
    MoveTo({700, 500});
    Release();
    EXPECT_EQ(clicks, 1) << "released off the button";

    button->SetInteractable(false);
    Press({400, 300});
    Release();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(button->CurrentSelectionState(), SelectionState::Disabled);
    // Switched back on first, so that the group alone can be what stops the next click.
    button->SetInteractable(true);
    canvas->GetGameObject()->AddComponent<CanvasGroup>()->SetInteractable(false);
    Press({400, 300});
    Release();
    EXPECT_EQ(clicks, 1) << "a non-interactable group switches buttons off";
}

TEST_F(UiTest, TouchTapClicksAndTwoFingersAreIndependent) {
    Canvas* canvas = MakeCanvas(0);
    Button* a = Element<Button>(canvas->GetTransform(), "a", {100, 100}, {100, 100});
    a->GetGameObject()->AddComponent<Image>();
    Button* b = Element<Button>(canvas->GetTransform(), "b", {600, 100}, {100, 100});
    b->GetGameObject()->AddComponent<Image>();
    int ca = 0, cb = 0;
    a->OnClick().AddListener([&] { ++ca; });
    b->OnClick().AddListener([&] { ++cb; });
    // Both fingers go down in the same frame, each on its own button.
    InputTestDevice::TouchDown(0, {100, 100});
    InputTestDevice::TouchDown(1, {600, 100});
    Frame();
    EXPECT_TRUE(EventSystem::Current()->IsPointerOverGameObject(0));
    InputTestDevice::TouchUp(0);
    // Finger 1 slides off its button before it lifts, which must cost b its click without touching
    // a's.
    InputTestDevice::TouchMove(1, {300, 300});
    Frame();
    InputTestDevice::TouchUp(1);
    Frame();
    EXPECT_EQ(ca, 1);
    EXPECT_EQ(cb, 0);
    InputTestDevice::TouchDown(2, {100, 100});
    Frame();
    // The finger is still on the button here, so the cancel is the one thing that can keep the
    // count at 1.
    InputTestDevice::TouchCancel(2);
    Frame();
    EXPECT_EQ(ca, 1) << "a cancelled touch does not click";
}

// Records the press, release and click calls it gets.
struct PressRecorder : MonoBehaviour, IPointerDownHandler, IPointerUpHandler, IPointerClickHandler {
    // Kept in call order, so a test can compare the sequence and not just the counts.
    std::vector<std::string> calls;
    void OnPointerDown(PointerEventData&) override { calls.push_back("down"); }
    void OnPointerUp(PointerEventData&) override { calls.push_back("up"); }
    void OnPointerClick(PointerEventData&) override { calls.push_back("click"); }
};

TEST_F(UiTest, ATapWithinOneFrameGivesDownUpAndClickForTouchAsForTheMouse) {
    Canvas* canvas = MakeCanvas(0);
    Image* image = Element(canvas->GetTransform(), "target", {400, 300}, {100, 100});
    auto* recorder = image->GetGameObject()->AddComponent<PressRecorder>();
    const std::vector<std::string> tap{"down", "up", "click"};

    // Press and release are both queued before a single Frame, and the click must still come
    // through in the right order.
    InputTestDevice::MoveMouse({400, 300});
    InputTestDevice::PressMouse(0);
    InputTestDevice::ReleaseMouse(0);
    Frame();
    EXPECT_EQ(recorder->calls, tap) << "mouse";

    // A touch has one phase a frame: it begins (presses) in the first frame and ends (releases, clicks) in the next.
    recorder->calls.clear();
    InputTestDevice::TouchDown(0, {400, 300});
    InputTestDevice::TouchUp(0);
    Frame();
    EXPECT_EQ(recorder->calls, std::vector<std::string>{"down"}) << "touch";
    Frame();
    EXPECT_EQ(recorder->calls, tap) << "touch";

    recorder->calls.clear();
    InputTestDevice::TouchDown(1, {400, 300});
    // A cancel also waits a frame behind the touch's start. The handler still gets its up, so a
    // pressed look can be undone, but no click.
    InputTestDevice::TouchCancel(1);
    Frame();
    Frame();
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"down", "up"})) << "a cancelled touch does not click";
}

// Throws from its click handler.
struct FailingClick : MonoBehaviour, IPointerClickHandler {
    // The exception must be caught by whoever dispatches the event; the tests below go on after
    // it.
    void OnPointerClick(PointerEventData&) override { throw std::runtime_error("click handler failed"); }
};

TEST_F(UiTest, AHandlerThatThrowsIsLoggedAgainstItsComponentAndTheOthersStillRun) {
    Canvas* canvas = MakeCanvas(0);
    Image* image = Element(canvas->GetTransform(), "target", {400, 300}, {100, 100});
    // Sits on the same object as the recorder and is added before it, so both are called for the
    // same click.
    auto* failing = image->GetGameObject()->AddComponent<FailingClick>();
    auto* recorder = image->GetGameObject()->AddComponent<PressRecorder>();
    CapturingLogSink log;
    // The second tap shows that input still works in the frames after an exception.
    for (int tap = 0; tap < 2; ++tap) {
        InputTestDevice::MoveMouse({400, 300});
        InputTestDevice::PressMouse(0);
        InputTestDevice::ReleaseMouse(0);
        Frame();
    }
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"down", "up", "click", "down", "up", "click"}))
            << "the failing handler neither stops the other handlers nor the input module";
    std::vector<const Object*> contexts;
    for (const LogEntry& e : log.Entries())
        if (e.type == LogType::Exception) contexts.push_back(e.context);
    // One exception per tap, with the throwing component itself as context and not its game
    // object.
    EXPECT_EQ(contexts, (std::vector<const Object*>{failing, failing}));
}

TEST_F(UiTest, SliderSetWithoutNotifyAndDrag) {
    Canvas* canvas = MakeCanvas(0);
    Slider* slider = Element<Slider>(canvas->GetTransform(), "slider", {400, 300}, {200, 20});
    slider->GetGameObject()->AddComponent<Image>();
    slider->SetMinValue(10);
    slider->SetMaxValue(20);
    std::vector<float> seen;
    slider->OnValueChanged().AddListener([&](float v) { seen.push_back(v); });
    // Changes the value but leaves the listener uncalled.
    slider->SetValueWithoutNotify(15);
    EXPECT_FLOAT_EQ(slider->Value(), 15.0f);
    EXPECT_TRUE(seen.empty());
    // Clamped to the maximum, so the listener sees 20 and not 99.
    slider->SetValue(99);
    EXPECT_FLOAT_EQ(slider->Value(), 20.0f);
    // NaN is dropped: the value stays at 20 and the listener hears nothing.
    slider->SetValue(std::nanf(""));
    EXPECT_FLOAT_EQ(slider->Value(), 20.0f);
    slider->SetWholeNumbers(true);
    // 12.6 rounds to 13. The listener has then been called twice in total, for 20 and 13.
    slider->SetValue(12.6f);
    EXPECT_FLOAT_EQ(slider->Value(), 13.0f);
    EXPECT_EQ(seen, (std::vector<float>{20.0f, 13.0f}));

    slider->SetWholeNumbers(false);
    // The slider runs from x 300 to 500, so (350 - 300) / 200 = 0.25 and the value is 10 + 0.25 *
    // 10 = 12.5. The press alone moves it there.
    Press({350, 300});  // a quarter along
    EXPECT_FLOAT_EQ(slider->Value(), 12.5f);
    MoveTo({352, 300});  // below the drag threshold, still tracked: sliders drag at once
    // (450 - 300) / 200 = 0.75 gives 17.5; the 10 pixels of vertical drift have no effect.
    MoveTo({450, 310});
    EXPECT_FLOAT_EQ(slider->Value(), 17.5f);
    // Past the right end the value stays at the maximum while the drag goes on.
    MoveTo({900, 300});
    EXPECT_FLOAT_EQ(slider->Value(), 20.0f);
    Release();
}

TEST_F(UiTest, ToggleGroupKeepsOneOn) {
    Canvas* canvas = MakeCanvas(0);
    ToggleGroup* group = canvas->GetGameObject()->AddComponent<ToggleGroup>();
    Toggle* a = Element<Toggle>(canvas->GetTransform(), "a", {100, 100}, {50, 50});
    a->GetGameObject()->AddComponent<Image>();
    Toggle* b = Element<Toggle>(canvas->GetTransform(), "b", {300, 100}, {50, 50});
    a->SetGroup(group);
    b->SetGroup(group);
    a->SetIsOn(true);
    // The listener is added after a was switched on, so the first thing it can see is the group
    // switching it off.
    std::vector<bool> aSeen;
    a->OnValueChanged().AddListener([&](bool on) { aSeen.push_back(on); });
    b->SetIsOn(true);
    EXPECT_FALSE(a->IsOn());
    EXPECT_EQ(aSeen, (std::vector<bool>{false}));
    // The group refuses to let its one active toggle go while switching off is not allowed.
    b->SetIsOn(false);
    EXPECT_TRUE(b->IsOn()) << "the last one stays on";
    // a has an image to take the tap, and a click follows the same group rule as SetIsOn.
    Press({100, 100});
    Release();
    EXPECT_TRUE(a->IsOn());
    EXPECT_FALSE(b->IsOn());
    group->SetAllowSwitchOff(true);
    group->SetAllTogglesOff();
    EXPECT_FALSE(group->AnyTogglesOn());
}

}  // namespace
}  // namespace engine
