#include "dreads/stem/DreadStem.h"

#include <gtest/gtest.h>

#include "dreads/stem/DreadStemTestScene.h"
#include "engine/render/Mesh.h"

namespace Game {
namespace {

using engine::Vector3;

class DreadStemTest : public test::DreadStemFixture {};

// Holds a tip by code, as the grower tool does.
struct Poser : DreadStemTip::IManualPoser {
    int begun = 0, ended = 0;
    void OnBeginPosing(DreadStemTip*) override { ++begun; }
    void OnEndPosing(DreadStemTip*) override { ++ended; }
};

TEST_F(DreadStemTest, LengthsClampAtStartAndSetTheSampleCounts) {
    DreadStem* unset = MakeStem(Vector3(0, 1, 0));
    DreadStem* early = MakeStem(Vector3(1, 1, 0), Vector3::Up(), 0.9f);
    EXPECT_EQ(early->GetExpectedLength(), 0.0f) << "before start the length is only stored";
    Frames();
    EXPECT_FLOAT_EQ(unset->GetExpectedLength(), 0.05f);
    EXPECT_FLOAT_EQ(early->GetExpectedLength(), 0.5f);
    EXPECT_EQ(early->CollisionPointCount(), 5);
    EXPECT_EQ(early->ColorPaintPointCount(), 11);
    early->SetExpectedLength(0.1f);
    EXPECT_EQ(early->CollisionPointCount(), 1);
    EXPECT_EQ(early->ColorPaintPointCount(), 3);
    EXPECT_FLOAT_EQ(early->GetDreadRenderer()->PaintTextureUStart(), 1.0f - 3.0f / 32.0f);
}

TEST_F(DreadStemTest, AFreeTipRestsOnTheCurveJumpingThereOnTheFirstFrameAndTheTubeFollows) {
    DreadStem* stem = MakeStem(Vector3(0, 1, 0), Vector3(1, 0, 0), 0.3f);
    stem->firmFactorFromUpwards = engine::AnimationCurve::Constant(-1, 1, 0);  // limp: the rest hangs down
    stem->bendPointFromLength = engine::AnimationCurve::Constant(0, 1, 0.5f);
    Frames();
    Vector3 p0, p1, p2;
    stem->EvalDreadBasePoints(p0, p1, p2);
    EXPECT_NEAR((p1 - Vector3(0.15f, 1, 0)).Magnitude(), 0.0f, 1e-5f);
    EXPECT_NEAR((p2 - Vector3(0.15f, 0.85f, 0)).Magnitude(), 0.0f, 1e-5f);
    const auto rendered = stem->GetLastRenderedBasePoints();
    EXPECT_NEAR((rendered[2] - p2).Magnitude(), 0.0f, 1e-5f) << "the first frame jumps instead of smoothing";
    EXPECT_NEAR((stem->GetTipPosition() - p2).Magnitude(), 0.0f, 1e-5f);
    const auto mesh = stem->GetDreadRenderer()->TubeMesh();
    ASSERT_EQ(mesh->VertexCount(), 24 * 9);
    const engine::Bounds world(stem->GetDreadRenderer()->GetTransform()->TransformPoint(mesh->GetBounds().center),
                               Vector3::Zero());
    EXPECT_NEAR((world.center - (p0 + p2) * 0.5f).Magnitude(), 0.0f, 0.08f);
}

TEST_F(DreadStemTest, APosedTipDrivesTheCurveExactlyTurnsTheGrowDirectionAndGluesOnlyThroughAPassedTest) {
    DreadStem* stem = MakeStem(Vector3(0, 1, 0), Vector3::Up(), 0.3f);
    int glued = 0, torn = 0;
    stem->onTipGlued.AddListener([&] { ++glued; });
    stem->onTipForceRelease.AddListener([&] { ++torn; });
    Frames();
    Poser poser;
    stem->SetTipManualPoser(&poser);
    EXPECT_EQ(poser.begun, 1);
    EXPECT_FALSE(stem->TipGrabbable()->Enabled()) << "hands cannot take a manually posed tip";
    const Vector3 held(0.2f, 1.1f, 0);
    stem->dreadTip->GetTransform()->SetPosition(held);
    Frames();
    EXPECT_NEAR((stem->GetLastRenderedBasePoints()[2] - held).Magnitude(), 0.0f, 1e-6f);
    const Vector3 grow = stem->stemGrowRotation->Forward();
    EXPECT_GT(grow.x, 0.1f) << "the grow direction leans toward the tip";
    // No grow surface: the glue test never passes, so releasing leaves the tip
    // free.
    stem->SetTipManualPoser(nullptr);
    EXPECT_EQ(poser.ended, 1);
    EXPECT_TRUE(stem->TipGrabbable()->Enabled());
    EXPECT_FALSE(stem->IsTipGlued());
    EXPECT_EQ(glued, 0);
    EXPECT_EQ(torn, 0);

    stem->GlueTip(held, true);
    EXPECT_EQ(glued, 1);
    Frames(3);
    EXPECT_NEAR((stem->GetLastRenderedBasePoints()[2] - held).Magnitude(), 0.0f, 1e-4f) << "a glued tip stays";
    stem->SetStemGrowDirection(Vector3::Up());
    EXPECT_FALSE(stem->IsTipGlued()) << "turning the grow direction unglues the tip";
}

TEST_F(DreadStemTest, GrowDirectionIsLimitedAgainstTheRootNormal) {
    DreadStem* stem = MakeStem(Vector3(0, 1, 0), Vector3::Up(), 0.3f);
    Frames();
    stem->SetStemGrowDirection(Vector3(1, 0, 0));  // 90 degrees: s = 1 + (75/180 - 1) x 0.5
    const float s = 1.0f + (75.0f / 180.0f - 1.0f) * 0.5f;
    EXPECT_NEAR(Vector3::Angle(stem->stemGrowRotation->Forward(), Vector3::Up()), 90.0f * s, 0.5f);
    stem->SetStemGrowDirection(Vector3::Up());
    EXPECT_NEAR(Vector3::Angle(stem->stemGrowRotation->Forward(), Vector3::Up()), 0.0f, 0.5f);
}

TEST_F(DreadStemTest, SphereQueriesSampleTheRenderedCurveFromTheRoot) {
    DreadStem* stem = MakeStem(Vector3(0, 1, 0), Vector3(1, 0, 0), 0.5f);
    Frames();
    stem->GlueTip(Vector3(0.5f, 1, 0), false);  // a straight lock along x, once the tip has settled there
    Frames(240);
    EXPECT_TRUE(stem->CheckSphereCollision(Vector3(0.5f, 1, 0), 0.01f));
    EXPECT_TRUE(stem->CheckSphereCollision(Vector3(0.0f, 1, 0), 0.01f));
    EXPECT_FALSE(stem->CheckSphereCollision(Vector3(0.25f, 1.2f, 0), 0.1f));
    const auto [point, t] = stem->FindClosestPointOnCurveVisual(Vector3(0.25f, 2, 0));
    EXPECT_NEAR((point - Vector3(0.25f, 1, 0)).Magnitude(), 0.0f, 1e-3f);
    EXPECT_GT(t, 0.0f);
    EXPECT_LT(t, 1.0f);
}

TEST_F(DreadStemTest, EnablingAStemWithoutARegistryThrows) {
    engine::Object::DestroyImmediate(registry->GetGameObject());
    auto* go = engine::GameObject::Create("Lonely");
    go->SetActive(false);
    go->AddComponent<DreadStem>();
    Logs().Clear();
    go->SetActive(true);
    EXPECT_TRUE(Logs().Contains("DreadRegistry instance is not available."));
}

}  // namespace
}  // namespace Game
