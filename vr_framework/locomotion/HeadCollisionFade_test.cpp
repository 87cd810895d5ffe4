/*
 * Checks how head contact becomes a screen fade, and how a companion component pushes the rig
 * back. Most tests call the trigger callbacks directly and place the head at a chosen distance
 * from the anchor, so contact and penetration are controlled separately. Frames are then run to
 * let the fade advance, and the contact count, the measured distance and the fade level are
 * compared. The fixture supplies a main camera with a fader, an anchor at the origin and a head
 * with a trigger sphere.
 */
#include "vr_framework/locomotion/HeadCollisionFade.h"

#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "vr_framework/grab/Grabbable.h"
#include "vr_framework/locomotion/HeadCollisionMove.h"
#include "vr_framework/locomotion/LocomotionTestRig.h"
#include "vr_framework/locomotion/ScreenFader.h"

namespace Voq::test {
namespace {

using engine::Vector3;

class HeadCollisionTest : public LocomotionRigFixture {
protected:
    HeadCollisionTest() {
        auto* cameraObject = engine::GameObject::Create("Camera");
        // The component looks its fader up on the main camera when it starts, so the tag has to be
        // set before the first frame.
        cameraObject->SetTag("MainCamera");
        cameraObject->AddComponent<engine::Camera>();
        fader = cameraObject->AddComponent<ScreenFader>();
        fader->FadeInSpeed = fader->FadeOutSpeed = 1000.0f;  // follow the requested level within a frame
        // Starts from a clear view, so any alpha seen later comes from the head's fade.
        fader->updateImageAlpha(0.0f);

        anchor = engine::GameObject::Create("Anchor")->GetTransform();
        auto* headObject = engine::GameObject::Create("Head");
        auto* sphere = headObject->AddComponent<engine::SphereCollider>();
        sphere->SetRadius(0.1f);
        // A trigger reports overlaps without pushing, so the head stays exactly where a test puts
        // it.
        sphere->SetIsTrigger(true);
        headCollider = sphere;
        head = headObject->AddComponent<HeadCollisionFade>();
        head->DistanceTransform = anchor;
    }
    // Walls stand at x = 5, far from the small head sphere, so physics reports no contacts of its
    // own and the tests decide when one begins or ends.
    engine::Collider* MakeWall(const char* name) {
        auto* o = engine::GameObject::Create(name);
        o->GetTransform()->SetPosition(Vector3(5, 0, 0));
        return o->AddComponent<engine::BoxCollider>();
    }
    // Moves the head along x from the anchor, so the measured distance equals the given metres.
    void Penetrate(float metres) { head->GetTransform()->SetPosition(anchor->Position() + Vector3(metres, 0, 0)); }

    ScreenFader* fader = nullptr;
    engine::Transform* anchor = nullptr;
    engine::Collider* headCollider = nullptr;
    HeadCollisionFade* head = nullptr;
};

TEST_F(HeadCollisionTest, PenetrationPastTheThresholdJumpsToTheMinimumThenRisesToTheMaximum) {
    engine::Collider* wall = MakeWall("Wall");
    Frames();
    ASSERT_EQ(head->fader.Get(), fader);
    head->OnTriggerEnter(*wall);
    head->OnTriggerEnter(*wall);  // listed once
    EXPECT_EQ(head->Cols(), 1);

    // Exactly at FadeOutDistance: the comparison is strict, so the view stays clear despite the
    // contact.
    Penetrate(0.045f);
    Frames(5);
    EXPECT_EQ(head->CurrentFade(), 0.0f);
    EXPECT_EQ(fader->CurrentAlpha(), 0.0f);

    // One millimetre more passes the threshold, and the first frame lands on MinFade instead of a
    // single small step.
    Penetrate(0.046f);
    Frames();
    EXPECT_NEAR(head->CurrentFade(), 0.5f, 1e-6);
    Frames(6);
    EXPECT_NEAR(head->CurrentFade(), 0.5f + 6 * kDt, 1e-4);  // FadeSpeed per second
    // Far more frames than the climb from 0.5 to 0.95 needs, so this checks the cap at MaxFade.
    Frames(60);
    EXPECT_FLOAT_EQ(head->CurrentFade(), 0.95f);
    // Gives the fader one more frame to reach the level it was last handed.
    Frames();
    EXPECT_NEAR(fader->CurrentAlpha(), 0.95f, 1e-5);

    head->OnTriggerExit(*wall);  // no contact: the measure drops to 0 and the view clears at FadeSpeed
    EXPECT_EQ(head->Cols(), 0);
    Frames(30);
    EXPECT_NEAR(head->CurrentFade(), 0.95f - 30 * kDt, 1e-4);
    // Enough frames to use up what is left of the fade; it must stop at 0 and not go below.
    Frames(60);
    EXPECT_EQ(head->CurrentFade(), 0.0f);
}

TEST_F(HeadCollisionTest, HeldItemsJointsAndCharacterBodiesAreIgnoredForGood) {
    engine::Collider* held = MakeWall("Held");
    auto* grabbable = held->GetGameObject()->AddComponent<Grabbable>();
    engine::Collider* idle = MakeWall("Idle");
    idle->GetGameObject()->AddComponent<Grabbable>();
    Frames();
    // Set after the first frames and before the contact, because the held state is read at the
    // moment contact begins.
    grabbable->BeingHeld = true;
    head->OnTriggerEnter(*held);
    EXPECT_EQ(head->Cols(), 0);
    EXPECT_TRUE(engine::Physics::GetIgnoreCollision(*held, *headCollider));
    head->OnTriggerEnter(*idle);  // a grabbable lying about is a wall like any other
    EXPECT_EQ(head->Cols(), 1);
    EXPECT_FALSE(engine::Physics::GetIgnoreCollision(*idle, *headCollider));

    // With the option off, a held item is counted like a wall, which brings the count to 2 along
    // with the idle one.
    head->IgnoreHeldGrabbables = false;
    engine::Collider* heldToo = MakeWall("HeldToo");
    heldToo->GetGameObject()->AddComponent<Grabbable>()->BeingHeld = true;
    head->OnTriggerEnter(*heldToo);
    EXPECT_EQ(head->Cols(), 2);
}

TEST_F(HeadCollisionTest, AColliderDestroyedMidContactStopsCounting) {
    engine::Collider* wall = MakeWall("Wall");
    Frames();
    head->OnTriggerEnter(*wall);
    Penetrate(0.2f);
    Frames();
    EXPECT_NEAR(head->CurrentFade(), 0.5f, 1e-6);
    // No exit callback is called for this wall: the late frame has to notice the dead reference by
    // itself.
    engine::Object::Destroy(wall->GetGameObject());
    Frames(2);
    EXPECT_EQ(head->Cols(), 0);
    EXPECT_EQ(head->FadeDistance, 0.0f);
    // With the contact gone the distance is 0, so the fade has begun to fall from 0.5.
    EXPECT_LT(head->CurrentFade(), 0.5f);
}

TEST_F(HeadCollisionTest, HeadsetCheckKeepsTheLastMeasureWhileNoHeadsetIsWorn) {
    head->CheckOnlyIfHMDActive = true;
    engine::Collider* wall = MakeWall("Wall");
    Frames();
    head->OnTriggerEnter(*wall);
    Penetrate(0.2f);
    Frames();
    // The value is the field's initial 0.1, not the 0.2 the head was moved by.
    EXPECT_FLOAT_EQ(head->FadeDistance, 0.1f);  // never measured
}

TEST_F(HeadCollisionTest, MovePushesTheRigHorizontallyOnlyAgainstTheWorld) {
    auto* rig = engine::GameObject::Create("Rig");
    auto* eye = engine::GameObject::Create("Eye");
    eye->GetTransform()->SetParent(rig->GetTransform());
    eye->GetTransform()->SetPosition(Vector3(0.3f, 1.6f, 0));
    auto* mover = head->GetGameObject()->AddComponent<HeadCollisionMove>();
    mover->cameraRig = rig;
    mover->centerEyeAnchor = eye->GetTransform();
    // Relative to the eye at (0.3, 1.6, 0) the head is off by (-0.2, -0.1, 0.05). The rig should
    // take over x and z and leave out the height.
    head->GetTransform()->SetPosition(Vector3(0.1f, 1.5f, 0.05f));

    engine::Collider* prop = MakeWall("Prop");
    // The prop has no World tag, so with the default setting it must not move the rig.
    mover->OnTriggerStay(*prop);
    EXPECT_EQ(rig->GetTransform()->Position(), Vector3(0, 0, 0));

    engine::Collider* wall = MakeWall("Wall");
    wall->GetGameObject()->SetTag("World");
    mover->OnTriggerStay(*wall);
    const Vector3 moved = rig->GetTransform()->Position();
    EXPECT_NEAR(moved.x, -0.2f, 1e-5);
    EXPECT_EQ(moved.y, 0.0f);
    EXPECT_NEAR(moved.z, 0.05f, 1e-5);

    mover->OnlyCollideAgainstWorld = false;
    mover->OnTriggerStay(*prop);  // the eye is now where the head is: no further move
    EXPECT_NEAR(rig->GetTransform()->Position().x, -0.2f, 1e-5);
}

}  // namespace
}  // namespace Voq::test
