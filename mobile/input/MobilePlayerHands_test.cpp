// The phone's hitting hands and the poke, played in the main scene with simulated touches frame by frame.
#include <gtest/gtest.h>

#include "core/customers/CharacterEyes.h"
#include "core/customers/SittingCharacter.h"
#include "core/customers/StandingCharacter.h"
#include "core/session/GameManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/RectTransform.h"
#include "mobile/input/HeadHitReactor.h"
#include "mobile/input/HeadHitterComponent.h"
#include "mobile/input/MobileHand.h"
#include "mobile/input/MobileHandHitController.h"
#include "mobile/input/MobilePlayerHands.h"
#include "mobile/input/MobilePlayerHandsActivator.h"
#include "mobile/input/PhoneTestRig.h"
#include "mobile/input/PokeBall.h"
#include "mobile/input/PokeController.h"
#include "engine/animation/SpringBones.h"
#include "mobile/tools/MobileActiveTool.h"
#include "mobile/ui/MobileUiComponents.h"

namespace Game::Mobile {
namespace {

using engine::Vector2;
using engine::Vector3;

// Each test boots its own session and drives it with touches. The Tap and TapButton here hide the
// ones inherited from PhoneSession and add a hold time.
class HittingHandsTest : public ::testing::Test, public test::PhoneSession {
protected:
    HittingHandsTest() { AddRegistration(RegisterMobileUiComponents); }
    ~HittingHandsTest() override { Stop(); }

    // The touch stays down for holdFrames steps, and one more step after the lift lets the release
    // be handled before returning. The tests run at 30 frames a second, so the default is 0.03 s
    // and 8 frames are 0.27 s.
    void Tap(Vector2 at, int holdFrames = 1) {
        Down(0, at);
        Step(holdFrames);
        Up(0);
        Step();
    }
    bool TapButton(const char* name) {
        engine::GameObject* button = engine::GameObject::Find(name);
        if (!button || !button->ActiveInHierarchy()) return false;
        Vector3 centre;
        // A quarter of each of the four corners adds up to the middle: corners at x = 100, 100,
        // 300 and 300 give 200. The result is passed on as screen pixels, with no camera
        // projection.
        for (const Vector3& c : button->GetComponent<engine::RectTransform>()->GetWorldCorners()) centre += c * 0.25f;
        Tap(Vector2(centre.x, centre.y));
        return true;
    }
    MobilePlayerHands& Hands(const test::PhoneRig& rig) { return *rig.player->Hands(); }
    static Vector3 BodyLocal(const MobileHand& hand) {
        return hand.HitController()->body->GetTransform()->LocalPosition();
    }
};

// Runs one punch from hidden hands to rest again. The listeners are added after the raising tap,
// so the counts belong to the second tap alone.
TEST_F(HittingHandsTest, APunchRaisesTheHandsThenHitsTheHeadAndTheHandTurnsBack) {
    test::PhoneRig rig = StartPhoneSession();
    GameManager& manager = *GameManager::Instance();
    Step(30);
    MobilePlayerHands& hands = Hands(rig);
    ASSERT_TRUE(hands.LeftHand() && hands.RightHand());
    EXPECT_FALSE(hands.AreVisible());
    EXPECT_FALSE(hands.LeftHand()->GetGameObject()->ActiveSelf()) << "hidden at start";

    ASSERT_TRUE(TapButton("PunchButton"));
    EXPECT_TRUE(hands.AreVisible());
    EXPECT_FALSE(hands.AnyHitInprogress()) << "the first tap only raises the hands";
    Step(10);

    CharacterEyes* eyes = manager.GetSittingCharacter()->Eyes();
    ASSERT_TRUE(eyes);
    int hitHead = 0, punched = 0;
    MobileHand* hand = nullptr;
    for (MobileHand* h : {hands.LeftHand(), hands.RightHand()}) {
        // h is captured by value because it changes on the next loop pass and ends with the loop,
        // while the counters live for the whole test body and are shared by reference.
        h->HitController()->onHitHead.AddListener([&, h] {
            ++hitHead;
            hand = h;
        });
        h->HitController()->onPunch.AddListener([&] { ++punched; });
    }
    ASSERT_TRUE(TapButton("PunchButton"));
    EXPECT_TRUE(hands.AnyHitInprogress());
    ASSERT_TRUE(StepUntil([&] { return hitHead > 0; }, 15)) << "the fist reaches the head within the punch";
    EXPECT_EQ(punched, 1);
    EXPECT_TRUE(eyes->IsDazed());
    EXPECT_EQ(hand, hands.LastHitHand());
    ASSERT_TRUE(StepUntil([&] { return !hands.AnyHitInprogress(); }, 30));
    EXPECT_LT(BodyLocal(*hand).Magnitude(), 1e-4f) << "back at rest";
    EXPECT_EQ(hitHead, 1);
}

// Three accepted hits go to the first, second and first hand, and the counters show which reached
// the head. The hands are tracked as first and second, so the test holds whichever side the random
// choice starts with.
TEST_F(HittingHandsTest, HandsTakeTurnsIgnoreBusyTapsAndASecondHitTooSoonPassesThrough) {
    test::PhoneRig rig = StartPhoneSession();
    Step(30);
    MobilePlayerHands& hands = Hands(rig);
    hands.Show();
    Step(10);
    int inputs = 0;
    hands.OnHitInput().AddListener([&] { ++inputs; });
    struct Counts {
        int head = 0, punch = 0, slap = 0;
    };
    Counts left, right;
    auto count = [](MobileHand& h, Counts& c) {
        h.HitController()->onHitHead.AddListener([&c] { ++c.head; });
        h.HitController()->onPunch.AddListener([&c] { ++c.punch; });
        h.HitController()->onSlap.AddListener([&c] { ++c.slap; });
    };
    count(*hands.LeftHand(), left);
    count(*hands.RightHand(), right);

    // With no last hand yet, the first hit picks at random; the fixed seed makes that choice the
    // same on every run.
    engine::Random::InitState(7);
    hands.Punch();
    MobileHand* first = hands.LastHitHand();
    ASSERT_TRUE(first);
    MobileHand* second = hands.GetAnotherHand(first);
    hands.Slap();  // the first hand is busy: ignored, no hit input
    EXPECT_EQ(inputs, 1);
    ASSERT_TRUE(StepUntil([&] { return !hands.AnyHitInprogress(); }, 30));
    Counts& a = first == hands.LeftHand() ? left : right;
    EXPECT_EQ(a.head, 1);
    EXPECT_EQ(a.punch, 1);

    // Straight after the first hit the other hand slaps: the head still ignores hitters, so this slap runs its whole
    // path across the head and raises nothing.
    hands.Slap();
    EXPECT_EQ(inputs, 2);
    EXPECT_EQ(hands.LastHitHand(), second) << "punches and slaps share the alternation";
    EXPECT_EQ(second->HitController()->CurrentHitType(), HitType::Slap);
    // Stops at the turn, when the whole forward stroke across the head is done, so the zero below
    // covers all of it.
    ASSERT_TRUE(StepUntil([&] { return !second->HitController()->MovingForward(); }, 30));
    Counts& b = second == hands.LeftHand() ? left : right;
    EXPECT_EQ(b.head + b.slap, 0) << "a hit within 0.35 s of the last is ignored entirely";
    ASSERT_TRUE(StepUntil([&] { return !hands.AnyHitInprogress(); }, 30));

    // Later, the same hand slaps the head.
    Step(15);
    // The 15 frames just stepped are 0.5 s, longer than the 0.35 s pause even when counted from
    // the end of the last hit. The ignored slap still took its turn, so the first hand is next.
    hands.Slap();
    EXPECT_EQ(hands.LastHitHand(), first);
    ASSERT_TRUE(StepUntil([&] { return !hands.AnyHitInprogress(); }, 30));
    EXPECT_EQ(a.slap, 1);
    EXPECT_EQ(a.head, 2);
}

TEST_F(HittingHandsTest, AHitThatMissesTheHeadReturnsWithoutEvents) {
    test::PhoneRig rig = StartPhoneSession();
    Step(30);
    MobilePlayerHands& hands = Hands(rig);
    hands.Show();
    Step(10);
    // The player turns away from the customer.
    rig.cam->GetTransform()->Rotate(Vector3(0, 90, 0));
    Step();
    int events = 0;
    for (MobileHand* h : {hands.LeftHand(), hands.RightHand()}) {
        h->HitController()->onHitHead.AddListener([&] { ++events; });
        h->HitController()->onPunch.AddListener([&] { ++events; });
    }
    hands.Punch();
    MobileHand* hand = hands.LastHitHand();
    ASSERT_TRUE(hand);
    // Read before any frame passes, as a fixed world position for the comparison at the turn.
    const Vector3 target = hand->HitController()->punchTargetPoint->Position();
    ASSERT_TRUE(StepUntil([&] { return !hand->HitController()->MovingForward(); }, 30));
    EXPECT_LT(Vector3::Distance(hand->HitController()->body->GetTransform()->Position(), target), 1e-3f)
            << "the whole way to the target";
    ASSERT_TRUE(StepUntil([&] { return !hands.AnyHitInprogress(); }, 30));
    EXPECT_LT(BodyLocal(*hand).Magnitude(), 1e-4f);
    EXPECT_EQ(events, 0);
    EXPECT_FALSE(GameManager::Instance()->GetSittingCharacter()->Eyes()->IsDazed());
}

TEST_F(HittingHandsTest, TheHandsHideAfterFiveQuietSecondsAndWhenAToolIsTaken) {
    test::PhoneRig rig = StartPhoneSession();
    Step(30);
    MobilePlayerHands& hands = Hands(rig);
    hands.Show();
    Step(90);       // 3 s
    hands.Punch();  // a hit input pushes the hide back
    Step(120);      // 4 s after the punch
    EXPECT_TRUE(hands.AreVisible());
    // Now 160 frames, or 5.33 s, have passed since the punch, which is past the 5 s delay. Counted
    // from Show, the hide would have come 60 frames after the punch, so the check at 120 frames
    // shows that the punch restarted it.
    Step(40);
    EXPECT_FALSE(hands.AreVisible());
    Step(10);
    EXPECT_FALSE(hands.LeftHand()->GetGameObject()->ActiveSelf()) << "slid away and switched off";

    hands.Show();
    Step(10);
    // Looked up while the button is shown and kept in a Ref, so the later checks read the same
    // object in its inactive state.
    engine::Ref<engine::GameObject> punchButton(engine::GameObject::Find("PunchButton"));
    ASSERT_TRUE(TapButton("PunchButton"));
    auto* tool = engine::GameObject::Find("Scissors");
    ASSERT_TRUE(tool);
    ASSERT_TRUE(rig.grabber->TryToGrab(tool->GetComponent<MobileActiveTool>()));
    Step();
    EXPECT_EQ(rig.controller->CurrentState(), ControlState::EditMode);
    EXPECT_FALSE(hands.AreVisible()) << "leaving scene mode hides them";
    EXPECT_FALSE(punchButton->ActiveSelf());
    rig.grabber->TryToRelease(true);
    Step();
    EXPECT_TRUE(punchButton->ActiveSelf()) << "back in scene mode";
}

class PokeTest : public HittingHandsTest {
protected:
    /// The second customer (the one with a ponytail) waiting to be called, the camera on her.
    StandingCharacter& WaitingMia(const test::PhoneRig& rig) {
        // The customer with the ponytail comes second, so a whole first session is started, ended
        // and brought to Results before the next one is set up.
        GameManager& manager = *GameManager::Instance();
        manager.SetupNewGameSession();
        Step();
        manager.StartGameSession(0.1f);
        Step(30);
        manager.EndGameSession();
        StepUntil([&] { return manager.CurrentState() == GameManager::State::Results; }, 300);
        manager.SetupNextGameSession();
        StepUntil([&] { return manager.CurrentState() == GameManager::State::NewCustomer; }, 300);
        Step(60);
        StepUntil([&] { return !rig.camera->IsChangingPose(); }, 300);
        return *manager.GetStandingCharacter();
    }
};

// Goes from one real tap, followed frame by frame, to direct Poke calls that empty the pool, then
// checks the hold limit.
TEST_F(PokeTest, AShortTapOnTheWaitingCustomerPushesHerPonytailAndThePoolReusesItsBalls) {
    test::PhoneRig rig = StartPhoneLobby();
    StandingCharacter& mia = WaitingMia(rig);
    auto* tail = mia.GetGameObject()->GetComponentInChildren<engine::SpringBones>();
    ASSERT_TRUE(tail) << mia.GetGameObject()->Name();
    PokeController& poke = *Hands(rig).GetPokeController();
    const auto& pool = poke.BallsPool();
    ASSERT_EQ(pool.size(), 10u);
    ASSERT_EQ(tail->Colliders().size(), 11u) << "the head's own sphere, then the pool's balls";
    // Pool ball i sits at collider index i + 1, because the head's sphere holds index 0; the first
    // and last balls are checked.
    EXPECT_EQ(tail->Colliders()[1].Get(), pool[0]->SpringCollider());
    EXPECT_EQ(tail->Colliders()[10].Get(), pool[9]->SpringCollider());

    // She stands side-on to the player, so the tail shows beside her head; a point of it the camera sees.
    mia.SetRotationTarget(nullptr);
    const Vector3 toPlayer = rig.cam->GetTransform()->Position() - mia.GetTransform()->Position();
    // Swapping x and z and negating one turns the flat direction by 90 degrees: toPlayer (1, y, 2)
    // gives (2, 0, -1), and 1*2 + 2*(-1) = 0.
    mia.GetTransform()->SetRotation(engine::Quaternion::LookRotation(Vector3(toPlayer.z, 0, -toPlayer.x)));
    Step(60);
    Vector3 tapped;
    Vector2 at;
    // Starts at bone 1, leaving out bone 0, and ends at the first bone where a camera ray lands on
    // the tail itself; a bone hidden behind the head is passed over. The point at stays zero until
    // then, which marks that none was found.
    for (int b = 1; b < tail->BoneCount() && at == Vector2(); ++b) {
        const Vector2 screen = rig.ScreenOf(tail->BonePosition(b));
        engine::RaycastHit hit;
        if (engine::Physics::Raycast(rig.cam->ScreenPointToRay(Vector3(screen.x, screen.y, 0)), hit, 10.0f, 11) &&
            hit.collider->GetTransform()->IsChildOf(tail->GetTransform())) {
            tapped = tail->BonePosition(b);
            at = screen;
        }
    }
    ASSERT_NE(at, Vector2()) << "the waiting customer shows her ponytail";
    Tap(at);
    PokeBall* ball = pool[0].Get();
    EXPECT_TRUE(ball->IsActive());
    EXPECT_EQ(ball->GetTransform()->Parent(), nullptr) << "left the pool to sit where the tap met her";
    // The ball sits over the bone that was tapped; the bones leave it while it stays.
    engine::SpringBoneCollider* sphere = ball->SpringCollider();
    ASSERT_TRUE(sphere);
    Vector3 inside = tapped;
    // The point counts as inside when it lies within the ball widened by the tail's hit radius. A
    // copy is tested, so tapped keeps its value for the distances below.
    EXPECT_TRUE(engine::SpringBoneCollider::PushOut(sphere->GetWorldShape(), inside, tail->HitRadius()))
            << "the tapped bone lay inside the ball";
    float moved = 0;
    // The ball stays out for 0.2 s, or six frames: these five are checked with it in place, and
    // the sixth, after the loop, brings it back.
    for (int i = 0; i < 5; ++i) {
        Step();
        moved = std::max(moved, Vector3::Distance(tail->BonePosition(1), tapped));
        for (int b = 1; b < tail->BoneCount(); ++b) {
            Vector3 p = tail->BonePosition(b);
            // The radius is cut by 0.002 so that a bone resting on the ball's surface isn't taken
            // as inside through a small remainder.
            EXPECT_FALSE(engine::SpringBoneCollider::PushOut(sphere->GetWorldShape(), p, tail->HitRadius() - 2e-3f))
                    << "bone " << b << " frame " << i;
        }
    }
    EXPECT_GT(moved, 0.01f) << "the ball pushed the ponytail";
    Step();
    EXPECT_FALSE(ball->IsActive()) << "back after 0.2 s";
    EXPECT_EQ(ball->GetTransform()->Parent(), poke.GetTransform());

    // Ten pokes at once take the ten balls in pool order; an eleventh while they are out does nothing.
    const Vector3 eye = rig.cam->GetTransform()->Position();
    const engine::Ray ray(eye,
                          mia.GetTransform()->Find("Head")->GetComponent<engine::Collider>()->GetBounds().center - eye);
    // No frame passes between the calls, so no ball can come back in time for the eleventh.
    for (int i = 0; i < 11; ++i) poke.Poke(ray);
    int active = 0;
    for (const auto& b : pool) active += b->IsActive();
    EXPECT_EQ(active, 10);
    Step(8);
    active = 0;
    for (const auto& b : pool) active += b->IsActive();
    EXPECT_EQ(active, 0);
    Tap(at);
    EXPECT_TRUE(pool[0]->IsActive()) << "the pool's first ball again";
    Step(8);

    // A tap held 0.25 s, or a tap on empty floor, pokes nothing.
    Tap(at, 8);
    active = 0;
    for (const auto& b : pool) active += b->IsActive();
    EXPECT_EQ(active, 0);
}

// Takes the same customer into the chair, where the two hands follow the authored sphere in the
// tail's collider list and a short tap on the head leaves the pool's balls inactive.
TEST_F(PokeTest, InTheSessionTapsPokeNothingAndTheSeatedTailFeelsTheHandsBesideItsHead) {
    test::PhoneRig rig = StartPhoneLobby();
    WaitingMia(rig);
    GameManager& manager = *GameManager::Instance();
    manager.StartGameSession(0.1f);
    ASSERT_TRUE(StepUntil([&] { return !rig.camera->IsChangingPose(); }, 120));
    Step(10);
    SittingCharacter& mia = *manager.GetSittingCharacter();
    engine::SpringBones* tail = mia.HeadSpringBones()->GetSpringBones();
    ASSERT_TRUE(tail);
    MobilePlayerHands& hands = Hands(rig);
    // At least three, so the indexed reads below stay in range; the order is authored sphere, left
    // hand, right hand.
    ASSERT_GE(tail->Colliders().size(), 3u);
    EXPECT_EQ(tail->Colliders()[0]->GetGameObject()->Name(), "HeadSpringBoneCollider") << "the authored sphere stays";
    EXPECT_EQ(tail->Colliders()[1].Get(), hands.LeftHand()->SpringBonesCollider());
    EXPECT_EQ(tail->Colliders()[2].Get(), hands.RightHand()->SpringBonesCollider());

    Tap(rig.ScreenOf(mia.GetTransform()->Find("Head")->Position()));
    for (const auto& b : hands.GetPokeController()->BallsPool()) EXPECT_FALSE(b->IsActive()) << "no wait, no poke";
}

}  // namespace
}  // namespace Game::Mobile
