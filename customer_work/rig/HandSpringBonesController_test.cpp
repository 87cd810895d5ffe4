/*
 * Checks when spring bones run and what they collide with, in scenes built from simulated hands,
 * props and a game manager. Two tests steer the hands through Take and Let and count frames
 * against the switch-off delay of HandSpringBonesController, and a third does the same wait
 * without a chair. Another feeds colliders to bones under changing quality modes, and the last
 * lets the hair of a loaded customer settle and swing. The scenes advance through Frames, so the
 * frame counts must fit the delays they are meant to undercut or outlast.
 */
#include "customer_work/rig/HandSpringBonesController.h"

#include <gtest/gtest.h>

#include "core/customers/CustomerComponents.h"
#include "core/customers/SittingCharacter.h"
#include "core/session/RotatableChair.h"
#include "customer_work/rig/RigTestScene.h"
#include "customer_work/rig/SpringBones.h"
#include "customer_work/rig/SpringBonesController.h"
#include "customer_work/props/Glasses.h"
#include "customer_work/props/Prop.h"
#include "customer_work/props/PropComponents.h"
#include "customer_work/props/PropGrabStateChecker.h"
#include "customer_work/props/PropSlot.h"
#include "customer_work/props/PropSnapZone.h"
#include "customer_work/props/PropsManager.h"
#include "engine/content/ContentLoader.h"
#include "engine/content/Resources.h"
#include "engine/io/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/world/WorldComponents.h"
#include "vr_framework/grab/GrabbableSceneEvents.h"

namespace Game::test {
namespace {

using engine::Vector3;
using Voq::ControllerHand;

// Keeps raw pointers to the scene that MakeSalon builds. They stay null in the tests that never
// call it, and those tests must not use them.
class SpringBonesTest : public RigSceneFixture {
protected:
    // The chair's grabbable sits under the chair; each hand starts beside it.
    void MakeSalon() {
        // The hands and the chair are in the scene before the customer with the controller is
        // built.
        ConnectRig();
        left = MakeGameHand<LeftHand>(ControllerHand::Left, Vector3(-1, 1, 0));
        right = MakeGameHand<RightHand>(ControllerHand::Right, Vector3(1, 1, 0));
        auto* chair = engine::GameObject::Create("Chair");
        chair->AddComponent<RotatableChair>();
        chairGrab = MakeItem("Platform", Vector3(0, 1, 0), Voq::GrabPhysics::None);
        // Kinematic and without gravity, the platform stays at (0, 1, 0), the very point the tests
        // send the hands to. The comb is pinned the same way at (0, 1, 2), two units off, so that
        // a hand reaches one or the other.
        chairGrab->GetComponent<engine::Rigidbody>()->SetIsKinematic(true);
        chairGrab->GetComponent<engine::Rigidbody>()->SetUseGravity(false);
        chairGrab->GetTransform()->SetParent(chair->GetTransform());
        other = MakeItem("Comb", Vector3(0, 1, 2), Voq::GrabPhysics::Kinematic);
        other->GetComponent<engine::Rigidbody>()->SetIsKinematic(true);
        other->GetComponent<engine::Rigidbody>()->SetUseGravity(false);
        engine::ConstructionScope scope;
        auto* customer = engine::GameObject::Create("HandBones");
        bones = customer->AddComponent<SpringBones>();
        customer->AddComponent<HandSpringBonesController>();
    }
    // The hand spends one frame at its new place before the grip closes, so the grab works on what
    // is in reach there and not on what was near the old place. The two frames after it let the
    // grab and its events take effect.
    void Take(ControllerHand hand, Vector3 at) {
        SetPose(hand, at);
        Frames();
        SetGrip(hand, 1.0f);
        Frames(2);
    }
    // Opens the grip but leaves the hand where it is, so the next Take by the same hand may start
    // from the same spot.
    void Let(ControllerHand hand) {
        SetGrip(hand, 0.0f);
        Frames(2);
    }
    LeftHand* left = nullptr;
    RightHand* right = nullptr;
    Voq::Grabbable* chairGrab = nullptr;
    Voq::Grabbable* other = nullptr;
    SpringBones* bones = nullptr;
};

TEST_F(SpringBonesTest, BonesRunOnlyWhileAHandHoldsTheChair) {
    MakeSalon();
    EXPECT_FALSE(bones->Enabled()) << "off from the start";
    Take(ControllerHand::Left, Vector3(0, 1, 0));
    // Makes sure the hand took the platform and not something else, since the checks after it mean
    // nothing otherwise.
    ASSERT_EQ(left->grabber->HeldGrabbable.Get(), chairGrab);
    EXPECT_TRUE(bones->Enabled());
    // Both hands hold the chair before the left one lets go. The 90 frames outlast the delay, so a
    // switch-off scheduled by that release despite the right hand would show.
    Take(ControllerHand::Right, Vector3(0, 1, 0));
    Let(ControllerHand::Left);
    Frames(90);
    EXPECT_TRUE(bones->Enabled()) << "the right hand still holds it";
    Let(ControllerHand::Right);
    // With the two frames in Let this makes 32 frames, which must stay below DisableBonesDelay.
    // The 70 further down must exceed it, so both counts have to change if the delay or the frame
    // step does.
    Frames(30);
    EXPECT_TRUE(bones->Enabled()) << "off only a second later";
    // Taken again within the second: the pending switch-off is dropped.
    Take(ControllerHand::Right, Vector3(0, 1, 0));
    Frames(90);
    EXPECT_TRUE(bones->Enabled());
    Let(ControllerHand::Right);
    // Moves the open hand away from the platform, so nothing is within its reach while the delay
    // runs out.
    SetPose(ControllerHand::Right, Vector3(1, 1, 0));
    Frames(70);
    EXPECT_FALSE(bones->Enabled());
}

// A grab of something other than the chair must not leave behind a switch-off that the next grab
// of the chair fails to cancel. The chair is free for about 28 frames here, 2 in Let, 3 in each
// Take and the 20 between, which keeps the whole sequence inside the delay.
TEST_F(SpringBonesTest, AnotherGrabWithinTheSecondThenTheChairAgainKeepsThemOn) {
    MakeSalon();
    Take(ControllerHand::Left, Vector3(0, 1, 0));
    Let(ControllerHand::Left);
    Take(ControllerHand::Right, Vector3(0, 1, 2));  // the comb: schedules the switch-off anew
    ASSERT_EQ(right->grabber->HeldGrabbable.Get(), other);
    Frames(20);
    Take(ControllerHand::Left, Vector3(0, 1, 0));
    Frames(90);
    EXPECT_TRUE(bones->Enabled());
}

// The counterpart of MakeSalon: the same two components, but no rig, hands or chair. The 90 frames
// would be enough for a delayed switch-off to strike.
TEST_F(SpringBonesTest, WithoutAChairTheBonesStayAsAuthored) {
    SpringBones* b = nullptr;
    {
        engine::ConstructionScope scope;
        auto* customer = engine::GameObject::Create("HandBones");
        b = customer->AddComponent<SpringBones>();
        customer->AddComponent<HandSpringBonesController>();
    }
    Frames(90);
    EXPECT_TRUE(b->Enabled());
}

// Sources standing in for the phone player.
class Sources final : public ISpringBoneColliderSources {
public:
    // Two hands and one ball make the lists differ in length, so the collider counts checked below
    // tell which list was fed.
    SpringBones::ColliderList hands, balls;
    // Appends and leaves what is already in the list, as the caller goes on to build one list from
    // several origins.
    void AddPlayerHandColliders(SpringBones::ColliderList& list) override {
        list.insert(list.end(), hands.begin(), hands.end());
    }
    SpringBones::ColliderList PokeBallColliders() override { return balls; }
};

TEST_F(SpringBonesTest, FeedersWaitForAKnownQualityThenFeedOrRemoveTheBones) {
    Sources sources;
    auto collider = [](const char* name) {
        return engine::Ref<engine::SpringBoneCollider>(
                engine::GameObject::Create(name)->AddComponent<engine::SpringBoneCollider>());
    };
    sources.hands = {collider("LeftMobileHand"), collider("RightMobileHand")};
    sources.balls = {collider("Ball0")};
    SpringBonesController::SetColliderSources(&sources);
    // SetColliderSources keeps a pointer to the local `sources`. This guard is declared after it
    // and so is destroyed before it, which clears the pointer in time even when a failed ASSERT
    // leaves the test early.
    struct Unregister {
        ~Unregister() { SpringBonesController::SetColliderSources(nullptr); }
    } unregister;

    // A stand holding a prop with a box collider, right where the head's bone will hang.
    RegisterCustomerWorkPropComponents();
    engine::GameObject::Create("PropsManager")->AddComponent<PropsManager>();
    Glasses* glasses = nullptr;
    {
        engine::ConstructionScope scope;
        auto* stand = engine::GameObject::Create("Stand");
        stand->GetTransform()->SetPosition(Vector3(0, 2, 0));
        stand->AddComponent<Voq::GrabbablesInTriggerImpl>();
        stand->AddComponent<PropSnapZone>();
        stand->AddComponent<Voq::GrabbableSceneEvents>();
        Voq::Grabbable* g = MakeItem("Glasses", Vector3(0, 2, 0), Voq::GrabPhysics::None);
        g->GetComponent<engine::Rigidbody>()->SetIsKinematic(true);
        auto* box = g->GetComponent<engine::BoxCollider>();
        // Puts the box's centre at (0, 1.9, 0) in the world, 0.1 below the prop. With its size of
        // 0.1 it reaches from 1.85 to 1.95 in height.
        box->SetCenter(Vector3(0, -0.1f, 0));
        g->GetGameObject()->AddComponent<Voq::GrabbableSceneEvents>();
        g->GetGameObject()->AddComponent<PropGrabStateChecker>();
        glasses = g->GetGameObject()->AddComponent<Glasses>();
        glasses->propID = PropID::Glasses_1;
        g->GetTransform()->SetParent(stand->GetTransform(), true);
        stand->AddComponent<PropSlot>();
    }

    // Builds an object with bones and one of the two feeder components. The object gets its
    // position before the bones are added, and `standing` picks the feeder that takes no player
    // hands.
    auto feeder = [](const char* name, bool standing, Vector3 at = Vector3::Zero()) {
        engine::ConstructionScope scope;
        auto* o = engine::GameObject::Create(name);
        o->GetTransform()->SetPosition(at);
        auto* b = o->AddComponent<SpringBones>();
        if (standing)
            o->AddComponent<StandingCharacterSpringBonesController>();
        else
            o->AddComponent<SpringBonesController>();
        return b;
    };
    // The head's one bone falls from +x to hang straight down into the prop's box, unless the box is fed to it.
    SpringBones* head = feeder("Head", false, Vector3(0, 2, 0));
    // Root shares the head's position (0, 2, 0) and the tip starts 0.1 to its side. Hanging
    // straight down, the tip would end at (0, 1.9, 0), the middle of the prop's box, so a working
    // collider has to hold it elsewhere.
    auto* root = engine::GameObject::Create("Root", head->GetTransform());
    engine::GameObject::Create("Tip", root->GetTransform())->GetTransform()->SetLocalPosition(Vector3(0.1f, 0, 0));
    head->SetGravity(Vector3(0, -9.81f, 0));
    // Without stiffness nothing draws the tip back to its authored place at the side, and gravity
    // decides where it comes to rest.
    head->SetStiffness(0.0f);
    SpringBones* standing = feeder("Standing", true);
    SpringBones* hands = feeder("Hands", false);
    // Readiness comes first and the quality later, so the three frames between them show that
    // readiness alone feeds nothing.
    manager->SetIsReady(true);
    Frames(3);
    EXPECT_FALSE(head->CollidersSet()) << "ready but the quality is not known yet";
    manager->SetCurrentGameQualityMode(GameQualityMode::Main);
    Frames();
    ASSERT_TRUE(head->CollidersSet());
    // Two hands plus the one box made for the glasses give three. The made box is therefore at
    // index 2.
    ASSERT_EQ(head->Colliders().size(), 3u);
    EXPECT_EQ(head->Colliders()[0].Get(), sources.hands[0].Get()) << "hands first, then the stand props";
    engine::SpringBoneCollider* made = head->Colliders()[2].Get();
    ASSERT_TRUE(made);
    EXPECT_EQ(made->GetGameObject()->Name(), "SpringBoneCollider");
    EXPECT_EQ(made->GetTransform()->Parent(), glasses->GetTransform());
    EXPECT_EQ(made->GetTransform()->LocalPosition(), Vector3(0, -0.1f, 0)) << "at the box's centre";
    EXPECT_EQ(made->GetShape(), engine::SpringBoneCollider::Shape::Box);
    EXPECT_EQ(made->Size(), Vector3(0.1f, 0.1f, 0.1f));
    // A single collider means the hands were not fed here, as they alone would make two.
    EXPECT_EQ(standing->Colliders().size(), 1u);
    ASSERT_EQ(hands->Colliders().size(), 3u);
    EXPECT_EQ(hands->Colliders()[2].Get(), made) << "a second feeder gets the glasses' same box";
    EXPECT_FALSE(made->Enabled()) << "made off; the glasses switch it on while held";
    glasses->SetSpringBonesCollidersActive(true);

    // The fed box acts on the chain: the tip rests on the box's side instead of hanging through it.
    Frames(90);
    ASSERT_EQ(head->BoneCount(), 2);
    Vector3 tip = head->BonePosition(1);
    // PushOut returns true when a sphere at the given point overlaps the shape. Taking a
    // millimetre off the radius keeps a tip that just touches the box from counting as inside it.
    EXPECT_FALSE(engine::SpringBoneCollider::PushOut(made->GetWorldShape(), tip, head->HitRadius() - 1e-3f));
    glasses->SetSpringBonesCollidersActive(false);
    Frames(90);
    // Reads the position afresh after the box was switched off and the tip had 90 frames to fall.
    // The full radius is used now, because overlap is the expected result.
    tip = head->BonePosition(1);
    EXPECT_TRUE(engine::SpringBoneCollider::PushOut(made->GetWorldShape(), tip, head->HitRadius()))
            << "switched off with its prop, the box lets the bone through";

    manager->SetCurrentGameQualityMode(GameQualityMode::Low);
    // Held through a Ref, which reads as null once the object is destroyed. A raw pointer, as used
    // for the other feeders, could not be tested after that.
    engine::Ref<SpringBones> low(feeder("LowHead", false));
    Frames(2);
    EXPECT_FALSE(low) << "the Low quality removes the bones with their object";

    // The quality goes back to Main, so the lack of sources is the only thing that can keep this
    // feeder from setting colliders.
    SpringBonesController::SetColliderSources(nullptr);
    manager->SetCurrentGameQualityMode(GameQualityMode::Main);
    SpringBones* phoneless = feeder("Phoneless", false);
    Frames(2);
    EXPECT_FALSE(phoneless->CollidersSet()) << "without the phone player the list is left as it is";
}

TEST_F(SpringBonesTest, TheGeneratedPonytailHangsClearOfTheHeadAndSwingsWhenTheCustomerTurns) {
    // The component types are registered before the template is loaded, because loading it has to
    // create components by their names.
    engine::RegisterWorldComponents();
    RegisterCustomerWorkRigComponents();
    RegisterCustomerComponents(*engine::Engine::Current());
    engine::CapturingLogSink quiet;  // the template also names core components this folder does not register
    auto templ = engine::Resources::Load<engine::GameObject>("Prefabs/Characters/Mia_Sitting");
    ASSERT_TRUE(templ);
    engine::Transform* mia = engine::Object::Instantiate(templ.get())->GetTransform();
    auto* tail = mia->GetGameObject()->GetComponentInChildren<SpringBones>();
    ASSERT_TRUE(tail);
    auto* seated = mia->GetGameObject()->GetComponent<SittingCharacter>();
    ASSERT_TRUE(seated && seated->HeadSpringBones());
    EXPECT_EQ(seated->HeadSpringBones()->GetSpringBones(), tail) << "the customer names its head feeder";
    ASSERT_EQ(tail->Colliders().size(), 1u);
    engine::SpringBoneCollider* head = tail->Colliders()[0].Get();
    ASSERT_TRUE(head) << "the head's sphere, authored";
    // Starts at bone 1, as the root is where the tail is attached to the head. The 2 mm taken off
    // the radius allow for bones that rest against the sphere.
    auto clear = [&] {
        for (int i = 1; i < tail->BoneCount(); ++i) {
            Vector3 p = tail->BonePosition(i);
            if (engine::SpringBoneCollider::PushOut(head->GetWorldShape(), p, tail->HitRadius() - 2e-3f)) return false;
        }
        return true;
    };
    // Gives the tail time to come to rest, since the tip's place is then taken as the reference
    // for the turn.
    Frames(120);
    ASSERT_EQ(tail->BoneCount(), 4) << "three bones and a tip";
    // Measured in the customer's own space, so her turn does not count as movement. A tail that
    // turned rigidly with her would stay at distance 0, and any distance after the turn is lag.
    const Vector3 restTip = mia->InverseTransformPoint(tail->BonePosition(3));
    EXPECT_TRUE(clear());
    EXPECT_LT(restTip.z, -0.05f) << "behind the head";

    mia->SetEulerAngles(Vector3(0, 60, 0));  // the chair turns her at once: the tail lags, then follows
    // Four frames are few enough to catch the tail more than 0.01 from its rest place. After 240
    // more it must be back within 0.005.
    Frames(4);
    EXPECT_GT(Vector3::Distance(mia->InverseTransformPoint(tail->BonePosition(3)), restTip), 0.01f);
    Frames(240);
    EXPECT_LT(Vector3::Distance(mia->InverseTransformPoint(tail->BonePosition(3)), restTip), 5e-3f);
    EXPECT_TRUE(clear());
}

}  // namespace
}  // namespace Game::test
