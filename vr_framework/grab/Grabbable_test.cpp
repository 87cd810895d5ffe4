/*
 * Drives grabbing end to end in a simulated rig: a test places items and hands, sets grip, trigger
 * or pose values, runs frames, and then checks the hands, the items and the hooks raised. Most
 * input reaches the code through the bridge and the frame loop, so frame counts and the order of
 * input changes matter. A grip left closed by one step has to be opened for a frame before it can
 * start another grab. Some tests call a method directly instead, to pin down one step without the
 * frame loop altering its input.
 */
#include "vr_framework/grab/Grabbable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/physics/Physics.h"
#include "vr_framework/grab/GrabPoint.h"
#include "vr_framework/grab/GrabTestRig.h"
#include "vr_framework/grab/GrabbableSceneEvents.h"

namespace Voq::test {
namespace {

using engine::Quaternion;
using engine::Vector3;
constexpr auto R = ControllerHand::Right;
constexpr auto L = ControllerHand::Left;

// Writes every hook it gets into a shared log, prefixed with its name.
class Recorder : public GrabbableEvents {
public:
    std::string name = "rec";
    // Not owned. Null switches logging off, which the fixture relies on during teardown.
    std::vector<std::string>* log = nullptr;
    // Optional callback run inside OnGrab, letting a test change the scene while hooks are still
    // being delivered.
    std::function<void()> onGrab;
    void Add(const std::string& what) {
        if (log) log->push_back(name + ":" + what);
    }
    using GrabbableEvents::OnBecomesClosestGrabbable;
    using GrabbableEvents::OnNoLongerClosestGrabbable;
    // The base call stores thisGrabber, which the first test reads. The entry is logged before the
    // callback runs, so whatever the callback sets off is listed after this grab.
    void OnGrab(Grabber* g) override {
        GrabbableEvents::OnGrab(g);
        Add("grab");
        if (onGrab) onGrab();
    }
    void OnRelease() override { Add("release"); }
    void OnBecomesClosestGrabbable(ControllerHand) override { Add("closest"); }
    void OnBecomesClosestGrabbable(Grabber*) override { Add("closestG"); }
    void OnNoLongerClosestGrabbable(ControllerHand) override { Add("notClosest"); }
    void OnTriggerDown() override { Add("triggerDown"); }
    void OnTriggerUp() override { Add("triggerUp"); }
    void OnButton1Down() override { Add("button1Down"); }
};

class GrabbableTest : public GrabRigFixture {
protected:
    // The log goes before the engine's teardown, which may still raise hooks.
    ~GrabbableTest() override {
        // The log is a member of this class and is destroyed before the base fixture's destructor
        // runs. A recorder still pointing at it by then would write into a dead vector.
        for (Recorder* r : engine::Object::FindObjectsOfType<Recorder>(true)) r->log = nullptr;
    }
    Recorder* AddRecorder(Grabbable* g, const std::string& name) {
        auto* r = g->GetGameObject()->AddComponent<Recorder>();
        r->name = name;
        r->log = &log;
        return r;
    }
    // An item with two recorders made in one go, so the Grabbable's cached list has both.
    Grabbable* RecordedItem(Vector3 at) {
        engine::ConstructionScope scope;
        Grabbable* g = MakeItem("Item", at);
        // Without gravity the item stays where it was placed, within the hand's reach, until a
        // test grabs it.
        g->GetComponent<engine::Rigidbody>()->SetUseGravity(false);
        first = AddRecorder(g, "a");
        second = AddRecorder(g, "b");
        return g;
    }
    // Closes the grip fully and runs two frames, after which callers read the result. It never
    // opens the grip, so a hand that is already closed needs SetGrip to a low value and a frame
    // first.
    void Squeeze(ControllerHand hand) {
        SetGrip(hand, 1.0f);
        Frames(2);
    }
    std::vector<std::string> log;
    Recorder* first = nullptr;
    Recorder* second = nullptr;
};

// Covers delivery order across components, removal of a listener in the middle of a hook, the
// order of trigger edges, and what is left after a release. The log is cleared before each stage,
// so each comparison sees only that stage's hooks.
TEST_F(GrabbableTest, HooksReachEveryListenerInOrderAndAListenerRemovedDuringAHookIsSkipped) {
    ConnectRig();
    Grabbable* item = RecordedItem(Vector3(0, 1, 0));
    Grabber* hand = MakeHand(R, Vector3(0, 1, 0));
    Frames(2);
    // Becoming the closest candidate: hand overload first, then the grabber overload, per component.
    EXPECT_EQ(log, (std::vector<std::string>{"a:closest", "a:closestG", "b:closest", "b:closestG"}));
    log.clear();
    // DestroyImmediate takes b away while the grab hook is still going round the cached list, so
    // delivery has to notice that an entry has gone since the list was made.
    first->onGrab = [this] { engine::Object::DestroyImmediate(second); };
    Squeeze(R);
    ASSERT_TRUE(hand->HoldingItem());
    // b went during a's hook and hears nothing; a, once held, is no longer the hand's candidate and hears that.
    EXPECT_EQ(log, (std::vector<std::string>{"a:grab", "a:notClosest"}));
    EXPECT_EQ(first->thisGrabber.Get(), hand);

    // A trigger released and pressed within one frame: the release edge first.
    log.clear();
    SetTrigger(R, 1.0f);
    Frames();
    SetTrigger(R, 0.0f);
    Frames();
    EXPECT_EQ(log, (std::vector<std::string>{"a:triggerDown", "a:triggerUp"}));
    log.clear();
    InputBridge* b = Bridge();
    // Both edges are set by hand and callEvents is called directly, because a frame in between
    // would let the bridge work the edges out again from the trigger value.
    b->RightTriggerUp = b->RightTriggerDown = true;
    item->callEvents(hand);
    EXPECT_EQ(log, (std::vector<std::string>{"a:triggerUp", "a:triggerDown"}));

    log.clear();
    SetGrip(R, 0.0f);
    Frames();
    EXPECT_FALSE(item->BeingHeld);
    // Only the first entry is pinned: release has to come before any other hook that letting go
    // sets off, such as the item becoming a candidate again.
    EXPECT_EQ(log.front(), "a:release");
    EXPECT_EQ(first->thisGrabber.Get(), hand);  // survives the release
}

// A grab needs a grip that closes near the item. A hand that was closed beforehand and then moved
// onto it must stay empty, however long it waits there.
TEST_F(GrabbableTest, AClosedGripSlidOntoAnItemDoesNotGrabUntilItOpensAgain) {
    ConnectRig();
    Grabbable* item = MakeItem("Item", Vector3(0, 1, 0));
    item->GetRigidbody()->SetUseGravity(false);
    Grabber* hand = MakeHand(R, Vector3(1, 1, 0));
    SetGrip(R, 1.0f);
    // 36 frames for 0.6 s means the rig runs 60 frames a second; the longer waits in this file
    // count on the same rate.
    Frames(36);  // 0.6 s closed in the air
    EXPECT_FALSE(hand->FreshGrip);
    SetPose(R, Vector3(0, 1, 0));
    Frames(3);
    EXPECT_FALSE(hand->HoldingItem());
    // The grip need not open fully: falling from 1.0 to 0.5 is enough to make the next close, to
    // 0.9, count as fresh.
    SetGrip(R, 0.5f);
    Frames();
    SetGrip(R, 0.9f);
    Frames(2);
    EXPECT_TRUE(hand->HoldingItem());
}

// First the default hold with the trigger as the grab button, where easing off drops the item,
// then Toggle, where one press takes it and the next press drops it.
TEST_F(GrabbableTest, TriggerAndToggleGrabs) {
    ConnectRig();
    Grabbable* item = MakeItem("Item", Vector3(0, 1, 0));
    item->GetRigidbody()->SetUseGravity(false);
    item->GrabButton = GrabButton::Trigger;
    Grabber* hand = MakeHand(R, Vector3(0, 1, 0));
    Frames();
    SetTrigger(R, 0.9f);
    Frames(2);
    EXPECT_TRUE(hand->HoldingItem());
    // Half-pulled already counts as let go for a held item: 0.9 took it and 0.5 drops it.
    SetTrigger(R, 0.5f);
    Frames();
    EXPECT_FALSE(hand->HoldingItem());

    item->Grabtype = HoldType::Toggle;
    // The trigger still stands at 0.5 from the release, so it goes to zero for a frame to make the
    // following pull a new press.
    SetTrigger(R, 0.0f);
    Frames();
    SetTrigger(R, 1.0f);
    Frames(2);
    EXPECT_TRUE(hand->HoldingItem());
    SetTrigger(R, 0.0f);
    Frames(3);
    EXPECT_TRUE(hand->HoldingItem());  // letting go is not a press
    SetTrigger(R, 1.0f);
    Frames(2);
    EXPECT_FALSE(hand->HoldingItem());
}

// Runs one item through the three second-hand behaviours in turn, each stage starting from the
// hold the previous one left: right hand, then left after the swap, then both.
TEST_F(GrabbableTest, SecondHandRulesNoneSwapAndDual) {
    ConnectRig();
    std::vector<std::string> seen;
    Grabbable* item = RecordedItem(Vector3(0, 1, 0));
    Grabber* right = MakeHand(R, Vector3(0, 1, 0));
    Grabber* left = MakeHand(L, Vector3(0.02f, 1, 0));
    item->GrabPhysics = GrabPhysics::None;
    Squeeze(R);
    ASSERT_EQ(right->HeldGrabbable.Get(), item);
    Squeeze(L);
    EXPECT_FALSE(left->HoldingItem());  // None: not grabbable while held

    item->SecondaryGrabBehavior = OtherGrabBehavior::SwapHands;
    // The refused attempt left this grip closed, and it has to open before the left hand can try
    // again.
    SetGrip(L, 0);
    Frames();
    Squeeze(L);
    EXPECT_EQ(left->HeldGrabbable.Get(), item);
    EXPECT_FALSE(right->HoldingItem());

    item->SecondaryGrabBehavior = OtherGrabBehavior::DualGrab;
    // The swap emptied the right hand without its grip opening, so the same reset is needed on
    // this side.
    SetGrip(R, 0);
    Frames();
    log.clear();
    Squeeze(R);
    EXPECT_TRUE(item->BeingHeldWithTwoHands());
    EXPECT_EQ(std::count(log.begin(), log.end(), "a:grab"), 0);  // only the first hand's grab raises OnGrab
    // The left hand took the item in the swap, so it is the first holder here and the right hand
    // joins as the second.
    EXPECT_EQ(item->GetPrimaryGrabber(), left);
}

// Two hands steer the item from the average of their positions, and with Transfer the hand that
// stays keeps the item when the other lets go.
TEST_F(GrabbableTest, DualGrabTargetsTheMidpointAndTransferHandsItOver) {
    ConnectRig();
    Grabbable* item = MakeItem("Item", Vector3(0, 1, 0), GrabPhysics::Kinematic);
    item->SecondaryGrabBehavior = OtherGrabBehavior::DualGrab;
    item->GrabMechanic = GrabType::Snap;
    item->TwoHandedDropBehavior = TwoHandedDropMechanic::Transfer;
    Grabber* right = MakeHand(R, Vector3(0, 1, 0));
    Grabber* left = MakeHand(L, Vector3(0, 1, 0));
    Squeeze(R);
    Squeeze(L);
    // The hands move the same distance to either side, to x = -0.1 and x = 0.1, so their average
    // is x = 0.
    SetPose(R, Vector3(-0.1f, 1, 0));
    SetPose(L, Vector3(0.1f, 1, 0));
    Frames(2);
    EXPECT_NEAR(item->GetGrabbersAveragedPosition().x, 0.0f, 1e-4f);
    // The first hand is the one that opens, which is the harder case: the primary role has to pass
    // to the left hand and the hold must not end.
    SetGrip(R, 0.0f);
    Frames();
    EXPECT_TRUE(item->BeingHeld);
    EXPECT_EQ(item->GetPrimaryGrabber(), left);
    EXPECT_EQ(left->HeldGrabbable.Get(), item);
    EXPECT_FALSE(right->HoldingItem());
}

// Losing the item from outside has to clear the hold within one frame, although the grip stays
// closed throughout.
TEST_F(GrabbableTest, AHeldItemThatIsDestroyedOrDisabledLeavesTheHandEmpty) {
    ConnectRig();
    Grabbable* item = MakeItem("Item", Vector3(0, 1, 0));
    Grabber* hand = MakeHand(R, Vector3(0, 1, 0));
    Squeeze(R);
    ASSERT_TRUE(hand->HoldingItem());
    item->SetEnabled(false);
    Frames();
    EXPECT_FALSE(hand->HoldingItem());
    EXPECT_FALSE(item->BeingHeld);

    // Placed 0.02 from the first item, well within reach. The first one is disabled by now, so it
    // cannot compete for the next grab.
    Grabbable* other = MakeItem("Other", Vector3(0, 1, 0.02f));
    // The grip is still closed from the first hold; without opening it the next squeeze would not
    // be fresh.
    SetGrip(R, 0.0f);
    Frames();
    Squeeze(R);
    ASSERT_EQ(hand->HeldGrabbable.Get(), other);
    // Destroys the whole object and not just the component, so the hand's reference itself goes
    // dead, unlike in the disabled case above.
    engine::Object::Destroy(other->GetGameObject());
    Frames();
    EXPECT_FALSE(hand->HoldingItem());
}

// The body is kinematic only for the length of the hold, and its previous state has to come back
// on release.
TEST_F(GrabbableTest, KinematicHoldFollowsTheHandWithinOneStep) {
    ConnectRig();
    Grabbable* item = MakeItem("Item", Vector3(0.5f, 1, 0), GrabPhysics::Kinematic);
    Grabber* hand = MakeHand(R, Vector3(0.5f, 1, 0));
    Squeeze(R);
    ASSERT_TRUE(hand->HoldingItem());
    EXPECT_TRUE(item->GetRigidbody()->IsKinematic());
    // Precise keeps the offset the item had at the grab.
    const Vector3 offset = item->GetTransform()->Position() - hand->GetTransform()->Position();
    // The hand moves by (0.3, 0.3, 0.1), about 0.44 in all. An item that had not caught up would
    // miss the 0.001 tolerance by a wide margin.
    SetPose(R, Vector3(0.8f, 1.3f, 0.1f));
    Frames(3);  // the bridge reads the pose, the hand moves, one step carries the item
    const Vector3 now = item->GetTransform()->Position() - hand->GetTransform()->Position();
    EXPECT_LT(Vector3::Distance(now, offset), 1e-3f);
    SetGrip(R, 0.0f);
    Frames();
    EXPECT_FALSE(item->GetRigidbody()->IsKinematic());  // restored
}

// A velocity hold chases the hand gradually, so a sudden jump of the hand must not turn into a
// huge velocity in a single step.
TEST_F(GrabbableTest, VelocityHoldChangesVelocityByAtMostOnePerStep) {
    ConnectRig();
    Grabbable* item = MakeItem("Item", Vector3(0, 1, 0));
    Grabber* hand = MakeHand(R, Vector3(0, 1, 0));
    Squeeze(R);
    ASSERT_TRUE(hand->HoldingItem());
    EXPECT_FALSE(item->GetRigidbody()->UseGravity());
    // A jump of 2 units in one go; covering it in a single frame at 60 frames a second would take
    // a speed of 120.
    SetPose(R, Vector3(2, 1, 0));
    Frames(2);
    item->UpdateVelocityPhysics();
    // The bound is one unit per step for three updates, two from the frames and one from the
    // direct call, plus a small rounding margin.
    EXPECT_LE(item->GetRigidbody()->Velocity().Magnitude(), 3.0f + 1e-3f);
}

// No frames run here, so the velocities read back are exactly what Release wrote. The linear (1,
// 0, 0) is doubled by the multiplier to (2, 0, 0), while the angular (0, 3, 0) is stored unscaled.
TEST_F(GrabbableTest, ReleaseIgnoresNonFiniteVelocitiesAndScalesOnlyTheLinearOne) {
    Grabbable* item = MakeItem("Item", Vector3(0, 1, 0));
    item->ThrowForceMultiplier = 2.0f;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    item->Release(Vector3(1, 0, 0), Vector3(0, 3, 0));
    EXPECT_EQ(item->GetRigidbody()->Velocity(), Vector3(2, 0, 0));
    EXPECT_EQ(item->GetRigidbody()->AngularVelocity(), Vector3(0, 3, 0));
    // One bad component in either vector rejects both. In the third pair the linear part is fine
    // and would have given (10, 0, 0), and in the first two the zero spin would have cleared (0,
    // 3, 0); neither may be applied.
    for (auto [v, w] : {std::pair{Vector3(0, nan, 0), Vector3()}, std::pair{Vector3(1, 0, inf), Vector3()},
                        std::pair{Vector3(5, 0, 0), Vector3(nan, 0, 0)}}) {
        item->Release(v, w);
        EXPECT_EQ(item->GetRigidbody()->Velocity(), Vector3(2, 0, 0));
        EXPECT_EQ(item->GetRigidbody()->AngularVelocity(), Vector3(0, 3, 0));
    }
}

// Walks through the selection rules one at a time: ties, hand validity, the angle limit, and
// points that have no GrabPoint component.
TEST_F(GrabbableTest, ClosestGrabPointTable) {
    Grabbable* item = MakeItem("Item", Vector3(0, 0, 0));
    Grabber* left = MakeHand(L, Vector3(0, 0, 0));
    Grabber* right = MakeHand(R, Vector3(0, 0, 0));
    // Adds a child transform to the item's list. A negative maxDegrees leaves the GrabPoint
    // component out, giving a bare transform with no limits; leftOk is ignored in that case.
    auto point = [&](const char* name, Vector3 at, float maxDegrees, bool leftOk, Quaternion rot) {
        auto* o = engine::GameObject::Create(name, item->GetTransform());
        o->GetTransform()->SetLocalPosition(at);
        o->GetTransform()->SetLocalRotation(rot);
        if (maxDegrees >= 0) {
            auto* gp = o->AddComponent<GrabPoint>();
            gp->MaxDegreeDifferenceAllowed = maxDegrees;
            gp->LeftHandIsValid = leftOk;
        }
        item->GrabPoints.emplace_back(o->GetTransform());
        return o->GetTransform();
    };
    const Quaternion id = Quaternion::Identity();
    auto* a = point("a", Vector3(0.1f, 0, 0), 360, true, id);
    auto* b = point("b", Vector3(-0.1f, 0, 0), 360, true, id);
    EXPECT_EQ(item->GetClosestGrabPoint(right), b);  // equal distance: the later one
    // With b gone, a is the only choice, so refusing the left hand leaves that hand with null and
    // not with some fallback.
    item->GrabPoints = {a};
    a->GetComponent<GrabPoint>()->LeftHandIsValid = false;
    EXPECT_EQ(item->GetClosestGrabPoint(left), nullptr);
    EXPECT_EQ(item->GetClosestGrabPoint(right), a);

    item->GrabPoints.clear();
    // Four times closer than the other point, but turned 60 degrees where only 45 are allowed, so
    // distance does not save it and the farther point wins.
    auto* near = point("near", Vector3(0.05f, 0, 0), 45, true, Quaternion::Euler(0, 60, 0));
    auto* far = point("far", Vector3(0.2f, 0, 0), 360, true, id);
    EXPECT_EQ(item->GetClosestGrabPoint(right), far);
    (void)near;
    item->GrabPoints.clear();
    // No GrabPoint means no hand or angle check, so both hands get it.
    auto* plain = point("plain", Vector3(0.3f, 0, 0), -1, true, id);
    EXPECT_EQ(item->GetClosestGrabPoint(left), plain);
    EXPECT_EQ(item->GetClosestGrabPoint(right), plain);
}

// Checks both ends of a linear flight: it either reaches the hand and becomes a normal hold, or is
// abandoned after a time limit with the body's state put back.
TEST_F(GrabbableTest, LinearRemoteFlightArrivesAndAFlightThatDoesNotIsGivenUp) {
    ConnectRig();
    Grabbable* item = MakeItem("Item", Vector3(0, 1, 1.5f));
    item->RemoteGrabbable = true;
    Grabber* hand = MakeHand(R, Vector3(0, 1, 0));
    Frames();
    // Registers the item as a remote candidate directly, with no trigger volume involved. The
    // frame that follows lets the closest remote candidate be chosen.
    hand->GrabsInTrigger()->AddValidRemoteGrabbable(item->GetComponent<engine::Collider>(), item);
    Frames();
    ASSERT_EQ(hand->GrabsInTrigger()->ClosestRemoteGrabbable.Get(), item);
    EXPECT_FALSE(hand->TryGrab());  // only started a flight
    EXPECT_TRUE(item->RemoteGrabbing());
    SetGrip(R, 1.0f);  // keeps the flight going
    // One second at 60 frames a second, for a distance of 1.5.
    Frames(60);
    EXPECT_EQ(hand->HeldGrabbable.Get(), item);
    EXPECT_FALSE(item->RemoteGrabbing());

    Grabbable* stuck = MakeItem("Stuck", Vector3(0, 1, -1.5f));
    stuck->RemoteGrabbable = true;
    stuck->GrabSpeed = 0.0f;  // never gets anywhere
    SetGrip(R, 0.0f);
    Frames();
    engine::Object::Destroy(item->GetGameObject());
    Frames();
    // Empties the remote candidates left over from the first flight, so the stuck item is the only
    // one the hand can choose.
    hand->GrabsInTrigger()->ValidRemoteGrabbables.Clear();
    hand->GrabsInTrigger()->AddValidRemoteGrabbable(stuck->GetComponent<engine::Collider>(), stuck);
    Frames();
    hand->TryGrab();
    ASSERT_TRUE(stuck->RemoteGrabbing());
    SetGrip(R, 1.0f);
    Frames(2);
    EXPECT_TRUE(stuck->GetRigidbody()->IsKinematic());  // flying
    // 305 frames, just over five seconds, which takes the flight past the point where it is given
    // up.
    Frames(60 * 5 + 5);
    EXPECT_FALSE(stuck->RemoteGrabbing());
    EXPECT_FALSE(stuck->GetRigidbody()->IsKinematic());
    EXPECT_FALSE(hand->RemoteGrabbingItem());
}

// Checks the launch formula by flying the arc on paper, then checks that a flick with no speed
// leaves the body at rest.
TEST_F(GrabbableTest, FlickLaunchesOnABallisticArcAndAZeroFlightTimeIsRefused) {
    const Vector3 g(0, -9.81f * 1.1f, 0);
    const Vector3 start(0, 1, 0.8f), target(0, 1.2f, 0);
    // The flight time is a third of a second. The target is 0.2 higher and 0.8 nearer in z, so the
    // launch velocity has to be about (0, 2.4, -2.4): 0.6 upwards for the climb plus 1.8 to make
    // up for gravity.
    const float t = 0.5f / 1.5f;
    const Vector3 v = Grabbable::GetVelocityToHitTargetByTime(start, target, g, t);
    const Vector3 landed = start + v * t + g * (0.5f * t * t);
    EXPECT_LT(Vector3::Distance(landed, target), 1e-4f);
    // No velocity can cover a distance in no time, so the function answers zero where a division
    // by t would give infinity.
    EXPECT_EQ(Grabbable::GetVelocityToHitTargetByTime(start, target, g, 0.0f), Vector3::Zero());

    ConnectRig();
    Grabbable* item = MakeItem("Item", Vector3(0, 1, 0.8f));
    item->RemoteGrabMechanic = RemoteGrabMovement::Flick;
    item->FlickSpeed = 0.0f;
    // With gravity on, the frame run below would leave the item falling, and the zero velocity
    // expected at the end could not hold.
    item->GetRigidbody()->SetUseGravity(false);
    Grabber* hand = MakeHand(R, Vector3(0, 1, 0));
    Frames();
    item->GrabRemoteItem(hand);
    // Called directly after the remote grab is set up, so no frame can alter the velocity between
    // the launch and the checks.
    item->InitiateFlick();
    EXPECT_TRUE(std::isfinite(item->GetRigidbody()->Velocity().Magnitude()));
    EXPECT_EQ(item->GetRigidbody()->Velocity(), Vector3::Zero());
}

// Connects plain callbacks to the relay and checks them for a direct call, a grab and a partial
// trigger pull.
TEST_F(GrabbableTest, SceneEventsRelayTheHooksAndTrackTriggersSinceGrab) {
    ConnectRig();
    Grabbable* item;
    GrabbableSceneEvents* relay;
    {
        // The relay is added in the same scope as the item so that the Grabbable's cached listener
        // list includes it.
        engine::ConstructionScope scope;
        item = MakeItem("Tool", Vector3(0, 1, 0));
        item->GetComponent<engine::Rigidbody>()->SetUseGravity(false);
        relay = item->GetGameObject()->AddComponent<GrabbableSceneEvents>();
    }
    int grabs = 0, downs = 0;
    std::vector<float> triggers;
    relay->onGrab.AddListener([&](Grabber*) { ++grabs; });
    relay->onTriggerDown.AddListener([&] { ++downs; });
    relay->onTrigger.AddListener([&](float v) { triggers.push_back(v); });
    relay->OnTriggerDown();  // the phone's direct call works on an object nobody holds
    EXPECT_EQ(downs, 1);
    MakeHand(R, Vector3(0, 1, 0));
    Squeeze(R);
    EXPECT_EQ(grabs, 1);
    // The direct trigger call above came before the grab, so it must not count.
    EXPECT_FALSE(item->WasTriggeredSinceGrab());
    SetTrigger(R, 0.4f);
    Frames(2);
    // The last value is compared because the hook can be raised on several frames. A pull of 0.4
    // is passed on as it is and is already enough to count as triggered.
    EXPECT_FLOAT_EQ(triggers.back(), 0.4f);
    EXPECT_TRUE(item->WasTriggeredSinceGrab());
}

}  // namespace
}  // namespace Voq::test
