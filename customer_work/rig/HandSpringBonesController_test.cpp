#include "customer_work/rig/HandSpringBonesController.h"

#include <gtest/gtest.h>

#include "core/session/RotatableChair.h"
#include "customer_work/rig/RigTestScene.h"
#include "customer_work/rig/SpringBones.h"
#include "customer_work/rig/SpringBonesController.h"
#include "engine/physics/Rigidbody.h"

namespace Game::test {
namespace {

using engine::Vector3;
using Voq::ControllerHand;

class SpringBonesTest : public RigSceneFixture {
protected:
    // The chair's grabbable sits under the chair; each hand starts beside it.
    void MakeSalon() {
        ConnectRig();
        left = MakeGameHand<LeftHand>(ControllerHand::Left, Vector3(-1, 1, 0));
        right = MakeGameHand<RightHand>(ControllerHand::Right, Vector3(1, 1, 0));
        auto* chair = engine::GameObject::Create("Chair");
        chair->AddComponent<RotatableChair>();
        chairGrab = MakeItem("Platform", Vector3(0, 1, 0), Voq::GrabPhysics::None);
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
    void Take(ControllerHand hand, Vector3 at) {
        SetPose(hand, at);
        Frames();
        SetGrip(hand, 1.0f);
        Frames(2);
    }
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
    ASSERT_EQ(left->grabber->HeldGrabbable.Get(), chairGrab);
    EXPECT_TRUE(bones->Enabled());
    Take(ControllerHand::Right, Vector3(0, 1, 0));
    Let(ControllerHand::Left);
    Frames(90);
    EXPECT_TRUE(bones->Enabled()) << "the right hand still holds it";
    Let(ControllerHand::Right);
    Frames(30);
    EXPECT_TRUE(bones->Enabled()) << "off only a second later";
    // Taken again within the second: the pending switch-off is dropped.
    Take(ControllerHand::Right, Vector3(0, 1, 0));
    Frames(90);
    EXPECT_TRUE(bones->Enabled());
    Let(ControllerHand::Right);
    SetPose(ControllerHand::Right, Vector3(1, 1, 0));
    Frames(70);
    EXPECT_FALSE(bones->Enabled());
}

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

// Sources standing in for the phone player and the prop stands.
class Sources final : public ISpringBoneColliderSources {
public:
    SpringBones::ColliderList hands, props, balls;
    void AddPlayerHandColliders(SpringBones::ColliderList& list) override {
        list.insert(list.end(), hands.begin(), hands.end());
    }
    void AddStandPropsColliders(SpringBones::ColliderList& list) override {
        list.insert(list.end(), props.begin(), props.end());
    }
    SpringBones::ColliderList PokeBallColliders() override { return balls; }
};

TEST_F(SpringBonesTest, FeedersWaitForAKnownQualityThenFeedOrRemoveTheBones) {
    Sources sources;
    auto collider = [](const char* name) {
        return engine::Ref<engine::Behaviour>(engine::GameObject::Create(name)->AddComponent<SpringBones>());
    };
    sources.hands = {collider("LeftMobileHand"), collider("RightMobileHand")};
    sources.props = {collider("Glasses")};
    sources.balls = {collider("Ball0")};
    SpringBonesController::SetColliderSources(&sources);
    struct Unregister {
        ~Unregister() { SpringBonesController::SetColliderSources(nullptr); }
    } unregister;
    auto feeder = [](const char* name, bool standing) {
        engine::ConstructionScope scope;
        auto* o = engine::GameObject::Create(name);
        auto* b = o->AddComponent<SpringBones>();
        if (standing)
            o->AddComponent<StandingCharacterSpringBonesController>();
        else
            o->AddComponent<SpringBonesController>();
        return b;
    };
    SpringBones* head = feeder("Head", false);
    SpringBones* standing = feeder("Standing", true);
    manager->SetIsReady(true);
    Frames(3);
    EXPECT_FALSE(head->CollidersSet()) << "ready but the quality is not known yet";
    manager->SetCurrentGameQualityMode(GameQualityMode::Main);
    Frames();
    ASSERT_TRUE(head->CollidersSet());
    ASSERT_EQ(head->Colliders().size(), 3u);
    EXPECT_EQ(head->Colliders()[0].Get(), sources.hands[0].Get()) << "hands first, then the stand props";
    EXPECT_EQ(head->Colliders()[2].Get(), sources.props[0].Get());
    EXPECT_EQ(standing->Colliders().size(), 1u);

    manager->SetCurrentGameQualityMode(GameQualityMode::Low);
    engine::Ref<SpringBones> low(feeder("LowHead", false));
    Frames(2);
    EXPECT_FALSE(low) << "the Low quality removes the bones with their object";

    SpringBonesController::SetColliderSources(nullptr);
    manager->SetCurrentGameQualityMode(GameQualityMode::Main);
    SpringBones* phoneless = feeder("Phoneless", false);
    Frames(2);
    EXPECT_FALSE(phoneless->CollidersSet()) << "without the phone player the list is left as it is";
}

}  // namespace
}  // namespace Game::test
