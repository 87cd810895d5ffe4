/*
 * Checks when the disk cutter, the sphere cutter and the slicer shorten a lock, mostly by
 * comparing its expected length before and after. Locks start at x = 0 and run along +x, so a cut
 * at x = 0.3 leaves a length of about 0.3.
 */
#include "dreads/tools/DreadDiskCutter.h"

#include <gtest/gtest.h>

#include "dreads/tools/DreadSlicerTool.h"
#include "dreads/tools/DreadSphereCollider.h"
#include "dreads/tools/DreadSphereCutter.h"
#include "dreads/tools/DreadToolTestScene.h"

namespace Game {
namespace {

using engine::Vector3;

class DreadCutterTest : public test::DreadToolFixture {
protected:
    // A disk across the locks (normal +x) at x = 0.3.
    DreadDiskCutter* Disk(float threshold) {
        auto* o = engine::GameObject::Create("Disk");
        // The object stays inactive until its pose and pause are set, so the component starts with
        // its final values.
        o->SetActive(false);
        o->GetTransform()->SetPosition(Vector3(0.3f, 1, 0));
        o->GetTransform()->SetRotation(engine::Quaternion::LookRotation(Vector3(1, 0, 0), Vector3::Up()));
        auto* disk = o->AddComponent<DreadDiskCutter>();
        disk->cutTimeThreshold = threshold;
        o->SetActive(true);
        return disk;
    }
};

TEST_F(DreadCutterTest, ADiskCutsAStemOncePerPauseAndEveryCallWithoutOne) {
    DreadStem* stem = Straight(0.4f);
    DreadDiskCutter* disk = Disk(0.5f);
    int cuts = 0, events = 0;
    disk->onDreadCut.AddListener([&] { ++events; });
    disk->CutDreads([&](DreadStem* s) { cuts += s == stem; });
    // No frame runs between the two calls, so the elapsed time is 0, less than the pause of 0.5,
    // and the stem is skipped.
    disk->CutDreads([&](DreadStem* s) { cuts += s == stem; });
    EXPECT_EQ(cuts, 1);
    EXPECT_EQ(events, 1);
    EXPECT_NEAR(stem->GetExpectedLength(), 0.3f, 2e-3f);

    DreadStem* other = Straight(0.4f, Vector3(0, 1.05f, 0));
    DreadDiskCutter* eager = Disk(0.0f);
    // The other lock lies 0.05 above the disk's centre, well within 0.2. The first lock is in
    // reach as well, which is why the callback counts just this one.
    eager->radius = 0.2f;
    int otherCuts = 0;
    eager->CutDreads([&](DreadStem* s) { otherCuts += s == other; });
    eager->CutDreads([&](DreadStem* s) { otherCuts += s == other; });  // the same rendered curve, cut again
    EXPECT_EQ(otherCuts, 2);
}

TEST_F(DreadCutterTest, ASphereCutterWithoutAnIntervalCutsOnlyWhenCalled) {
    DreadStem* stem = Straight(0.4f);
    auto* cutter = Make<DreadSphereCutter>("Scissors", Vector3(0.3f, 1, 0));
    cutter->radius = 0.03f;
    Frames(10);
    EXPECT_NEAR(stem->GetExpectedLength(), 0.4f, 1e-5f);
    int cuts = 0;
    cutter->CutDreads([&](DreadStem*) { ++cuts; });
    EXPECT_EQ(cuts, 1);
    // The ball spans x = 0.27 to 0.33, so 0.35 separates a cut lock from the untouched 0.4 without
    // fixing the exact cutting point.
    EXPECT_LT(stem->GetExpectedLength(), 0.35f);

    // With an interval it cuts on its first frame.
    DreadStem* second = Straight(0.4f, Vector3(0, 2, 0));
    auto* timed = Make<DreadSphereCutter>("Timed", Vector3(0.3f, 2, 0));
    timed->radius = 0.03f;
    timed->cutWhenEnabledInterval = 1.0f;
    Frames();
    EXPECT_LT(second->GetExpectedLength(), 0.35f);
}

TEST_F(DreadCutterTest, ASlicerCutsOnlyWhenHeldAndSwungFastAndCollidesOnlyWhenHeld) {
    DreadStem* stem = Straight(0.4f);
    auto* blade = engine::GameObject::Create("Slicer");
    blade->SetActive(false);
    auto* disk = blade->AddComponent<DreadDiskCutter>();
    disk->radius = 0.2f;
    auto* ball = blade->AddComponent<DreadSphereCollider>();
    ball->radius = 0.001f;
    auto* slicer = blade->AddComponent<DreadSlicerTool>();
    slicer->dreadCutter = disk;
    slicer->dreadCollider = ball;
    blade->GetTransform()->SetRotation(engine::Quaternion::LookRotation(Vector3(1, 0, 0), Vector3::Up()));
    blade->SetActive(true);
    EXPECT_TRUE(registry->Colliders().empty()) << "not held: no collider";

    // Swinging at 1 m/s through the lock: no cut.
    // Down through the lock from 0.15 above it.
    auto swing = [&](float speed) {
        for (int i = 0; i < 12; ++i) {
            blade->GetTransform()->SetPosition(Vector3(0.3f, 1.15f - speed * i / 60.0f, 0));
            Frames();
        }
    };
    slicer->OnGrab(nullptr);
    EXPECT_EQ(registry->Colliders().size(), 1u);
    swing(1.0f);
    EXPECT_NEAR(stem->GetExpectedLength(), 0.4f, 1e-5f);
    slicer->OnRelease();
    EXPECT_TRUE(registry->Colliders().empty());
    // Fast enough to cut when held, as the last swing shows, so the unchanged length here is due
    // to the release.
    swing(3.0f);
    EXPECT_NEAR(stem->GetExpectedLength(), 0.4f, 1e-5f) << "released: no cut";
    slicer->OnGrab(nullptr);
    swing(3.0f);
    // The tolerance is wider than in the disk test because the lock is cut while the blade moves
    // through it.
    EXPECT_NEAR(stem->GetExpectedLength(), 0.3f, 5e-3f);
    slicer->OnRelease();
    EXPECT_TRUE(registry->Colliders().empty());
}

}  // namespace
}  // namespace Game
