/*
 * Checks the button's events and height, once with a simulated hand and once by placing the button
 * directly. The fixture builds a button whose listeners count into downs and ups, and the tests
 * compare these counts after running frames. The hand test turns physics forces off so that the
 * button travels by itself in both directions.
 */
#include "vr_framework/ui/Button.h"

#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "vr_framework/grab/GrabTestRig.h"

namespace Voq::test {
namespace {

using engine::Vector3;

class PhysicalButtonTest : public GrabRigFixture {
protected:
    Button* MakeButton(bool physics) {
        engine::ConstructionScope scope;
        auto* o = engine::GameObject::Create("Button");
        // This is the default MaxLocalY, so the button already stands at its upper end when it
        // starts.
        o->GetTransform()->SetPosition(Vector3(0, 0.55f, 0));
        auto* box = o->AddComponent<engine::BoxCollider>();
        box->SetSize(Vector3(0.1f, 0.8f, 0.1f));  // tall enough to keep a finger in over the whole travel
        box->SetIsTrigger(true);
        o->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
        auto* b = o->AddComponent<Button>();
        b->AllowPhysicsForces = physics;
        b->onButtonDown.AddListener([this] { ++downs; });
        b->onButtonUp.AddListener([this] { ++ups; });
        return b;
    }
    float Height(Button* b) { return b->GetTransform()->LocalPosition().y; }
    int downs = 0, ups = 0;
};

TEST_F(PhysicalButtonTest, AnEmptyHandPressesItAndAHandCarryingSomethingDoesNot) {
    ConnectRig();
    Button* button = MakeButton(false);
    Grabber* hand = MakeHand(ControllerHand::Right, Vector3(0, 1.5f, 0), 0.05f);
    Grabbable* item = MakeItem("Cup", Vector3(0, 1.5f, 0), GrabPhysics::Kinematic);
    // Without gravity the cup stays at the hand's height until the grip closes on it.
    item->GetComponent<engine::Rigidbody>()->SetUseGravity(false);
    MakeFloor();
    Frames();
    SetGrip(ControllerHand::Right, 1.0f);
    Frames(3);
    ASSERT_TRUE(hand->HoldingItem());
    SetPose(ControllerHand::Right, Vector3(0.5f, 0.6f, 0));  // beside the button, then into it
    Frames(2);
    // At height 0.6 the hand is inside the 0.8 tall trigger at both ends of the travel: the box
    // spans 0.15 to 0.95 when up and -0.15 to 0.65 when down.
    SetPose(ControllerHand::Right, Vector3(0, 0.6f, 0));
    Frames(30);
    EXPECT_EQ(downs, 0);
    EXPECT_NEAR(Height(button), 0.55f, 1e-4f) << "a carrying hand leaves it up";

    // The hand moves aside before letting go, so the cup is released outside the trigger and the
    // hand enters it again empty.
    SetPose(ControllerHand::Right, Vector3(0.5f, 0.6f, 0));
    Frames(2);
    SetGrip(ControllerHand::Right, 0.0f);
    Frames(3);
    ASSERT_FALSE(hand->HoldingItem());
    SetPose(ControllerHand::Right, Vector3(0, 0.6f, 0));
    Frames(30);
    // The hand stays in for 30 frames, yet the latch allows a single event.
    EXPECT_EQ(downs, 1);
    EXPECT_TRUE(button->ClickingDown());
    // The tolerance is wider than for the raised button because interpolation only approaches the
    // end.
    EXPECT_NEAR(Height(button), 0.25f, 1e-3f);
    SetPose(ControllerHand::Right, Vector3(0, 1.5f, 0));
    Frames(30);
    EXPECT_EQ(ups, 1) << "back up without physics: it travels up by itself";
    EXPECT_EQ(downs, 1);
}

TEST_F(PhysicalButtonTest, ClicksWithinTheToleranceOfEachEnd) {
    Button* button = MakeButton(true);
    Frames();
    // Each row gives a height and the event totals expected after it. 0.27 is still 0.02 from the
    // bottom and does nothing, 0.26 clicks, and 0.20 is put back to 0.25 without a second click.
    // On the way up 0.53 is too low and 0.54 releases.
    struct Step {
        float y;
        int downs, ups;
    };
    // Physics (here: nothing, the body is kinematic) moves it; the button only watches its height.
    const Step steps[] = {{0.27f, 0, 0}, {0.26f, 1, 0}, {0.20f, 1, 0}, {0.53f, 1, 0}, {0.54f, 1, 1}, {0.7f, 1, 1}};
    for (const Step& s : steps) {
        button->GetTransform()->SetLocalPosition(Vector3(0, s.y, 0));
        Frames();
        EXPECT_EQ(downs, s.downs) << s.y;
        EXPECT_EQ(ups, s.ups) << s.y;
    }
    EXPECT_NEAR(Height(button), 0.55f, 1e-6f) << "above the top it is put back at the top";
}

}  // namespace
}  // namespace Voq::test
