/*
 * Drives the headset UI module through whole frames with a simulated right controller and checks
 * what world-space widgets receive. The usual path is to set the controller pose, trigger or
 * stick, run Frames() so the module casts its ray and sends events, then read the module, the
 * widgets or a recorded list. Scripted input takes effect only when a frame runs, so the Frames()
 * call between a change and its check is part of the test. The recorded lists are never cleared,
 * so later expectations in a test still include the earlier entries. The last test needs no
 * pointer and calls its canvas group directly.
 */
#include "vr_framework/ui/VRUISystem.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/input/InputAction.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "vr_framework/ui/PointerEvents.h"
#include "vr_framework/ui/UICanvasGroup.h"
#include "vr_framework/ui/UIPointer.h"
#include "vr_framework/ui/VRCanvas.h"
#include "vr_framework/ui/VrUiTestRig.h"

namespace Voq::test {
namespace {

using engine::Vector2;
using engine::Vector3;

// Records the pointer events one object receives.
class Recorder : public engine::MonoBehaviour,
                 public engine::IPointerEnterHandler,
                 public engine::IPointerExitHandler,
                 public engine::IPointerDownHandler,
                 public engine::IPointerUpHandler,
                 public engine::IPointerClickHandler {
public:
    // One list shared by the five callbacks keeps their relative order, which separate counters
    // would lose; the hover test relies on it to see that click comes before up.
    std::vector<std::string> log;
    void OnPointerEnter(engine::PointerEventData&) override { log.push_back("enter"); }
    void OnPointerExit(engine::PointerEventData&) override { log.push_back("exit"); }
    void OnPointerDown(engine::PointerEventData&) override { log.push_back("down"); }
    void OnPointerUp(engine::PointerEventData&) override { log.push_back("up"); }
    void OnPointerClick(engine::PointerEventData&) override { log.push_back("click"); }
};

// Shared scene: two buttons on one world canvas, 200 by 100 units. A covers x 30 to 70 and B x 130
// to 170, both y 30 to 70, so a point such as {100, 90} hits neither and serves as empty space.
class VRUISystemTest : public VrUiRigFixture {
protected:
    // The pointer comes first because MakePointer connects the rig and creates the module the
    // tests steer. The closing Frames() lets module, canvas and buttons start before a test aims
    // at them.
    void SetUp() override {
        MakePointer();
        canvas = MakeWorldCanvas();
        a = Widget<engine::Button>(canvas->GetTransform(), "A", {50, 50}, {40, 40});
        b = Widget<engine::Button>(canvas->GetTransform(), "B", {150, 50}, {40, 40});
        a->OnClick().AddListener([this] { clicks.push_back("A"); });
        b->OnClick().AddListener([this] { clicks.push_back("B"); });
        Frames();
    }
    engine::Canvas* canvas = nullptr;
    engine::Button* a = nullptr;
    engine::Button* b = nullptr;
    // Names of clicked buttons in click order, from both listeners, so a wrong target and a
    // repeated click both show up in one comparison.
    std::vector<std::string> clicks;
};

TEST_F(VRUISystemTest, CameraRidesOnThePointerAndCanvasesUseIt) {
    engine::Camera* cam = module->CameraCaster();
    ASSERT_NE(cam, nullptr);
    EXPECT_EQ(cam->GetGameObject()->Name(), "CameraCaster");
    EXPECT_EQ(cam->GetTransform()->Parent(), pointer->GetTransform());
    EXPECT_FLOAT_EQ(cam->FieldOfView(), 5.0f);
    EXPECT_FALSE(cam->Enabled()) << "it never renders";
    EXPECT_EQ(VRUISystem::Instance(), module);
    // A canvas made after the module is registered by its VRCanvas when it starts.
    engine::Canvas* later = MakeWorldCanvas(Vector3(0, 3, 2));
    // Only this canvas carries a VRCanvas; the one from SetUp gets none and exists before the
    // first frame runs.
    later->GetGameObject()->AddComponent<VRCanvas>();
    Frames();
    EXPECT_EQ(later->WorldCamera(), cam);
}

// Unlike a mouse press that stays with the object first pressed, the press here moves from A to B
// with the hover, so the release clicks B and A gets no click.
TEST_F(VRUISystemTest, PressTargetFollowsTheHoverAndReleaseClicksWhatIsUnderThePointer) {
    AimAt({50, 50});
    Frames();
    EXPECT_EQ(module->EventData()->pointerEnter.Get(), a->GetGameObject());
    Trigger(true);
    Frames();
    EXPECT_EQ(module->PressingObject.Get(), a->GetGameObject());
    AimAt({150, 50});
    Frames();
    EXPECT_EQ(module->PressingObject.Get(), b->GetGameObject()) << "the press follows the hover";
    Trigger(false);
    Frames();
    EXPECT_EQ(clicks, std::vector<std::string>{"B"});
    EXPECT_EQ(module->PressingObject.Get(), nullptr);

    // A press over empty space that only reaches a button in the release frame clicks nothing.
    AimAt({100, 90});
    // Settles the hover on empty space before the trigger goes down, so the press starts with no
    // target.
    Frames();
    Trigger(true);
    Frames(3);
    EXPECT_EQ(module->PressingObject.Get(), nullptr);
    // Aim and release change before the same frame, so A is first hovered in the frame that ends
    // the press. A was never a press target, hence the click list stays at B alone.
    AimAt({50, 50});
    Trigger(false);
    Frames();
    EXPECT_EQ(clicks, std::vector<std::string>{"B"});
    // Pressed and released on A clicks A once; idle frames click nothing more.
    Trigger(true);
    Frames();
    Trigger(false);
    // Frames without a press still run the release step, so the four extra ones check that it does
    // not click A again.
    Frames(5);
    EXPECT_EQ(clicks, (std::vector<std::string>{"B", "A"}));
}

// Two held frames give two downs, one from the first pressed frame and one from the frame after
// it. On release the click is sent before the up, and the exit follows only once the pointer has
// left A.
TEST_F(VRUISystemTest, HoverSendsEnterAndExitAndPressSendsDownEveryHeldFrame) {
    auto* rec = a->GetGameObject()->AddComponent<Recorder>();
    AimAt({50, 50});
    Frames();
    Trigger(true);
    Frames(2);
    Trigger(false);
    Frames();
    AimAt({100, 90});
    Frames();
    EXPECT_EQ(rec->log, (std::vector<std::string>{"enter", "down", "down", "click", "up", "exit"}));
}

TEST_F(VRUISystemTest, AnActionBelowFullValueIsNoPress) {
    float value = 0.99f;
    auto action = std::make_shared<engine::InputAction>("UI", engine::InputActionType::Value);
    // The binding reads `value` by reference, so assigning the local variable later is enough to
    // change what the action reports.
    action->AddCustomBinding([&value] { return Vector2(value, 0.0f); });
    action->Enable();
    module->UIInputAction = action;
    // With no controller bindings left, the action is the only source that can press.
    module->ControllerInput.clear();
    AimAt({50, 50});
    Frames(2);
    EXPECT_FALSE(module->InputReady());
    EXPECT_EQ(module->PressingObject.Get(), nullptr);
    value = 1.0f;
    Frames();
    EXPECT_TRUE(module->InputReady());
    EXPECT_EQ(module->PressingObject.Get(), a->GetGameObject());
    // No frame is needed here: InputReady looks at the camera when it is called, and the action is
    // still at full value, so the inactive camera alone turns the result false.
    module->CameraCaster()->GetGameObject()->SetActive(false);
    EXPECT_FALSE(module->InputReady()) << "no camera, no press";
}

TEST_F(VRUISystemTest, RightStickScrollsAndAHeldPressDragsWorldWidgets) {
    // A 100x100 view over a list twice as tall, and a slider under it.
    auto* view = Widget(canvas->GetTransform(), "View", {100, 60}, {60, 60});
    auto* scroll = view->GetGameObject()->AddComponent<engine::ScrollRect>();
    auto* content = engine::EnsureRectTransform(*engine::GameObject::Create("Content", view->GetTransform()));
    // Both anchors and the pivot sit on the view's top edge, so the content is as wide as the
    // view, its height is the 200 of the size delta, and a positive y moves it up to reveal lower
    // rows.
    content->SetAnchorMin({0, 1});
    content->SetAnchorMax({1, 1});
    content->SetPivot({0.5f, 1});
    content->SetSizeDelta({0, 200});
    scroll->SetContent(content);
    scroll->SetHorizontal(false);
    // Clamping keeps the content within its travel: 200 units of content in a view 60 tall leave
    // 140, enough room for the scroll plus the 10 unit drag. Without inertia nothing glides on
    // after the release, so the end position can be compared exactly.
    scroll->SetMovementType(engine::ScrollRect::MovementType::Clamped);
    scroll->SetInertia(false);
    SetStick(0.0f, -1.0f);
    AimAt({100, 60});
    Frames();
    EXPECT_GT(content->AnchoredPosition().y, 0.0f) << "stick down scrolls the list up";
    SetStick(0.0f, 0.0f);
    // Taken after the stick is centred and before the press, so the later difference comes from
    // the drag alone.
    const float afterScroll = content->AnchoredPosition().y;
    Trigger(true);
    Frames();
    AimAt({100, 70});  // 10 units up
    Frames(2);
    Trigger(false);
    Frames();
    // The content follows the pointer one to one from the press point, with no part of the 10
    // units lost to a drag threshold.
    EXPECT_NEAR(content->AnchoredPosition().y, afterScroll + 10.0f, 1e-3f);

    // The slider spans x 50 to 150, so dragging to x 125 gives (125 - 50) / 100 = 0.75. The press
    // starts at x 60, which would be 0.1, so the result has to come from the drag.
    auto* slider = Widget<engine::Slider>(canvas->GetTransform(), "Slider", {100, 10}, {100, 10});
    AimAt({60, 10});
    Frames();
    Trigger(true);
    Frames();
    AimAt({125, 10});
    Frames(2);
    EXPECT_NEAR(slider->Value(), 0.75f, 1e-3f);
    Trigger(false);
    Frames();
}

TEST_F(VRUISystemTest, PointerEventsBeyondTheirDistanceGetOnlyExitAndUp) {
    // A far canvas: the hit lies 101 m away.
    engine::Canvas* far = MakeWorldCanvas(Vector3(0, 10, 101));
    auto* target = Widget(far->GetTransform(), "Far", {100, 50}, {100, 50});
    target->GetGameObject()->AddComponent<engine::Button>();
    auto* events = target->GetGameObject()->AddComponent<PointerEvents>();
    std::vector<std::string> got;
    events->OnPointerEnterEvent.AddListener([&](engine::PointerEventData*) { got.push_back("enter"); });
    events->OnPointerExitEvent.AddListener([&](engine::PointerEventData*) { got.push_back("exit"); });
    events->OnPointerDownEvent.AddListener([&](engine::PointerEventData*) { got.push_back("down"); });
    events->OnPointerUpEvent.AddListener([&](engine::PointerEventData*) { got.push_back("up"); });
    events->OnPointerClickEvent.AddListener([&](engine::PointerEventData*) { got.push_back("click"); });
    Aim(Vector3(0, 10, 0));
    Frames();
    Trigger(true);
    Frames();
    Trigger(false);
    Frames();
    Aim(Vector3(0, 20, 0));
    Frames();
    // Enter, down and click are dropped at 101 m, while up and exit still arrive, so a listener
    // that was pressed or hovered at close range is not left in that state.
    EXPECT_EQ(got, (std::vector<std::string>{"up", "exit"}));
    events->MaxDistance = 200.0f;
    Aim(Vector3(0, 10, 0));
    Frames();
    Trigger(true);
    Frames();
    Trigger(false);
    Frames();
    // With the limit at 200 the same aim and press deliver the full sequence, appended to the two
    // entries from the first pass.
    EXPECT_EQ(got, (std::vector<std::string>{"up", "exit", "enter", "down", "click", "up"}));
}

TEST_F(VRUISystemTest, UIPointerDrawsToTheHitAndHidesOverNothing) {
    engine::GameObject* cursorTemplate = engine::GameObject::Create("Cursor");
    auto* line = pointer->AddComponent<engine::LineRenderer>();
    UIPointer* ui = nullptr;
    {
        engine::ConstructionScope scope;
        ui = pointer->AddComponent<UIPointer>();
        // Assigned while the scope is open. The copy returned by Cursor() is expected right after
        // the scope closes, with no frame run in between.
        ui->cursor = cursorTemplate;
    }
    ASSERT_NE(ui->Cursor(), nullptr);
    EXPECT_EQ(ui->Cursor()->GetTransform()->Parent(), pointer->GetTransform());
    EXPECT_EQ(module->RightPointerTransform.Get(), pointer->GetTransform());
    AimAt({50, 50});
    Frames();
    EXPECT_TRUE(line->Enabled());
    ASSERT_EQ(line->PositionCount(), 2);
    // The line stops short at 2.0 * 0.8 = 1.6, while the cursor below sits at the full 2.0 on the
    // canvas.
    EXPECT_NEAR(line->GetPosition(1).z, 2.0f * 0.8f, 1e-3f) << "2 m to the canvas, drawn at 80 %";
    EXPECT_TRUE(ui->Cursor()->ActiveSelf());
    EXPECT_NEAR(ui->Cursor()->GetTransform()->Position().z, 2.0f, 1e-3f);
    Aim(Vector3(0, 5, 0));
    Frames();
    EXPECT_FALSE(line->Enabled());
    EXPECT_FALSE(ui->Cursor()->ActiveSelf());
    // With hiding off, a miss still draws a line: 0.5 * 0.8 = 0.4 long, so the 80 % factor applies
    // to the fixed length too.
    ui->HidePointerIfNoObjectsFound = false;
    Frames();
    EXPECT_TRUE(line->Enabled());
    EXPECT_NEAR(line->GetPosition(1).z, 0.5f * 0.8f, 1e-4f) << "a line of fixed length";
}

TEST_F(VRUISystemTest, CanvasGroupShowsOneCanvas) {
    auto* group = engine::GameObject::Create("Group")->AddComponent<UICanvasGroup>();
    std::vector<engine::GameObject*> pages;
    for (const char* n : {"P0", "P1", "P2"}) pages.push_back(engine::GameObject::Create(n));
    // The empty reference at index 1 counts as a position, so index 2 selects P1 and not P2. It
    // also checks that an unset entry is passed over without harm.
    group->CanvasObjects = {pages[0], engine::Ref<engine::GameObject>(), pages[1], pages[2]};
    group->ActivateCanvas(2);
    EXPECT_FALSE(pages[0]->ActiveSelf());
    EXPECT_TRUE(pages[1]->ActiveSelf());
    EXPECT_FALSE(pages[2]->ActiveSelf());
}

}  // namespace
}  // namespace Voq::test
