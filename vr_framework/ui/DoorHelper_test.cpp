#include "vr_framework/ui/DoorHelper.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ConstructionScope.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"
#include "vr_framework/grab/GrabTestRig.h"
#include "vr_framework/ui/HandleHelper.h"

namespace Voq::test {
namespace {

using engine::Quaternion;
using engine::Vector3;
constexpr auto R = ControllerHand::Right;
const Vector3 kHinge(0, 1, 0);

class DoorTest : public GrabRigFixture {
protected:
    /// A 1 m door hinged at kHinge, closed at a local y of 180 degrees, opening up to 90 degrees, with a handle
    /// 0.9 m from the hinge jointed to it.
    void MakeDoor(float minLimit, float maxLimit, bool withHandle = true) {
        engine::ConstructionScope scope;
        auto* doorObject = engine::GameObject::Create("Door");
        doorObject->GetTransform()->SetPosition(kHinge);
        doorObject->GetTransform()->SetRotation(Quaternion::Euler(0, 180, 0));
        doorBody = doorObject->AddComponent<engine::Rigidbody>();
        doorBody->SetUseGravity(false);
        doorBody->SetMass(5);
        auto* leaf = doorObject->AddComponent<engine::BoxCollider>();
        leaf->SetSize(Vector3(1, 2, 0.05f));
        // Without a handle the leaf turns about its own centre, so a spin set on the body is one the hinge allows.
        leaf->SetCenter(withHandle ? Vector3(0.5f, 0, 0) : Vector3::Zero());
        hinge = doorObject->AddComponent<engine::HingeJoint>();
        hinge->SetAxis(Vector3::Up());
        hinge->SetUseLimits(true);
        hinge->SetLimits({minLimit, maxLimit, 0});
        door = doorObject->AddComponent<DoorHelper>();
        if (!withHandle) return;

        auto* holder = engine::GameObject::Create("HandleHolder", doorObject->GetTransform());
        holder->GetTransform()->SetLocalPosition(Vector3(0.9f, 0, 0.1f));
        auto* handleObject = engine::GameObject::Create("Handle", holder->GetTransform());
        auto* body = handleObject->AddComponent<engine::Rigidbody>();
        body->SetUseGravity(false);
        body->SetMass(0.5f);
        handleObject->AddComponent<engine::BoxCollider>()->SetSize(Vector3(0.05f, 0.05f, 0.05f));
        auto* joint = handleObject->AddComponent<engine::ConfigurableJoint>();
        joint->SetConnectedBody(doorBody);
        joint->SetXMotion(engine::ConfigurableJointMotion::Locked);
        joint->SetYMotion(engine::ConfigurableJointMotion::Locked);
        joint->SetZMotion(engine::ConfigurableJointMotion::Locked);
        joint->SetAngularXMotion(engine::ConfigurableJointMotion::Free);
        joint->SetAngularYMotion(engine::ConfigurableJointMotion::Free);
        joint->SetAngularZMotion(engine::ConfigurableJointMotion::Free);
        handle = handleObject->AddComponent<Grabbable>();
        auto* helper = handleObject->AddComponent<HandleHelper>();
        helper->ParentRigid = doorBody;
        helper->HandleTransform = holder->GetTransform();
    }
    /// Where the handle is when the door is open by degrees (its local y is then 180 + degrees).
    Vector3 HandleAt(float degrees) { return kHinge + Quaternion::Euler(0, 180 + degrees, 0) * Vector3(0.9f, 0, 0.1f); }

    engine::Rigidbody* doorBody = nullptr;
    engine::HingeJoint* hinge = nullptr;
    DoorHelper* door = nullptr;
    Grabbable* handle = nullptr;
};

/// Spatial sounds playing a clip, counted from the temporary objects that play them.
int Plays(const std::shared_ptr<engine::AudioClip>& clip) {
    int n = 0;
    for (engine::AudioSource* source : engine::Object::FindObjectsOfType<engine::AudioSource>())
        if (source->Clip() == clip) ++n;
    return n;
}

std::shared_ptr<engine::AudioClip> LongClip(const char* name) {
    return engine::AudioClip::Create(name, 100000, 1, 1000);  // 100 s: every play is still there to count
}

// The whole road: a hand grabs the handle, swings the door open past its sounds' thresholds and into its limit,
// swings it shut, and a locked door does not move however hard it is pulled.
TEST_F(DoorTest, AGrabbedHandleSwingsTheDoorWithinItsLimitsAndALockedDoorStaysShut) {
    ConnectRig();
    MakeDoor(0, 90);
    door->DoorOpenSound = LongClip("Open");
    door->DoorCloseSound = LongClip("Close");
    Grabber* hand = MakeHand(R, HandleAt(0), 0.06f);
    Frames(3);
    SetGrip(R, 1);
    Frames(3);
    ASSERT_EQ(hand->HeldGrabbable.Get(), handle);

    auto swingTo = [&](float from, float to) {
        const int steps = static_cast<int>(std::fabs(to - from));
        for (int i = 1; i <= steps; ++i) {
            SetPose(R, HandleAt(from + (to - from) * static_cast<float>(i) / static_cast<float>(steps)));
            Frames();
        }
        Frames(20);
    };
    swingTo(0, 13);
    EXPECT_GT(door->angle, 10.0f);
    EXPECT_LT(door->angle, 14.0f);
    EXPECT_EQ(Plays(door->DoorOpenSound), 1);
    swingTo(13, 25);
    EXPECT_EQ(Plays(door->DoorOpenSound), 1) << "once per opening";
    EXPECT_FALSE(door->ReadyToPlayCloseSound());

    // Past its limit the door stops at 90 degrees while the hand goes on.
    swingTo(25, 120);
    EXPECT_NEAR(hinge->Angle(), 90.0f, 1.5f);
    EXPECT_TRUE(door->ReadyToPlayCloseSound());
    EXPECT_EQ(Plays(door->DoorCloseSound), 0);

    swingTo(120, 0);
    EXPECT_LT(door->angle, 2.0f);
    EXPECT_EQ(Plays(door->DoorCloseSound), 1);
    EXPECT_FALSE(door->PlayedOpenSound()) << "re-armed";
    SetGrip(R, 0);
    Frames(30);
    EXPECT_FALSE(hand->HoldingItem());
    EXPECT_LT(door->angle, 1.0f);

    // Locked: the shut door turns kinematic and the handle's pull moves nothing.
    door->DoorIsLocked = true;
    Frames(2);
    EXPECT_TRUE(doorBody->IsKinematic());
    SetGrip(R, 1);
    Frames(3);
    ASSERT_EQ(hand->HeldGrabbable.Get(), handle);
    swingTo(0, 30);
    EXPECT_LT(door->angle, 0.5f);

    door->DoorIsLocked = false;
    swingTo(30, 31);
    EXPECT_FALSE(doorBody->IsKinematic());
    EXPECT_GT(door->angle, 25.0f);
}

TEST_F(DoorTest, TheHandleTurnDrawsTheBoltAndAnUnturnedHandleKeepsTheShutDoorKinematic) {
    MakeDoor(0, 90);
    auto* follower = engine::GameObject::Create("HandleFollower", door->GetTransform())->GetTransform();
    auto* bolt = engine::GameObject::Create("Bolt", door->GetTransform())->GetTransform();
    bolt->SetLocalPosition(Vector3(0.95f, 0, 0));
    door->HandleFollower = follower;
    door->DoorLockTransform = bolt;
    door->RequireHandleTurnToOpen = true;
    struct Case {
        float turned;
        float boltX;
        bool kinematic;
    };
    // A handle turned by 55 degrees or more (reachable) draws the bolt fully instead of dividing by zero.
    const Case cases[] = {{0, 0.95f, true},
                          {5, 0.95f - 0.025f * 5 / 27.5f, true},
                          {10, 0.95f - 0.025f * 10 / 27.5f, false},
                          {27.5f, 0.925f, false},
                          {55, 0.925f, false},
                          {80, 0.925f, false}};
    for (const Case& c : cases) {
        follower->SetLocalEulerAngles(Vector3(0, 270 - c.turned, 0));
        Frames();
        EXPECT_NEAR(door->DegreesTurned, c.turned, 1e-3f);
        EXPECT_NEAR(bolt->LocalPosition().x, c.boltX, 1e-5f) << c.turned;
        EXPECT_EQ(doorBody->IsKinematic(), c.kinematic) << c.turned;
    }
}

TEST_F(DoorTest, AnAlmostShutDoorIsStoppedOnlyWhenTurningSlowly) {
    for (float spin : {0.2f, 0.21f}) {
        MakeDoor(-90, 90, false);
        door->GetTransform()->SetRotation(Quaternion::Euler(0, 180.5f, 0));
        Frames();
        doorBody->SetAngularVelocity(Vector3(0, spin, 0));
        Frames();

        if (spin <= 0.2f)
            EXPECT_EQ(doorBody->AngularVelocity().Magnitude(), 0.0f);
        else
            EXPECT_GT(doorBody->AngularVelocity().Magnitude(), 0.1f);
        engine::Object::DestroyImmediate(door->GetGameObject());
    }
}

}  // namespace
}  // namespace Voq::test
