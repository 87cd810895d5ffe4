/*
 * Drives a tool with a simulated hand and checks how GrabStateChecker answers: its states, the
 * pause of its colliders, activation counts, teleporting, outlines and the grab sound. Tests build
 * the tool with Tool(), or with MakeTool where fields or components must be in place before it
 * starts, then grab, release and step frames explicitly. The analytics table and the outline gate
 * are static and outlive a single test, so the fixture empties the table and each test that
 * installs a gate also uninstalls it.
 */
#include "customer_work/tools/GrabStateChecker.h"

#include <gtest/gtest.h>

#include "core/analytics/GameplayEventSenders.h"
#include "customer_work/feedback/RandomAudioPlayer.h"
#include "customer_work/tools/ToolOutlineGate.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "customer_work/tools/ToolTestRig.h"
#include "engine/physics/BoxCollider.h"

namespace Game::test {
namespace {

using engine::Vector3;
using Lumbrix::Analytics::GrabbableItemAnalytics;
using State = GrabStateChecker::State;
constexpr auto R = Voq::ControllerHand::Right;

class GrabStateCheckerTest : public ToolRigFixture {
protected:
    // The hand waits one metre from the tool's default place, (1, 1, 0) against (0, 1, 0). The
    // table is emptied here as well as in the destructor, because entries left by an earlier test
    // would break the checks for an empty table.
    GrabStateCheckerTest() {
        ConnectRig();
        MakeHand(R, Vector3(1, 1, 0));
        GrabbableItemAnalytics::ItemsData().clear();
    }
    ~GrabStateCheckerTest() override { GrabbableItemAnalytics::ItemsData().clear(); }

    // The tool has already run a frame when it is returned, so fields that matter to its start
    // can't be set on the result; pass a set-up callback to MakeTool for those.
    GrabStateChecker* Tool(Vector3 at = Vector3(0, 1, 0)) {
        engine::GameObject* o = MakeTool("Clipper", at);
        auto* checker = o->GetComponent<GrabStateChecker>();
        checker->analyticsID = "clipper";
        Frames(1);
        return checker;
    }
    engine::Collider* BoxOf(GrabStateChecker* c) { return c->GetComponent<engine::BoxCollider>(); }
};

TEST_F(GrabStateCheckerTest, GrabReleaseAndSettleRunTheStatesAndPauseTheCollidersForHalfASecond) {
    GrabStateChecker* tool = Tool();
    Frames(4);
    EXPECT_EQ(tool->CurrentState(), State::Idle) << "the first release of the set-up settles";
    EXPECT_EQ(tool->GetTransform()->Parent(), nullptr) << "detached to the scene root";
    // Subscribing only after the set-up has settled keeps its first Falling and Idle out of the
    // list, so the final comparison sees just this one grab and release.
    std::vector<State> seen;
    tool->OnStateChanged.Subscribe([&](State s) { seen.push_back(s); });

    GrabWith(R, *tool->GetGameObject());
    ASSERT_EQ(tool->CurrentState(), State::Grabbed);
    EXPECT_TRUE(BoxOf(tool)->Enabled()) << "the colliders stay on for the first 0.05 s";
    Frames(3);
    EXPECT_FALSE(BoxOf(tool)->Enabled()) << "then they pause";
    // With the three frames above this makes 30 frames since the grab, enough to pass both the
    // 0.05 s delay and the 0.5 s mark.
    Step(27, kDt);
    EXPECT_TRUE(BoxOf(tool)->Enabled()) << "and come back after 0.5 s";

    Release(R);
    EXPECT_EQ(tool->CurrentState(), State::Falling);
    Frames(4);
    EXPECT_EQ(tool->CurrentState(), State::Idle);
    EXPECT_EQ(seen, (std::vector<State>{State::Grabbed, State::Falling, State::Idle}));
}

// Covers both moments at which a release can meet the pause: while the colliders are off, and
// while the switch-off is still only pending.
TEST_F(GrabStateCheckerTest, AReleaseEndsTheColliderPauseEvenBeforeItBegan) {
    GrabStateChecker* tool = Tool();
    GrabWith(R, *tool->GetGameObject());
    Frames(4);
    ASSERT_FALSE(BoxOf(tool)->Enabled());
    Release(R);
    EXPECT_TRUE(BoxOf(tool)->Enabled()) << "a release during the pause switches the colliders on at once";

    // Let go within the first 0.05 s: the pause must not start afterwards, or the tool falls through the floor.
    GrabWith(R, *tool->GetGameObject());
    ASSERT_EQ(tool->CurrentState(), State::Grabbed);
    Release(R);
    // Forty frames outlast the 30 in which the first test sees a whole pause begin and end, so a
    // pending switch-off that survived the release would show up in one of them.
    for (int i = 0; i < 40; ++i) {
        Frames(1);
        ASSERT_TRUE(BoxOf(tool)->Enabled()) << "frame " << i;
    }
}

TEST_F(GrabStateCheckerTest, AForcedDropOfAHeldToolEndsIdle) {
    GrabStateChecker* tool = Tool();
    GrabWith(R, *tool->GetGameObject());
    ASSERT_TRUE(tool->Grabbable()->BeingHeld);
    // No frame is stepped before the checks, so both the release from the hand and the change to
    // Idle must happen inside this call.
    tool->ForceDrop();
    EXPECT_FALSE(tool->Grabbable()->BeingHeld);
    EXPECT_EQ(tool->CurrentState(), State::Idle) << "the drop's Falling is overridden at once";
}

TEST_F(GrabStateCheckerTest, ActivationsAreCountedBetweenGrabAndDropAndATriggerUpAloneSendsNothing) {
    GrabStateChecker* tool = Tool();
    auto& events = *tool->GetComponent<Voq::GrabbableSceneEvents>();
    events.OnTriggerUp();
    EXPECT_TRUE(GrabbableItemAnalytics::ItemsData().empty());

    GrabWith(R, *tool->GetGameObject());
    // Down, up, down makes two activations, and the trigger is left pressed so that the release
    // below meets an activation that is still open.
    Trigger(R, true);
    Trigger(R, false);
    Trigger(R, true);
    EXPECT_EQ(GrabbableItemAnalytics::ItemsData()["clipper"].ActivationsAmount, 2);
    EXPECT_TRUE(tool->isActivated);
    Release(R);
    EXPECT_FALSE(tool->isActivated) << "the drop closes the open activation";

    tool->sendAnalyticsEvents = false;
    // The grab above left an entry, so the table must be emptied before its emptiness can show
    // that the muted tool recorded nothing.
    GrabbableItemAnalytics::ItemsData().clear();
    events.OnTriggerDown();
    EXPECT_TRUE(GrabbableItemAnalytics::ItemsData().empty());
}

// The two permissions are closed one at a time, with the other open, to show that either of them
// alone is enough to refuse the teleport.
TEST_F(GrabStateCheckerTest, TeleportPutsTheToolBackUnlessForbiddenAndDestroysOneThatDoesNotTeleport) {
    GrabStateChecker* tool = Tool(Vector3(0, 1, 0));
    tool->GetTransform()->SetPosition(Vector3(2, 0.2f, 1));
    tool->SetAllowTeleport(false);
    tool->TeleportItem();
    EXPECT_EQ(tool->GetTransform()->Position(), Vector3(2, 0.2f, 1));
    tool->SetAllowTeleport(true);
    tool->SetAllowedToTeleportInitially(false);
    tool->TeleportItem();
    EXPECT_EQ(tool->GetTransform()->Position(), Vector3(2, 0.2f, 1));
    tool->SetAllowedToTeleportInitially(true);

    bool shown = false;
    tool->onSetVisible.Subscribe([&](bool v) { shown = v; });
    // Both refused attempts left the tool at (2, 0.2, 1), so its return to (0, 1, 0) can only come
    // from this call.
    tool->SetVisible(true);
    EXPECT_EQ(tool->GetTransform()->Position(), Vector3(0, 1, 0));
    EXPECT_TRUE(tool->GetComponent<engine::Rigidbody>()->IsKinematic());
    EXPECT_TRUE(shown);

    // A Ref turns false when its object is destroyed, so it can still be tested after the frame,
    // where a raw pointer would dangle.
    engine::Ref<GrabStateChecker> doomed(Tool(Vector3(0, 2, 0)));
    doomed->teleportOnDrop = false;
    doomed->TeleportItem();
    Frames(1);
    EXPECT_FALSE(doomed);
}

TEST_F(GrabStateCheckerTest, ATouchThatNeverTeleportsButSticksOnReleaseIsRefusedNotDestroyed) {
    auto* holder = engine::GameObject::Create("Holder");
    holder->GetTransform()->SetPosition(Vector3(0.5f, 1, 0));
    // The fields are set in the callback because the conflict between them is settled during the
    // tool's start. The start clears the stick flag, logs an error naming it and leaves the tool
    // at the holder, (0.5, 1, 0).
    engine::GameObject* o = MakeTool("Gun", Vector3(0, 1, 0), [&](engine::GameObject& t) {
        auto* c = t.GetComponent<GrabStateChecker>();
        c->teleportOnDrop = false;
        c->stickToTransformOnRelease = true;
        c->stickToTransform = holder->GetTransform();
    });
    engine::Ref<engine::GameObject> tool(o);
    Frames(2);
    ASSERT_TRUE(tool) << "the tool survives its start";
    EXPECT_FALSE(tool->GetComponent<GrabStateChecker>()->stickToTransformOnRelease);
    EXPECT_EQ(tool->GetTransform()->Position(), holder->GetTransform()->Position()) << "it sits at its holder";
    EXPECT_TRUE(Logs().Contains(engine::LogType::Error, "stickToTransformOnRelease"));
}

TEST_F(GrabStateCheckerTest, DisablingGrabbingTakesTheToolFromTheHandUnlessTheGateIsClosed) {
    GrabStateChecker* tool = Tool();
    GrabWith(R, *tool->GetGameObject());
    ASSERT_TRUE(tool->Grabbable()->BeingHeld);
    tool->SetAllowChangeGrabbableState(false);
    // With the gate closed this request is ignored, so the tool stays grabbable. The same call
    // after reopening the gate both empties the hand and disables the grabbable.
    tool->EnableGrabbing(false);
    EXPECT_TRUE(tool->Grabbable()->Enabled());
    tool->SetAllowChangeGrabbableState(true);
    tool->EnableGrabbing(false);
    EXPECT_FALSE(tool->Grabbable()->BeingHeld);
    EXPECT_FALSE(tool->Grabbable()->Enabled());
    tool->EnableGrabbing(true);
    EXPECT_TRUE(tool->Grabbable()->Enabled());
}

TEST_F(GrabStateCheckerTest, AReleaseOfAnInactiveToolLeavesItsStateAlone) {
    GrabStateChecker* tool = Tool();
    GrabWith(R, *tool->GetGameObject());
    tool->SetEnabled(false);
    // The event is raised directly, without the hand, so that the release reaches the disabled
    // component; an active tool would go to Falling here.
    tool->GetComponent<Voq::GrabbableSceneEvents>()->OnRelease();
    EXPECT_EQ(tool->CurrentState(), State::Grabbed);
}

TEST_F(GrabStateCheckerTest, HoverOutlinesOnlyWhileNoTutorialHoldsThem) {
    GrabStateChecker* tool = Tool();
    auto& events = *tool->GetComponent<Voq::GrabbableSceneEvents>();
    bool blocked = true;
    auto* gate = engine::GameObject::Create("Tutorials");
    // The predicate reads the local variable by reference: flipping it below changes the gate's
    // answer without a new install, and the gate must not be asked again once this test has
    // returned.
    ToolOutlineGate::Install(gate->GetTransform(), [&] { return blocked; });
    events.onBecomesClosestGrabbable.Invoke();
    EXPECT_FALSE(tool->AvailableForRemotePickup());
    blocked = false;
    events.onBecomesClosestRemoteGrabbable.Invoke();
    EXPECT_TRUE(tool->AvailableForRemotePickup());
    engine::Object::DestroyImmediate(gate);
    EXPECT_TRUE(GrabStateChecker::CanManageOutline()) << "a destroyed gate holds nothing back";
    ToolOutlineGate::Uninstall(nullptr);
}

TEST_F(GrabStateCheckerTest, OnlyAGrabOfAnOutlinedToolPlaysTheGrabSoundOnTheHand) {
    engine::GameObject* o = MakeTool("Scissors", Vector3(0, 1, 0), [](engine::GameObject& t) {
        t.AddComponent<engine::AudioSource>();
        // 44100 samples at 44100 Hz last one second, so a sound started by a grab is still playing
        // when it is counted.
        t.AddComponent<RandomAudioPlayer>()->sounds = {engine::AudioClip::Create("snip", 44100, 1, 44100)};
    });
    // Hover would outline the tool at every approach; a tutorial holding outlines keeps it un-outlined.
    auto* tutorial = engine::GameObject::Create("Tutorials");
    ToolOutlineGate::Install(tutorial->GetTransform(), [] { return true; });
    auto* handSource = engine::GameObject::Find("RightHand")->AddComponent<engine::AudioSource>();
    Frames(1);
    auto* tool = o->GetComponent<GrabStateChecker>();
    int plays = 0;
    // Stopping the source after each look makes the next count see only a sound started since
    // then.
    auto count = [&] {
        if (handSource->IsPlaying()) ++plays;
        handSource->Stop();
    };
    GrabWith(R, *o);
    count();
    EXPECT_EQ(plays, 0) << "never outlined: silent";
    Release(R);
    // An explicit call outlines the tool although the gate holds back hover outlines. The next
    // grab uses that outline up, which is why the third grab is silent.
    tool->SetOutlineVisible(true);
    GrabWith(R, *o);
    count();
    EXPECT_EQ(plays, 1);
    Release(R);
    GrabWith(R, *o);
    count();
    EXPECT_EQ(plays, 1) << "silent again until outlined again";
    ToolOutlineGate::Uninstall(tutorial->GetTransform());
}

}  // namespace
}  // namespace Game::test
