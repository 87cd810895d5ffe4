/*
 * Drives MobileInputs with simulated touches and checks the events that come out. Down, Move, Up
 * and Cancel change the simulated fingers, and nothing reaches the component until Step runs a
 * frame. Finger events are written as text into one log, so a single comparison covers their kind,
 * order and values. Later tests put drag consumers on top to check how the UI flags and finger
 * capture filter what they receive.
 */
#include "mobile/input/MobileInputs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/input/InputTestDevice.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "mobile/input/DragInputState.h"
#include "mobile/input/LockUI.h"
#include "testing/EngineFixture.h"
#include "testing/SimulatedRig.h"

namespace Game::Mobile {
namespace {

using engine::InputTestDevice;
using engine::Vector2;

// GoogleTest builds a new fixture for each test, so the log, the flags and the ignored fingers of
// one test cannot reach the next.
class MobileInputsTest : public engine::test::EngineFixture, public engine::test::SimulatedTouches {
protected:
    MobileInputsTest() {
        engine::Canvas::SetScreenSizeOverride(Vector2(800, 600));
        engine::GameObject* ui = engine::GameObject::Create("Canvas");
        canvas = ui->AddComponent<engine::Canvas>();
        auto* raycaster = ui->AddComponent<engine::GraphicRaycaster>();
        inputs = engine::GameObject::Create("Inputs")->AddComponent<MobileInputs>();
        inputs->graphicRaycaster = raycaster;
        InputTestDevice::SetScreenDpi(400.0f);  // half a unit per pixel
        subs[0] = inputs->OnClickStart().SubscribeScoped(
                [this](const Finger& f) { log.push_back("down " + std::to_string(f.index)); });
        subs[1] = inputs->OnDrag().SubscribeScoped([this](int i, Vector2 d) {
            // The cast drops fractions, so 2.5 units would log as 2; the distances in these tests
            // are chosen to give whole units.
            log.push_back("drag " + std::to_string(i) + " " + std::to_string(static_cast<int>(d.x)) + "," +
                          std::to_string(static_cast<int>(d.y)));
        });
        subs[2] = inputs->OnClickEnd().SubscribeScoped(
                [this](const Finger& f) { log.push_back("up " + std::to_string(f.index)); });
        // One frame runs before the test body, so the component is up before the first finger goes
        // down.
        Step();
    }
    engine::Image* Element(Vector2 centre, Vector2 size) {
        engine::GameObject* go = engine::GameObject::Create("Button", canvas->GetTransform());
        engine::RectTransform* rt = engine::EnsureRectTransform(*go);
        // Both anchors sit in the canvas's zero corner, so the position given here counts from the
        // same corner as the touch positions. An 80 by 80 element at (100, 100) is then hit by a
        // touch at (100, 100).
        rt->SetAnchorMin(Vector2::Zero());
        rt->SetAnchorMax(Vector2::Zero());
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(centre);
        return go->AddComponent<engine::Image>();
    }

    engine::Canvas* canvas = nullptr;
    MobileInputs* inputs = nullptr;
    std::vector<std::string> log;
    engine::ScopedSubscription subs[3];  // gone before the engine, whose teardown lifts the fingers still down
};

TEST_F(MobileInputsTest, FingersReportDownMovesInDensityUnitsAndUpAndCancelledOrLostFocusFingersEnd) {
    Down(3, Vector2(100, 100));
    Step();
    // The finger moves by (40, -20) pixels, which at half a unit per pixel is the drag of 20,-10
    // expected below.
    Move(3, Vector2(140, 80));
    Step();
    Step();  // held still: no drag
    Up(3);
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"down 3", "drag 3 20,-10", "up 3"}));

    // A cancelled touch (the system took it) ends like a lifted one.
    log.clear();
    Down(1, Vector2(10, 10));
    Step();
    Cancel(1);
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"down 1", "up 1"}));

    // Losing focus lifts every finger; the finger is ignored until it really ends, then a new one counts.
    log.clear();
    Down(2, Vector2(10, 10));
    Step();
    // The simulated finger stays down; only the component lets go of it, which is why the up is
    // logged without a call to Up.
    GetEngine().SetApplicationFocus(false);
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"down 2", "up 2"}));
    Move(2, Vector2(60, 10));
    Step();
    Up(2);
    Step();
    // The size is still 2: neither the move nor the real lift of the ignored finger added a line.
    EXPECT_EQ(log.size(), 2u);
    GetEngine().SetApplicationFocus(true);
    // Uses index 2 again on purpose: its earlier touch has ended, so the index must no longer be
    // ignored.
    Down(2, Vector2(10, 10));
    Step();
    EXPECT_EQ(log.back(), "down 2");
    EXPECT_EQ(inputs->FingersDown(), 1);
}

// A tap quicker than a frame (down and up before the frame starts) still starts a finger, then ends it.
TEST_F(MobileInputsTest, ATapShorterThanAFrameStartsAndEndsAFinger) {
    Down(4, Vector2(100, 100));
    Up(4);
    Step();
    // Both changes were made before the frame, yet the first frame shows only the beginning and
    // the end follows in the next, so listeners never miss a quick tap.
    EXPECT_EQ(log, (std::vector<std::string>{"down 4"}));
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"down 4", "up 4"}));
}

TEST_F(MobileInputsTest, WithoutADensityDragsStayInPixels) {
    InputTestDevice::SetScreenDpi(0.0f);
    EXPECT_EQ(MobileInputs::ScalingFactor(), 1.0f);
    Down(0, Vector2(100, 100));
    Move(0, Vector2(130, 100));  // began and moved within one frame: down, then drag
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"down 0", "drag 0 30,0"}));
}

TEST_F(MobileInputsTest, UiAndLockUiFlagsFilterEachDragConsumer) {
    Element(Vector2(100, 100), Vector2(80, 80));  // plain UI
    // Relies on the defaults of LockUI, with locking on and forceIgnoreUI off; the third row of
    // the table expects just that.
    auto* lock = Element(Vector2(300, 100), Vector2(80, 80))->GetGameObject()->AddComponent<LockUI>();
    auto* ignore = Element(Vector2(500, 100), Vector2(80, 80))->GetGameObject()->AddComponent<LockUI>();
    ignore->forceIgnoreUI = true;
    (void)lock;
    // The two consumers differ in one argument, and the plain UI row shows its effect: world takes
    // a drag that began there and camera does not.
    DragInputState world(*inputs, true, false);
    DragInputState camera(*inputs, false, false);
    struct Case {
        Vector2 at;
        bool overUI, overLockUI, worldTakes, cameraTakes;
    };
    const Case cases[] = {
            {Vector2(700, 500), false, false, true, true},  // no UI
            {Vector2(100, 100), true, false, true, false},  // plain UI: only consumers that accept it
            {Vector2(300, 100), true, true, false, false},  // lock UI reaches nobody
            {Vector2(500, 100), false, false, true, true},  // lock UI that ignores UI: as if nothing were there
    };
    for (const Case& c : cases) {
        // Each row uses finger 5 again, so a flag left over from the row before would show up as a
        // wrong result here.
        Down(5, c.at);
        Step();
        EXPECT_EQ(inputs->LastClickStartWasOverUI(5), c.overUI) << c.at.x;
        EXPECT_EQ(inputs->LastClickStartWasOverLockUI(5), c.overLockUI) << c.at.x;
        EXPECT_EQ(world.IsInputActive(), c.worldTakes) << c.at.x;
        EXPECT_EQ(camera.IsInputActive(), c.cameraTakes) << c.at.x;
        Up(5);
        Step();
        // Lifting the finger clears its flag, also for the rows where the down was over UI.
        EXPECT_FALSE(inputs->LastClickStartWasOverUI(5));
        EXPECT_FALSE(world.IsInputActive());
    }
}

TEST_F(MobileInputsTest, ADragConsumerKeepsItsFirstFingerAndSeesItActiveAtItsEnd) {
    DragInputState state(*inputs, false, false);
    std::vector<float> drags;
    bool activeAtEnd = false;
    state.OnDrag().Subscribe([&](Vector2 d) { drags.push_back(d.x); });
    state.OnClickEnd().Subscribe([&](const Finger&) { activeAtEnd = state.IsInputActive(); });
    Down(0, Vector2(10, 10));
    Step();
    // The second finger goes down while the first is held and must not take over the drag.
    Down(1, Vector2(400, 10));
    Step();
    Move(1, Vector2(420, 10));
    // Finger 0 moves 4 pixels, which gives 2 units; the 20 pixels of finger 1 would have added a
    // 10 to the list.
    Move(0, Vector2(14, 10));
    Step();
    EXPECT_EQ(drags, std::vector<float>{2.0f});  // only the captured finger
    Up(0);
    Step();
    // The flag was read inside the end listener: the consumer is still active while it reports the
    // end and inactive only afterwards.
    EXPECT_TRUE(activeAtEnd);
    EXPECT_FALSE(state.IsInputActive());
    Move(1, Vector2(440, 10));
    Step();
    EXPECT_FALSE(state.IsInputActive());  // the second finger is not picked up until it goes down again
    EXPECT_EQ(drags.size(), 1u);
}

TEST_F(MobileInputsTest, APinchStartsWhenOneOfTwoFingersMovesAndReportsTheChangeSinceItsStart) {
    std::vector<float> pinches;
    int starts = 0, ends = 0;
    inputs->OnPinch().Subscribe([&](float d) { pinches.push_back(d); });
    inputs->OnPinchStart().Subscribe([&] { ++starts; });
    inputs->OnPinchEnd().Subscribe([&] { ++ends; });
    Down(0, Vector2(100, 300));
    Down(1, Vector2(500, 300));
    // Resting fingers only have their distance of 400 pixels measured; without a move no pinch
    // starts, however many frames pass.
    Step(3);
    EXPECT_TRUE(pinches.empty());
    EXPECT_FALSE(inputs->IsPinchActive());
    Move(1, Vector2(300, 300));
    Step();
    ASSERT_EQ(pinches.size(), 1u);
    EXPECT_FLOAT_EQ(pinches[0], 100.0f);  // closed in by 200 px = 100 units
    EXPECT_EQ(starts, 1);
    // The distance grows from 200 to 300 pixels. The change counts from the last report, not from
    // the start of the pinch, so it is -100 pixels or -50 units.
    Move(0, Vector2(0, 300));
    Step();
    EXPECT_FLOAT_EQ(pinches[1], -50.0f);
    // One finger remains, which is too few for a pinch, so the end is raised once.
    Up(1);
    Step();
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(inputs->IsPinchActive());
}

}  // namespace
}  // namespace Game::Mobile
