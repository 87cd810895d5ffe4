/*
 * Checks how spheres displace a straight stem, with expected positions worked out by hand: a push
 * toward the root, a push that overstretches the tip, and a tip held by a poser.
 */
#include "dreads/tools/DreadSphereCollider.h"

#include <gtest/gtest.h>

#include "dreads/tools/DreadToolTestScene.h"

namespace Game {
namespace {

using engine::Vector3;

class DreadSphereColliderTest : public test::DreadToolFixture {};

TEST_F(DreadSphereColliderTest, AColliderPushesTheLockByItsFirstSampleFromTheRootScaledByThatSamplesT) {
    DreadStem* stem = Straight(0.3f);  // collision samples at x = 0.1, 0.2, 0.3
    const auto before = stem->GetLastRenderedBasePoints();
    // Holds the first two samples; the first (t = 1/3) pushes.
    const Vector3 centre(0.15f, 1.03f, 0);
    auto* collider = Make<DreadSphereCollider>("Ball", centre);
    collider->radius = 0.07f;
    ASSERT_EQ(registry->Colliders().size(), 1u);
    Frames();
    const Vector3 sample(0.1f, 1, 0);
    const float d = (sample - centre).Magnitude();
    // Here d = sqrt(0.05² + 0.03²) = 0.0583, so the sample is 0.0117 deep, and a third of that,
    // about 0.0039, moves the points. The sample at x = 0.2 is equally deep but does not add a
    // push.
    const Vector3 push = (sample - centre) / d * ((0.07f - d) / 3.0f);
    const auto after = stem->GetLastRenderedBasePoints();
    EXPECT_NEAR((after[0] - before[0]).Magnitude(), 0.0f, 1e-6f) << "the root never moves";
    EXPECT_NEAR((after[1] - (before[1] + push)).Magnitude(), 0.0f, 1e-4f);
    EXPECT_NEAR((after[2] - (before[2] + push)).Magnitude(), 0.0f, 1e-4f);
    EXPECT_LE(stem->CollisionCooldown(), 0.0f) << "pushed toward the root: no pause";

    // Disabled, it is forgotten.
    collider->SetEnabled(false);
    EXPECT_TRUE(registry->Colliders().empty());

    // A sphere just behind the tip pushes it out beyond the expected length: collisions pause for 0.5 s.
    DreadStem* other = Straight(0.3f, Vector3(0, 2, 0));
    Make<DreadSphereCollider>("Knob", Vector3(0.28f, 2, 0))->radius = 0.05f;
    // The tip at x = 0.3 is 0.02 from the centre, so it is 0.03 deep. At t = 1 it takes the full
    // push, to 0.33, while the sample at 0.2 is 0.08 away and outside.
    Frames();
    EXPECT_NEAR(other->GetLastRenderedBasePoints()[2].x, 0.33f, 1e-3f);
    EXPECT_NEAR(other->CollisionCooldown(), 0.5f, 1e-6f);
}

TEST_F(DreadSphereColliderTest, APosedTipIsNotPushed) {
    DreadStem* stem = Straight(0.3f);
    struct Poser : DreadStemTip::IManualPoser {
        void OnBeginPosing(DreadStemTip*) override {}
        void OnEndPosing(DreadStemTip*) override {}
    } poser;
    stem->SetTipManualPoser(&poser);
    stem->dreadTip->GetTransform()->SetPosition(Vector3(0.3f, 1, 0));
    // The tip is 0.02 from this centre and so well inside the 0.05 radius; without the poser it
    // would be pushed.
    Make<DreadSphereCollider>("Ball", Vector3(0.3f, 1.02f, 0))->radius = 0.05f;
    Frames();
    EXPECT_NEAR((stem->GetLastRenderedBasePoints()[2] - Vector3(0.3f, 1, 0)).Magnitude(), 0.0f, 1e-5f);
    // The poser is a local, so the stem must let go of it before the test body ends.
    stem->SetTipManualPoser(nullptr);
}

}  // namespace
}  // namespace Game
