// The edit-mode controls and the HUD parts that follow the held tool, on the phone rig in a running session.
#include <gtest/gtest.h>

#include "core/shell/GlobalManager.h"
#include "core/shell/HairGameConfig.h"
#include "customer_work/feedback/AmbientMusic.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/OnScreenJoystickWidget.h"
#include "engine/ui/Slider.h"
#include "mobile/input/PhoneTestRig.h"
#include "mobile/tools/ScissorsActiveTool.h"
#include "mobile/tools/SprayCanActiveTool.h"
#include "mobile/tools/HairUndo.h"
#include "mobile/tools/UndoButton.h"
#include "mobile/tools/UndoScreen.h"
#include "mobile/ui/AmbientMusicVolume.h"
#include "mobile/ui/CameraEditModeControls.h"
#include "mobile/ui/CameraEditModeJoystickAnimation.h"
#include "mobile/ui/ChangeToolSizeSlider.h"
#include "mobile/ui/ControlButtonView.h"
#include "mobile/ui/EditModeZoomInput.h"
#include "mobile/ui/ExitEditModeButton.h"
#include "mobile/ui/GrabberButton.h"
#include "mobile/ui/HudServices.h"
#include "mobile/ui/PhoneEditComponents.h"
#include "mobile/ui/PlayerMoveControls.h"
#include "mobile/ui/SessionProgressView.h"
#include "mobile/ui/ZoomSlider.h"

namespace Game::Mobile {
namespace {

using engine::Vector2;
using engine::Vector3;
using test::PhoneRig;

// Runs each test in a fresh phone session. HudServices is reached statically, so it is reset
// before the session starts and again afterwards, which keeps one test's registrations out of the
// next.
class EditModeControlsTest : public ::testing::Test, public test::PhoneSession {
protected:
    void SetUp() override {
        HudServices::Reset();
        rig = StartPhoneSession();
        RegisterPhoneEditComponents(GetEngine());
    }
    void TearDown() override { HudServices::Reset(); }
    // Puts the component on an object of its own, so a test can check that object's active state
    // without touching other controls.
    template <class T>
    static T* Make(const char* name) {
        return engine::GameObject::Create(name)->AddComponent<T>();
    }
    // Creates a tool, gives it one step to start, grabs it and waits out the move to the close-up.
    // The tool is still held on return, so a test must release it before taking another.
    template <class T>
    T* Take(const char* name) {
        T* tool = PhoneRig::MakeTool<T>(name, Vector3(0.35f, 0.9f, 0.9f));
        Step();
        rig.grabber->TryToGrab(tool);
        Step(10);  // the close-up
        return tool;
    }
    /// A held finger until the tool turns on.
    void TurnOn() {
        // The limit of 60 keeps a tool that never turns on from hanging the test. TurnOff has to
        // lift this same finger, number 1.
        Down(1, Vector2(640, 360));
        StepUntil([&] { return rig.tools->IsTurnedOn(); }, 60);
    }
    void TurnOff() {
        Up(1);
        Step();
    }

    PhoneRig rig;
    engine::CapturingLogSink log;
};

// Follows the exit button through one whole visit to EditMode: hidden before it, shown with the
// look that matches the progress, and hidden again once its click has put the tool away.
TEST_F(EditModeControlsTest, ExitButtonShowsInEditModeWithTheDoneLookAndPutsTheToolAwayAtOnce) {
    auto* view = Make<SessionProgressView>("Progress");
    auto* exit = Make<ExitEditModeButton>("ExitEditMode");
    exit->button = exit->GetGameObject()->AddComponent<engine::Button>();
    exit->stateAnimator = exit->GetGameObject()->AddComponent<engine::Animator>();
    exit->progressView = view;
    int clicked = 0;
    exit->OnClicked().AddListener([&] { ++clicked; });
    Step();
    EXPECT_FALSE(exit->GetGameObject()->ActiveSelf());
    Take<ScissorsActiveTool>("Scissors");
    ASSERT_EQ(rig.controller->CurrentState(), ControlState::EditMode);
    EXPECT_TRUE(exit->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(exit->stateAnimator->IsTriggerSet("NotDone"));
    // Changed while the button is already visible, so the new look has to come from the progress
    // view's change and not from entering EditMode.
    view->SetReadyForFinish(true, false);
    EXPECT_TRUE(exit->stateAnimator->IsTriggerSet("Done"));

    // No step follows the click, so the release, the change of state and the hiding must all
    // happen inside the click itself.
    exit->button->OnClick().Invoke();
    EXPECT_EQ(clicked, 1);
    EXPECT_FALSE(rig.holder->Hold());
    EXPECT_EQ(rig.controller->CurrentState(), ControlState::SceneMode);
    EXPECT_FALSE(exit->GetGameObject()->ActiveSelf());
}

// Checks the conditions for a pinch one at a time, using the zooms counter to tell an ignored
// pinch from one that was accepted but left the value alone.
TEST_F(EditModeControlsTest, PinchZoomsOnlyWhileTheToolIsOffAndTheJoystickIsFreeAndStaysWithinItsEnds) {
    auto* slider = Make<ZoomSlider>("ZoomSlider");
    slider->slider = slider->GetGameObject()->AddComponent<engine::Slider>();
    auto* controls = Make<CameraEditModeControls>("CameraControls");
    engine::Image* stick = rig.UiElement("CameraJoystick", Vector2(200, 200), Vector2(100, 100));
    controls->joystick = stick->GetGameObject()->AddComponent<engine::OnScreenJoystickWidget>();
    auto* zoom = Make<EditModeZoomInput>("Zoom");
    zoom->zoomSlider = slider;
    zoom->cameraControls = controls;
    int zooms = 0;
    zoom->OnZoom().AddListener([&] { ++zooms; });
    Step();
    EXPECT_FALSE(slider->GetGameObject()->ActiveSelf());
    zoom->HandlePinch(10.0f);  // outside EditMode
    EXPECT_EQ(zooms, 0);
    Take<ScissorsActiveTool>("Scissors");
    EXPECT_FALSE(slider->GetGameObject()->ActiveSelf());  // pinching is the zoom control: the slider never shows
    zoom->HandlePinch(10.0f);
    EXPECT_FLOAT_EQ(zoom->CurrentZoomValue01(), 0.6f);
    EXPECT_EQ(zooms, 1);
    // Both distances overshoot by far: 500 must stop at 1 and -2000 at 0. They are two more
    // accepted pinches, which brings the counter from 1 to 3.
    for (float dist : {500.0f, -2000.0f}) {
        zoom->HandlePinch(dist);
        EXPECT_FLOAT_EQ(zoom->CurrentZoomValue01(), dist > 0 ? 1.0f : 0.0f);
    }
    // The tool size multiplier in the holder follows the zoom, so it has reached 0 along with it.
    EXPECT_FLOAT_EQ(rig.holder->CurrentToolSizeMultiplier01(), 0.0f);
    TurnOn();
    // The value is at 0 here, so an accepted pinch of 10 would raise it; both the value and the
    // count of 3 must stay.
    zoom->HandlePinch(10.0f);
    EXPECT_FLOAT_EQ(zoom->CurrentZoomValue01(), 0.0f);
    EXPECT_EQ(zooms, 3);
    TurnOff();
    // Pressed at the point where the stick was placed. The tool is off again by now, so the
    // working joystick is the only thing left to block the pinch.
    engine::PointerEventData press;
    press.position = Vector2(200, 200);
    controls->joystick->OnPointerDown(press);
    ASSERT_TRUE(controls->IsWorking());
    zoom->HandlePinch(10.0f);
    EXPECT_EQ(zooms, 3);
}

// Compares the camera holder's target angle around each drag, since a sideways drag also counts as
// a rotation but must leave the pitch alone.
TEST_F(EditModeControlsTest, DragsCountOnlyTheirDominantAxisAndATieOnlyPitches) {
    auto* controls = Make<CameraEditModeControls>("CameraControls");
    int rotations = 0;
    controls->OnRotateCamera().AddListener([&] { ++rotations; });
    Step();
    Take<ScissorsActiveTool>("Scissors");
    const engine::Quaternion pitchBefore = rig.tools->TargetCameraHolderAngle();
    controls->HandleDrag(Vector2(30, 5));  // sideways: the chair's turn, not the pitch
    EXPECT_EQ(rig.tools->TargetCameraHolderAngle(), pitchBefore);
    controls->HandleDrag(Vector2(20, 20));  // a tie: the pitch only
    EXPECT_NE(rig.tools->TargetCameraHolderAngle(), pitchBefore);
    controls->HandleDrag(Vector2(0, 0));
    // The sideways drag and the tie make two rotations; the zero drag adds none.
    EXPECT_EQ(rotations, 2);
}

// Takes a tool that cannot be resized first, then one that can, so both outcomes of HandleGrabTool
// are seen on the same slider.
TEST_F(EditModeControlsTest, TheToolSizeSliderShowsForResizableToolsAndCarriesItsValue) {
    auto* size = Make<ChangeToolSizeSlider>("ToolSize");
    size->slider = size->GetGameObject()->AddComponent<engine::Slider>();
    size->increaseSizeButton = Make<engine::Button>("Bigger");
    size->decreaseSizeButton = Make<engine::Button>("Smaller");
    Step();
    auto* scissors = Take<ScissorsActiveTool>("Scissors");
    ASSERT_FALSE(scissors->AllowChangeSize());
    EXPECT_FALSE(size->GetGameObject()->ActiveSelf());
    rig.grabber->TryToRelease(true);
    Step();
    auto* spray = PhoneRig::MakeTool<SprayCanActiveTool>("Spray", Vector3(-0.35f, 0.9f, 0.9f));
    // Must be set before the grab, because HandleGrabTool asks AllowChangeSize only at that
    // moment.
    spray->allowChangeSize = true;
    Step();
    rig.grabber->TryToGrab(spray);
    Step(10);
    EXPECT_TRUE(size->GetGameObject()->ActiveSelf());
    // The slider's default, delivered to the holder by the grab.
    EXPECT_FLOAT_EQ(rig.holder->CurrentToolSize01(), 0.3f);
    // Two steps of 0.2 from 0.3 give 0.7.
    size->increaseSizeButton->OnClick().Invoke();
    size->increaseSizeButton->OnClick().Invoke();
    EXPECT_FLOAT_EQ(rig.holder->CurrentToolSize01(), 0.7f);
    // Five steps would take off 1.0 from 0.7, so the value has to stop at 0 instead of going
    // negative.
    for (int i = 0; i < 5; ++i) size->decreaseSizeButton->OnClick().Invoke();
    EXPECT_FLOAT_EQ(size->Value(), 0.0f);  // the slider's end
    // Moved away from both 0 and the default, so that finding 0.7 after the next grab can only
    // mean the value was kept.
    size->SetValue(0.7f);
    rig.grabber->TryToRelease(true);
    EXPECT_FALSE(size->GetGameObject()->ActiveSelf());
    rig.grabber->TryToGrab(spray);
    Step(10);
    EXPECT_FLOAT_EQ(rig.holder->CurrentToolSize01(), 0.7f);  // the earlier value
}

TEST_F(EditModeControlsTest, WalkingNeedsTheRemoteSwitchAndTheGrabButtonYieldsToThePropButtons) {
    auto* walk = Make<PlayerMoveControls>("Walk");
    Step();
    walk->SetActive(true);
    EXPECT_FALSE(walk->GetGameObject()->ActiveSelf());  // allowPlayerMovement is off by default
    // Changed on the live configuration: the next SetActive must read the switch again, not a copy
    // taken at start.
    GlobalManager::Instance()->RemoteConfig()->ui.sceneMode.allowPlayerMovement = true;
    walk->SetActive(true);
    EXPECT_TRUE(walk->GetGameObject()->ActiveSelf());

    auto* grab = Make<GrabberButton>("GrabButton");
    grab->controlButtonInactive = Make<ControlButtonView>("Inactive");
    grab->controlButtonReadyToGrab = Make<ControlButtonView>("Ready");
    grab->wearPropButton = engine::GameObject::Create("Wear");
    grab->wearPropButton->SetActive(false);
    Step();
    grab->SetState(MobileGrabberState::ReadyForGrab);
    EXPECT_TRUE(grab->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(grab->controlButtonReadyToGrab->IsActive());
    EXPECT_FALSE(grab->controlButtonInactive->IsActive());
    // Showing the prop button does not update the grab button by itself in this test; the
    // following SetState makes it look again, which is why the Idle state is sent after each
    // change.
    grab->wearPropButton->SetActive(true);
    grab->SetState(MobileGrabberState::Idle);
    EXPECT_FALSE(grab->GetGameObject()->ActiveSelf());
    grab->wearPropButton->SetActive(false);
    grab->SetState(MobileGrabberState::Idle);
    EXPECT_TRUE(grab->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(grab->controlButtonInactive->IsActive());
    grab->SetState(MobileGrabberState::ToolGrabbed);
    EXPECT_FALSE(grab->GetGameObject()->ActiveSelf());
}

// Follows one tool from grab to release and checks the music and the undo controls side by side,
// as both react to the same events.
TEST_F(EditModeControlsTest, TakingAToolLowersTheMusicAndEachSwitchOnStoresAnUndoState) {
    auto* musicGo = engine::GameObject::Create("AmbientMusic");
    musicGo->AddComponent<engine::AudioSource>()->SetVolume(1.0f);
    musicGo->AddComponent<AmbientMusic>();
    auto* volume = Make<AmbientMusicVolume>("MusicVolume");
    auto* screen = Make<UndoSystem::UndoScreen>("UndoScreen");
    auto* undoButton = Make<UndoSystem::UndoButton>("UndoButton");
    undoButton->button = undoButton->GetGameObject()->AddComponent<engine::Button>();
    screen->undoButton = undoButton;
    Step();
    ASSERT_TRUE(volume->MusicSource());
    EXPECT_FALSE(screen->GetGameObject()->ActiveSelf());

    Take<ScissorsActiveTool>("Scissors");
    EXPECT_TRUE(screen->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(undoButton->button->Interactable());
    // Leaves time for the volume to move from 1.0 to 0.5; the same wait after the release covers
    // the way back.
    StepSeconds(0.2f);
    EXPECT_FLOAT_EQ(volume->MusicSource()->Volume(), 0.5f);
    TurnOn();
    // Switching on has stored a state, yet the button stays off until the tool stops, so the two
    // are checked separately.
    EXPECT_TRUE(screen->GetHairUndo()->CanUndo());
    EXPECT_FALSE(undoButton->button->Interactable());  // off while the tool works
    TurnOff();
    EXPECT_TRUE(undoButton->button->Interactable());
    rig.grabber->TryToRelease(true);
    EXPECT_FALSE(screen->GetGameObject()->ActiveSelf());
    StepSeconds(0.2f);
    EXPECT_FLOAT_EQ(volume->MusicSource()->Volume(), 1.0f);
}

// With moveTime at 0.5 s the left swing peaks at 0.5 s and ends at 1.0 s. The second check, at
// 1.05 s, falls just inside the right swing, so Up is next; the third, at 1.5 s, meets the right
// peak. The tolerance of 1.0 allows for the peak falling between two steps.
TEST_F(EditModeControlsTest, TheCameraHintSwingsLeftRightUpDownInTurn) {
    auto* hint = Make<CameraEditModeJoystickAnimation>("Hint");
    hint->handleIcon = engine::GameObject::Create("Handle", hint->GetTransform())->GetTransform();
    Step();
    hint->Play();
    StepSeconds(0.5f);
    EXPECT_NEAR(hint->handleIcon->LocalPosition().x, -45.0f, 1.0f);  // out to the left, then back
    StepSeconds(0.55f);
    EXPECT_EQ(hint->NextMoveDirection(), CameraEditModeJoystickAnimation::MoveDirection::Up);
    StepSeconds(0.45f);
    EXPECT_NEAR(hint->handleIcon->LocalPosition().x, 45.0f, 1.0f);
    hint->Stop();
    // Checked right after Stop at a peak, so the icon must jump to the centre without waiting for
    // the swing back.
    EXPECT_EQ(hint->handleIcon->LocalPosition(), Vector3::Zero());
    EXPECT_FALSE(hint->IsPlaying());
}

}  // namespace
}  // namespace Game::Mobile
