/*
 * Checks the delay, cancellation and overlap rules of hand pose zones on a single index finger.
 * The fixture builds the hand first, and the tests create zones around it and call the trigger
 * handlers directly instead of moving colliders through physics. Results are read from the
 * blender's open pose and the controller's curl limit, after stepping enough frames for the
 * delayed change to land.
 */
#include "customer_work/rig/HandPoseZone.h"

#include <gtest/gtest.h>

#include "customer_work/rig/Finger.h"
#include "engine/core/GameObject.h"
#include "engine/physics/SphereCollider.h"
#include "testing/EngineFixture.h"
#include "vr_framework/hands/HandController.h"
#include "vr_framework/hands/HandPose.h"
#include "vr_framework/hands/HandPoseBlender.h"

namespace Game {
namespace {

using engine::GameObject;

// A hand (pose blender and hand controller) with an index fingertip, and zones made after it.
class HandPoseZoneTest : public engine::test::EngineFixture {
protected:
    // The fingertip has to exist before any zone is made, since a zone looks up its fingers only
    // once, when first enabled.
    HandPoseZoneTest() {
        auto* hand = GameObject::Create("Hand");
        blender = hand->AddComponent<Voq::HandPoseBlender>();
        blender->Pose1 = open;
        controller = hand->AddComponent<Voq::HandController>();
        auto* tip = GameObject::Create("Index", hand->GetTransform());
        tip->AddComponent<Finger>()->fingerType = Finger::Type::Index;
        finger = tip->AddComponent<engine::SphereCollider>();
        open->PoseName = "Open";
        point->PoseName = "Point";
        flat->PoseName = "Flat";
    }
    // Poses are assigned while the object is inactive, so the zone is fully configured before
    // OnEnabled registers it.
    HandPoseZone* Zone(const std::shared_ptr<Voq::HandPose>& pose) {
        auto* o = GameObject::Create("Zone");
        o->SetActive(false);
        auto* zone = o->AddComponent<HandPoseZone>();
        zone->defaultPose = open;
        zone->targetPose = pose;
        o->SetActive(true);
        return zone;
    }
    std::string Pose() const { return blender->Pose1 ? blender->Pose1->PoseName : "none"; }
    // Assumes 30 frames a second and rounds to the nearest frame: 0.1 s gives 3 frames, 0.2 s
    // gives 6.
    void Seconds(float s) { Step(static_cast<int>(s * 30.0f + 0.5f)); }

    std::shared_ptr<Voq::HandPose> open = std::make_shared<Voq::HandPose>();
    std::shared_ptr<Voq::HandPose> point = std::make_shared<Voq::HandPose>();
    std::shared_ptr<Voq::HandPose> flat = std::make_shared<Voq::HandPose>();
    Voq::HandPoseBlender* blender = nullptr;
    Voq::HandController* controller = nullptr;
    engine::Collider* finger = nullptr;
};

TEST_F(HandPoseZoneTest, EnteringChangesThePoseAFifthOfASecondLaterAndLeavingEarlyCancelsIt) {
    HandPoseZone* zone = Zone(point);
    ASSERT_EQ(zone->IndexFingers().size(), 1u);
    zone->OnTriggerEnter(*finger);
    // One frame is about 0.033 s, still inside the 0.1 s delay.
    Step(1);
    EXPECT_EQ(Pose(), "Open") << "not before 0.1 s";
    Seconds(0.1f);
    EXPECT_EQ(Pose(), "Point");
    EXPECT_FLOAT_EQ(controller->MaxIndexFingerValue(), 0.0f) << "the index finger stays open";

    zone->OnTriggerExit(*finger);
    Seconds(0.2f);
    EXPECT_EQ(Pose(), "Open");
    EXPECT_FLOAT_EQ(controller->MaxIndexFingerValue(), 1.0f);

    zone->OnTriggerEnter(*finger);
    Step(1);
    zone->OnTriggerExit(*finger);  // within the delay: the entry change never lands
    // Nine frames are enough for either change to land, so a surviving entry change would show up
    // here.
    Seconds(0.3f);
    EXPECT_EQ(Pose(), "Open");
    EXPECT_FLOAT_EQ(controller->MaxIndexFingerValue(), 1.0f);
}

TEST_F(HandPoseZoneTest, OverlappingZonesKeepThePoseAndADisabledFingerLeavesOnTheNextFrame) {
    HandPoseZone* first = Zone(point);
    HandPoseZone* second = Zone(flat);
    first->OnTriggerEnter(*finger);
    Seconds(0.2f);
    // The finger is now flagged in both zones, and the pose of the zone entered last wins.
    second->OnTriggerEnter(*finger);
    Seconds(0.2f);
    EXPECT_EQ(Pose(), "Flat");
    // The second zone's flag stops the first from scheduling the default pose.
    first->OnTriggerExit(*finger);  // still in the second
    Seconds(0.2f);
    EXPECT_EQ(Pose(), "Flat");

    // Destroying one zone leaves the others knowing of each other.
    HandPoseZone* third = Zone(point);
    third->OnTriggerEnter(*finger);
    Seconds(0.2f);
    // Removing the first zone must leave the second in the shared list, or the third zone's exit
    // below would restore the open pose.
    engine::Object::Destroy(first->GetGameObject());
    Step(1);
    third->OnTriggerExit(*finger);
    Seconds(0.2f);
    EXPECT_EQ(Pose(), "Point") << "the third zone's exit found the second still held";

    // Only the second zone still has the finger flagged, so its frame check finds no other zone
    // and schedules the default pose.
    finger->SetEnabled(false);  // no exit event comes: the zone notices
    Seconds(0.2f);
    EXPECT_FALSE(second->IndexFingers()[0].IsInZone);
    EXPECT_EQ(Pose(), "Open");
}

}  // namespace
}  // namespace Game
