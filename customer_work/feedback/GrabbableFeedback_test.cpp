/*
 * Drives the feedback components through a simulated rig: the fixture poses and grips the right
 * controller, the grab framework raises its hooks, and the tests read the recorded haptic
 * impulses, the clip on the hand's audio source or the state of an outline view. Items sit at (0,
 * 1, 0) while the hand waits at (1, 1, 0), so nothing is a candidate until Hover moves the hand.
 * Grab only closes the grip where the hand already is, so Hover has to come first.
 */
#include "customer_work/feedback/GrabbableFeedback.h"

#include <gtest/gtest.h>

#include "customer_work/feedback/CustomHaptics.h"
#include "customer_work/feedback/GrabbableOutlineActivator.h"
#include "customer_work/feedback/VisibilityState.h"
#include "customer_work/props/PropComponents.h"
#include "engine/render/Camera.h"
#include "vr_framework/grab/GrabTestRig.h"
#include "vr_framework/grab/GrabbableSceneEvents.h"

namespace Game {
namespace {

using engine::Vector3;
using Voq::ControllerHand;
constexpr ControllerHand R = ControllerHand::Right;

class GrabbableFeedbackTest : public Voq::test::GrabRigFixture {
protected:
    GrabbableFeedbackTest() {
        RegisterCustomerWorkPropComponents();
        ConnectRig();
        auto* cam = engine::GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->AddComponent<engine::Camera>();
        // From z = 2, facing -z, the camera has an item at (0, 1, 0) straight ahead, 2 units away,
        // so visibility checks pass unless a test arranges otherwise.
        cam->GetTransform()->SetPosition(Vector3(0, 1, 2));
        cam->GetTransform()->SetEulerAngles(Vector3(0, 180, 0));  // looks towards -z
        hand = MakeHand(R, Vector3(1, 1, 0), 0.05f);
        handSource = hand->GetGameObject()->AddComponent<engine::AudioSource>();
        handSource->SetPlayOnAwake(false);
    }
    Voq::Grabbable* Item(Vector3 at) {
        Voq::Grabbable* g = MakeItem("Tool", at);
        // Without gravity the item stays where it was put while frames run, so the pose Hover
        // copies from it remains right.
        g->GetComponent<engine::Rigidbody>()->SetUseGravity(false);
        return g;
    }
    RandomAudioPlayer* Sound(engine::GameObject* on, const char* name) {
        auto* player = on->AddComponent<RandomAudioPlayer>();
        // With a single entry the random pick has one outcome, so the clip's name tells which
        // player sounded.
        player->sounds = {engine::AudioClip::Create(name, 441, 1, 44100)};
        return player;
    }
    std::size_t Pulses() { return Controller(R).HapticImpulses().size(); }
    void Hover(Voq::Grabbable* item) {
        SetPose(R, item->GetTransform()->Position());
        Frames(2);
    }
    void Grab() {
        SetGrip(R, 1.0f);
        Frames(2);
    }
    void Release() {
        SetGrip(R, 0.0f);
        Frames(2);
    }

    Voq::Grabber* hand = nullptr;
    engine::AudioSource* handSource = nullptr;
};

TEST_F(GrabbableFeedbackTest, HoverAndGrabSoundOnTheHandAndPulseAndReleaseStopsTheBuzz) {
    Voq::Grabbable* tool = Item(Vector3(0, 1, 0));
    engine::GameObject* o = tool->GetGameObject();
    auto* visibility = o->AddComponent<VisibilityState>();
    auto* hoverSound = Sound(o, "hover");
    auto* grabSound = Sound(o, "grab");
    // The fields are read at creation, as content sets them.
    {
        engine::ConstructionScope scope;
        auto* feedback = o->AddComponent<GrabbableFeedback>();
        feedback->visibilityState = visibility;
        feedback->audioHover = hoverSound;
        feedback->audioGrab = grabSound;
        feedback->hapticsHover = {0.1f, 0.2f, 0.05f};
        feedback->hapticsGrab = {0.1f, 0.7f, 0.05f};
    }
    auto* feedback = o->GetComponent<GrabbableFeedback>();
    ASSERT_NE(feedback->Hook(), nullptr);

    Hover(tool);
    // Exactly one, although Hover runs two frames: the pulse belongs to becoming the candidate,
    // not to staying one.
    ASSERT_EQ(Pulses(), 1u);
    EXPECT_FLOAT_EQ(Controller(R).HapticImpulses().back().amplitude, 0.2f);
    EXPECT_EQ(handSource->Clip()->Name(), "hover");

    Grab();
    ASSERT_TRUE(tool->BeingHeld);
    EXPECT_EQ(feedback->Hook()->CurrentGrabber(), hand);
    EXPECT_FLOAT_EQ(Controller(R).HapticImpulses().back().amplitude, 0.7f);
    EXPECT_EQ(handSource->Clip()->Name(), "grab");

    feedback->TryStartContinuousHaptic(0.5f, 0.3f);
    const std::size_t before = Pulses();
    Frames(30);  // 0.5 s: a pulse every 0.1 s
    // About five pulses fit into 0.5 s; the bound of four leaves room for where the frames fall.
    EXPECT_GE(Pulses() - before, 4u);
    Release();
    // Nothing here calls StopContinuousHaptic: the release itself has to end the buzz.
    EXPECT_FALSE(feedback->IsBuzzing());
    EXPECT_EQ(feedback->Hook()->CurrentGrabber(), nullptr);
    const std::size_t stopped = Pulses();
    // Twenty frames are about 0.33 s, long enough for a buzz that still ran to add pulses.
    Frames(20);
    EXPECT_EQ(Pulses(), stopped);
}

// One sphere out of view is enough to hide the whole item, and a hidden item gives no hover pulse
// even though the hand is on it. The later checks ask IsVisible directly, without a new hover.
TEST_F(GrabbableFeedbackTest, AnItemPartlyOutOfViewGivesNoHoverFeedback) {
    Voq::Grabbable* tool = Item(Vector3(0, 1, 0));
    engine::GameObject* o = tool->GetGameObject();
    auto* visibility = o->AddComponent<VisibilityState>();
    // One sphere in view, one far to the side of the camera.
    visibility->boundingSpheres = {{Vector3::Zero(), 0.05f}, {Vector3(30, 0, 0), 0.05f}};
    {
        engine::ConstructionScope scope;
        auto* feedback = o->AddComponent<GrabbableFeedback>();
        feedback->visibilityState = visibility;
        feedback->hapticsHover = {0.1f, 0.2f, 0.05f};
    }
    Hover(tool);
    EXPECT_EQ(Pulses(), 0u);
    visibility->boundingSpheres.pop_back();
    EXPECT_TRUE(visibility->IsVisible());
    o->SetActive(false);
    EXPECT_FALSE(visibility->IsVisible());
    visibility->boundingSpheres.clear();
    EXPECT_FALSE(visibility->IsVisible());  // inactive: never visible
    o->SetActive(true);
    EXPECT_TRUE(visibility->IsVisible());  // no spheres: visible while active
}

TEST_F(GrabbableFeedbackTest, FeedbackWithoutAGrabbableFailsAtCreation) {
    auto* o = engine::GameObject::Create("Loose");
    // No construction scope here, so OnCreated runs inside AddComponent. Its throw reaches the
    // test as a log entry, not as an exception.
    o->AddComponent<GrabbableFeedback>();
    EXPECT_TRUE(Logs().Contains("Cannot find a containing grabbable for Loose"));
}

TEST_F(GrabbableFeedbackTest, CustomHapticsPulsesOnlyTheHandThatGrabbedItAndStopsOnRelease) {
    Voq::Grabbable* tool = nullptr;
    CustomHaptics* haptics = nullptr;
    {
        engine::ConstructionScope scope;  // the grabbable lists the event components made with it
        tool = Item(Vector3(0, 1, 0));
        tool->GetGameObject()->AddComponent<Voq::GrabbableSceneEvents>();
        haptics = tool->GetGameObject()->AddComponent<CustomHaptics>();
        haptics->continuousHapticPeriod = 0.1f;
    }
    Frames();
    haptics->DoHaptics();  // never grabbed (the phone): nothing
    haptics->DoContinuousHaptic();
    // Ten frames are about 0.17 s, longer than the 0.1 s period, so a loop that had wrongly
    // started would show up.
    Frames(10);
    EXPECT_EQ(Pulses(), 0u);
    haptics->StopContinuousHaptic();

    Hover(tool);
    const std::size_t hover = Pulses();  // the framework's own candidate pulse stays
    Grab();
    EXPECT_EQ(Pulses(), hover);  // no grab pulse
    haptics->DoHaptics();
    EXPECT_EQ(Pulses(), hover + 1);
    haptics->DoContinuousHaptic();
    Frames(31);
    // One pulse comes from DoHaptics and at least three from the loop, which has about 0.52 s at a
    // period of 0.1 s.
    EXPECT_GE(Pulses(), hover + 4);
    Release();
    EXPECT_FALSE(haptics->IsBuzzing());
    const std::size_t stopped = Pulses();
    Frames(20);
    EXPECT_EQ(Pulses(), stopped);
}

TEST_F(GrabbableFeedbackTest, OutlineFollowsHoverUntilGrabbed) {
    Voq::Grabbable* tool = Item(Vector3(0, 1, 0));
    engine::GameObject* o = tool->GetGameObject();
    auto* view = engine::GameObject::Create("Outline");
    view->GetTransform()->SetParent(o->GetTransform(), false);
    view->SetActive(false);
    // The outline must be on the object before the activator, which looks it up once in OnCreated.
    o->AddComponent<QelOutline>()->bakedOutlineViews = {engine::Ref<engine::GameObject>(view)};
    auto* activator = o->AddComponent<GrabbableOutlineActivator>();
    Hover(tool);
    EXPECT_TRUE(view->ActiveSelf());
    Grab();
    // The activator's grab hook only sets a flag, so this also relies on a candidate change
    // reaching it around the grab.
    EXPECT_FALSE(view->ActiveSelf());
    Release();
    // The hand leaves before the check: still on the item after the release, it could make it a
    // candidate again and show the outline.
    SetPose(R, Vector3(1, 1, 0));
    Frames(3);
    EXPECT_FALSE(view->ActiveSelf());
    EXPECT_FALSE(activator->IsOutlineShown());
    Hover(tool);
    // Showing again proves that the release cleared the held flag.
    EXPECT_TRUE(view->ActiveSelf());
    SetPose(R, Vector3(1, 1, 0));
    Frames(3);
    EXPECT_FALSE(view->ActiveSelf());
}

}  // namespace
}  // namespace Game
