/*
 * Checks when the two hit components fire, where their hits land and whether each arrives as a
 * point or a line. A recorder on the tool object stands in for a brush and keeps every call, so
 * the tests read the stroke back from its list. The fixture supplies one paintable quad for the
 * mesh cast to meet.
 */
#include "engine/paint/HitBetween.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/paint/HitNearby.h"
#include "engine/paint/Paintable.h"
#include "engine/paint/detail/HitRecorder_test.h"
#include "engine/render/MeshFilter.h"
#include "testing/EngineFixture.h"
#include "testing/PrimitiveMeshes.h"

namespace engine {
namespace {

class HitTest : public test::EngineFixture {
protected:
    // The quad gets its mesh before the paintable is added; it is the only surface the default
    // cast can find in these tests.
    HitTest() {
        GameObject* surface = GameObject::Create("Surface");
        surface->AddComponent<MeshFilter>()->SetSharedMesh(test::MakeQuadMesh(2.0f));
        surface->AddComponent<Paintable>();
    }
};

TEST_F(HitTest, BetweenPointsHitsWhereTheCastMeetsASurfaceAtItsIntervalAndJoinsSuccessiveHits) {
    GameObject* tool = GameObject::Create("Spray");
    tool->GetTransform()->SetPosition(Vector3(0.2f, 0.1f, -1));
    GameObject* far = GameObject::Create("Far");
    far->GetTransform()->SetPosition(Vector3(0.2f, 0.1f, 1));
    auto* hit = tool->AddComponent<HitBetween>();
    hit->SetPointB(far->GetTransform());
    hit->SetInterval(0.05f);
    auto* recorder = tool->AddComponent<test::HitRecorder>();

    // The timer reads 0.03 s after this step and 0.06 s after the next, which passes 0.05 s and
    // fires once, leaving 0.01 s.
    Step(1, 0.03f);
    EXPECT_TRUE(recorder->hits.empty());  // 0.03 s < interval
    Step(1, 0.03f);
    ASSERT_EQ(recorder->hits.size(), 1u);
    EXPECT_FALSE(recorder->hits[0].line);
    // The cast runs from z = -1 to z = 1 and meets the quad at z = 0, so x and y stay those of the
    // tool.
    EXPECT_EQ(recorder->hits[0].from, Vector3(0.2f, 0.1f, 0));

    tool->GetTransform()->SetPosition(Vector3(0.4f, 0.1f, -1));
    far->GetTransform()->SetPosition(Vector3(0.4f, 0.1f, 1));
    // SubmitNow bypasses the timer, so no frame has to pass; the stored first hit becomes the
    // start of the line.
    ASSERT_TRUE(hit->SubmitNow());
    ASSERT_EQ(recorder->hits.size(), 2u);
    EXPECT_TRUE(recorder->hits[1].line);
    EXPECT_EQ(recorder->hits[1].from, Vector3(0.2f, 0.1f, 0));
    EXPECT_EQ(recorder->hits[1].to, Vector3(0.4f, 0.1f, 0));

    // Missing the surface breaks the stroke; the next hit starts fresh.
    far->GetTransform()->SetPosition(Vector3(5, 5, -1));
    // Both ends now lie at z = -1, so the ray runs parallel to the quad and cannot meet it.
    EXPECT_FALSE(hit->SubmitNow());
    far->GetTransform()->SetPosition(Vector3(0.4f, 0.1f, 1));
    EXPECT_TRUE(hit->SubmitNow());
    EXPECT_FALSE(recorder->hits.back().line);
}

TEST_F(HitTest, AnInstalledRaycasterReplacesTheMeshCast) {
    GameObject* tool = GameObject::Create("Spray");
    GameObject* far = GameObject::Create("Far");
    far->GetTransform()->SetPosition(Vector3(0, 0, 10));
    auto* hit = tool->AddComponent<HitBetween>();
    hit->SetPointB(far->GetTransform());
    auto* recorder = tool->AddComponent<test::HitRecorder>();
    // The fixed distance of 3 along a 10-unit cast must land at z = 3, which shows that the
    // distance counts in world units and not as a fraction of the cast.
    HitBetween::SetRaycaster([](const Ray&, float) { return std::optional<float>(3.0f); });
    EXPECT_TRUE(hit->SubmitNow());
    // The raycaster is shared by all instances and outlives the test, so the default goes back
    // before anything else is checked.
    HitBetween::SetRaycaster(nullptr);
    EXPECT_EQ(recorder->hits.at(0).from, Vector3(0, 0, 3));
    hit->SetPointB(nullptr);
    EXPECT_FALSE(hit->SubmitNow());
}

TEST_F(HitTest, NearbyHitsAtItsOwnPositionAndPreviewsStartNoStroke) {
    GameObject* tool = GameObject::Create("Roller");
    auto* nearby = tool->AddComponent<HitNearby>();
    // With a zero interval each step hits once, so two steps give a point and then a line.
    nearby->SetInterval(0.0f);
    auto* recorder = tool->AddComponent<test::HitRecorder>();
    Step();
    tool->GetTransform()->SetPosition(Vector3(0.1f, 0, 0));
    Step();
    ASSERT_EQ(recorder->hits.size(), 2u);
    EXPECT_FALSE(recorder->hits[0].line);
    EXPECT_TRUE(recorder->hits[1].line);
    EXPECT_EQ(recorder->hits[1].to, Vector3(0.1f, 0, 0));

    // Disabling clears the stored position, without which the first preview would arrive as a line
    // from the last real hit.
    nearby->SetEnabled(false);  // a new stroke after re-enabling
    nearby->SetEnabled(true);
    nearby->SetPreview(true);
    nearby->SubmitNow();
    nearby->SubmitNow();
    EXPECT_FALSE(recorder->hits[2].line);
    // The second preview is a point as well, because the first one left no position behind to join
    // to.
    EXPECT_FALSE(recorder->hits[3].line);
    EXPECT_TRUE(recorder->hits[3].preview);
}

}  // namespace
}  // namespace engine
