/*
 * Checks a stem's length limits, curve, tip, glue and cuts by stepping simulated frames and
 * comparing positions with values worked out by hand. The first group builds bare stems with the
 * stem fixture; the second uses the tool fixture, whose Straight gives a glued lock along x, so a
 * cut at t leaves t times the length. Stems need frames to start, and a glued tip needs many more
 * to settle, so the Frames calls between set-up and checks are part of each scenario.
 */
#include "dreads/stem/DreadStem.h"

#include <gtest/gtest.h>

#include "dreads/stem/DreadStemTestScene.h"
#include "dreads/stem/DreadStemTipCut.h"
#include "dreads/tools/DreadToolTestScene.h"
#include "engine/render/PixelBuffer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Mesh.h"

namespace Game {
namespace {

using engine::Vector3;

class DreadStemTest : public test::DreadStemFixture {};

// Holds a tip by code, as the grower tool does.
struct Poser : DreadStemTip::IManualPoser {
    // Counted rather than flagged, so a repeated begin or end call would show up.
    int begun = 0, ended = 0;
    void OnBeginPosing(DreadStemTip*) override { ++begun; }
    void OnEndPosing(DreadStemTip*) override { ++ended; }
};

// Lengths are held to 0.05..0.5. One stem has no length set and ends at the lower limit, the other
// asks for 0.9 and ends at the upper one.
TEST_F(DreadStemTest, LengthsClampAtStartAndSetTheSampleCounts) {
    DreadStem* unset = MakeStem(Vector3(0, 1, 0));
    DreadStem* early = MakeStem(Vector3(1, 1, 0), Vector3::Up(), 0.9f);
    EXPECT_EQ(early->GetExpectedLength(), 0.0f) << "before start the length is only stored";
    // Start runs within these frames and applies the limits to the stored length.
    Frames();
    EXPECT_FLOAT_EQ(unset->GetExpectedLength(), 0.05f);
    EXPECT_FLOAT_EQ(early->GetExpectedLength(), 0.5f);
    EXPECT_EQ(early->CollisionPointCount(), 5);
    // Paint columns lie 0.05 apart with one at both ends: 0.5 / 0.05 + 1 = 11, and for the length
    // 0.1 below, 3.
    EXPECT_EQ(early->ColorPaintPointCount(), 11);
    early->SetExpectedLength(0.1f);
    EXPECT_EQ(early->CollisionPointCount(), 1);
    EXPECT_EQ(early->ColorPaintPointCount(), 3);
    // The columns in use sit at the right end of a strip 32 wide, so 3 of them start at 29/32.
    EXPECT_FLOAT_EQ(early->GetDreadRenderer()->PaintTextureUStart(), 1.0f - 3.0f / 32.0f);
}

TEST_F(DreadStemTest, AFreeTipRestsOnTheCurveJumpingThereOnTheFirstFrameAndTheTubeFollows) {
    DreadStem* stem = MakeStem(Vector3(0, 1, 0), Vector3(1, 0, 0), 0.3f);
    stem->firmFactorFromUpwards = engine::AnimationCurve::Constant(-1, 1, 0);  // limp: the rest hangs down
    stem->bendPointFromLength = engine::AnimationCurve::Constant(0, 1, 0.5f);
    Frames();
    Vector3 p0, p1, p2;
    stem->EvalDreadBasePoints(p0, p1, p2);
    // Half of the 0.3 length runs along the normal, which puts the bend at x = 0.15; the other
    // 0.15 hangs straight down from there to y = 0.85.
    EXPECT_NEAR((p1 - Vector3(0.15f, 1, 0)).Magnitude(), 0.0f, 1e-5f);
    EXPECT_NEAR((p2 - Vector3(0.15f, 0.85f, 0)).Magnitude(), 0.0f, 1e-5f);
    const auto rendered = stem->GetLastRenderedBasePoints();
    EXPECT_NEAR((rendered[2] - p2).Magnitude(), 0.0f, 1e-5f) << "the first frame jumps instead of smoothing";
    EXPECT_NEAR((stem->GetTipPosition() - p2).Magnitude(), 0.0f, 1e-5f);
    const auto mesh = stem->GetDreadRenderer()->TubeMesh();
    ASSERT_EQ(mesh->VertexCount(), 24 * 9);
    // The box is just a holder for the mesh centre in world space, hence the zero size.
    const engine::Bounds world(stem->GetDreadRenderer()->GetTransform()->TransformPoint(mesh->GetBounds().center),
                               Vector3::Zero());
    EXPECT_NEAR((world.center - (p0 + p2) * 0.5f).Magnitude(), 0.0f, 0.08f);
}

// Follows one tip through a manual pose, a release without glue, a direct glue and an unglue, so
// the steps depend on their order.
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
    // The stem reads the moved tip on the next frame; before that the rendered curve still shows
    // the old position.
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

    // Called directly, GlueTip needs no grow surface, unlike the release above.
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
    // s comes to 0.708, so a request for 90 degrees turns the stem by 63.75 degrees.
    const float s = 1.0f + (75.0f / 180.0f - 1.0f) * 0.5f;
    EXPECT_NEAR(Vector3::Angle(stem->stemGrowRotation->Forward(), Vector3::Up()), 90.0f * s, 0.5f);
    // Asking for the normal itself must give no lean at all, so the limit does not shift small
    // angles.
    stem->SetStemGrowDirection(Vector3::Up());
    EXPECT_NEAR(Vector3::Angle(stem->stemGrowRotation->Forward(), Vector3::Up()), 0.0f, 0.5f);
}

TEST_F(DreadStemTest, SphereQueriesSampleTheRenderedCurveFromTheRoot) {
    DreadStem* stem = MakeStem(Vector3(0, 1, 0), Vector3(1, 0, 0), 0.5f);
    Frames();
    stem->GlueTip(Vector3(0.5f, 1, 0), false);  // a straight lock along x, once the tip has settled there
    // A glued tip moves to its point smoothly; 240 frames, 4 seconds at 60 per second, let the
    // lock become straight.
    Frames(240);
    EXPECT_TRUE(stem->CheckSphereCollision(Vector3(0.5f, 1, 0), 0.01f));
    EXPECT_TRUE(stem->CheckSphereCollision(Vector3(0.0f, 1, 0), 0.01f));
    // The centre is 0.2 above the lock, twice the sphere's radius.
    EXPECT_FALSE(stem->CheckSphereCollision(Vector3(0.25f, 1.2f, 0), 0.1f));
    const auto [point, t] = stem->FindClosestPointOnCurveVisual(Vector3(0.25f, 2, 0));
    // On a straight lock the closest point is the one right below the query, at the same x.
    EXPECT_NEAR((point - Vector3(0.25f, 1, 0)).Magnitude(), 0.0f, 1e-3f);
    EXPECT_GT(t, 0.0f);
    EXPECT_LT(t, 1.0f);
}


class DreadStemCutTest : public test::DreadToolFixture {
protected:
    // Counts the falling pieces in the scene. Pieces of earlier cuts count too until their life
    // ends, so expected numbers add up within a test.
    static int Pieces() {
        int n = 0;
        for (auto* cut : engine::Object::FindObjectsOfType<DreadStemTipCut>()) n += cut != nullptr;
        return n;
    }
};

TEST_F(DreadStemCutTest, CuttingHalfAStraightLockDropsThePieceAndShiftsTheStrip) {
    DreadStem* stem = Straight(0.33f);
    // 8 strip columns (24..31); the root column red.
    stem->GetDreadRenderer()->ColorPaintTexture()->EditPixels().Set(24, engine::Color(1, 0, 0, 1));
    ASSERT_TRUE(stem->IsTipGlued());
    ASSERT_TRUE(stem->CutTipAtT(0.5f, false));
    // Half of 0.33 stays on the stem, and the same 0.165 falls as the piece.
    EXPECT_NEAR(stem->GetExpectedLength(), 0.165f, 1e-4f);
    EXPECT_FALSE(stem->IsTipGlued()) << "every cut unglues";
    EXPECT_EQ(Pieces(), 1) << "0.165 >= a tenth of the length range: a falling piece";
    auto* piece = engine::GameObject::Find("Stem_TipCut");
    ASSERT_NE(piece, nullptr);
    EXPECT_NE(piece->GetComponent<engine::Rigidbody>(), nullptr);
    EXPECT_EQ(piece->GetComponents<engine::SphereCollider>().size(), 2u);
    // The piece stands at the cut point, 0.165 along x from the root.
    EXPECT_NEAR((piece->GetTransform()->Position() - Vector3(0.165f, 1, 0)).Magnitude(), 0.0f, 1e-3f);
    // ceil(0.165 / 0.05) = 4 columns moved toward the tip: column 28 now holds what column 24 held.
    const auto& strip = stem->GetDreadRenderer()->ColorPaintTexture()->CpuPixels();
    EXPECT_NEAR(strip.GetClamped(28, 0).r, 1.0f, 0.02f);
    EXPECT_NEAR(strip.GetClamped(28, 0).g, 0.0f, 0.02f);
    EXPECT_NEAR(strip.GetClamped(24, 0).r, 0.5f, 0.02f) << "the freed root side takes the root colour";
    // The shorter lock needs ceil(0.165 / 0.05) + 1 = 5 columns.
    EXPECT_FLOAT_EQ(stem->GetDreadRenderer()->PaintTextureUStart(), 1.0f - 5.0f / 32.0f);

    // The piece lives 3 s, shrinks for 0.5 s and is gone.
    Frames(static_cast<int>(3.6f * 60));
    EXPECT_EQ(Pieces(), 0);
}

TEST_F(DreadStemCutTest, CutsNearTheRootUprootOrKeepTheMinimumAndTinyTipsVanish) {
    DreadStem* kept = Straight(0.4f);
    DreadStem* tiny = Straight(0.2f, Vector3(0, 2, 0));
    DreadStem* pulled = Straight(0.3f, Vector3(0, 3, 0));
    ASSERT_TRUE(kept->CutTipAtT(0.05f, false));  // 0.02 would remain: cut at about 0.05 instead
    // The other 0.35 falls, well above the 0.045 needed for a piece, which is the one counted
    // below.
    EXPECT_NEAR(kept->GetExpectedLength(), 0.05f, 2e-3f);

    ASSERT_TRUE(tiny->CutTipAtT(0.9f, false));  // 0.02 cut off < 0.045: no piece
    EXPECT_EQ(Pieces(), 1) << "only the first stem's piece";

    // 0.1 of 0.3 would leave 0.03, below the minimum of 0.05. With true as the last argument the
    // stem is uprooted; with false, as above, it keeps the minimum.
    ASSERT_TRUE(pulled->CutTipAtT(0.1f, true));
    EXPECT_EQ(Pieces(), 2) << "an uprooted stem drops its whole curve";
    EXPECT_NE(engine::GameObject::Find("Stem_TipCut"), nullptr);
    // Taken before any frame runs, while the uprooted stem is still registered.
    const std::size_t before = registry->Stems().size();
    Frames(2);
    EXPECT_EQ(registry->Stems().size(), before - 1) << "destroyed on the next frame";

    // A curve parameter beyond 1 lies past the tip and is refused.
    EXPECT_THROW(kept->CreateTipCut(1.5f, false, false), std::out_of_range);
}

TEST_F(DreadStemCutTest, PlaneCutsTakeTheCrossingNearerTheCutAndRespectDistanceAndAngle) {
    DreadStem* stem = Straight(0.4f);
    // A plane across the lock at x = 0.3, but 0.2 away from the cut point: too far for 0.1.
    EXPECT_FALSE(stem->TryCutTipWithPlane(Vector3(0.3f, 1.2f, 0), Vector3(1, 0, 0), 0.1f, 1.0f, false));
    // The angle test takes the curve's derivative as it is (0.4 long here): |dot| 0.4 above 0.3 refuses.
    EXPECT_FALSE(stem->TryCutTipWithPlane(Vector3(0.3f, 1, 0), Vector3(1, 0, 0), 0.1f, 0.3f, false));
    // The same plane passes once the limit is 1.0, since 0.4 is below it; three quarters of the
    // lock remain.
    EXPECT_TRUE(stem->TryCutTipWithPlane(Vector3(0.3f, 1, 0), Vector3(1, 0, 0), 0.1f, 1.0f, false));
    EXPECT_NEAR(stem->GetExpectedLength(), 0.3f, 2e-3f);

    // A lock bent back on itself crosses x = 0.1 twice; the cut goes through the crossing nearer the cut point.
    auto* bent = MakeStem(Vector3(0, 2, 0), Vector3(1, 0, 0), 0.4f);
    bent->bendPointFromLength = engine::AnimationCurve::Constant(0, 1, 0.5f);
    Frames();
    bent->GlueTip(Vector3(0, 2.2f, 0), false);  // root (0, 2), bend (0.2, 2), tip (0, 2.2)
    Frames(240);
    // x = 0.05 at t 0.146 (y 2.004) and t 0.854 (y 2.146).
    ASSERT_TRUE(bent->TryCutTipWithPlane(Vector3(0.05f, 2.14f, 0), Vector3(1, 0, 0), 0.1f, 1.0f, false));
    // The cut point at y = 2.14 is about 0.006 from the far crossing but 0.136 from the near one,
    // which would leave just a short stub.
    EXPECT_GT(bent->GetExpectedLength(), 0.3f) << "the far crossing (t about 0.85) was cut, not the near one";
}

TEST_F(DreadStemCutTest, SphereCutsAtTheFirstSampleFromTheRootInside) {
    DreadStem* stem = Straight(0.5f);  // 11 samples, 0.05 apart
    EXPECT_FALSE(stem->TryCutTipWithinSphere(Vector3(0.25f, 1.5f, 0), 0.1f, false));
    // The samples are 0.02 and 0.03 from the centre, while the one at 0.35 is 0.07 away and
    // outside. The first hit from the root, 0.40, sets the new length.
    ASSERT_TRUE(stem->TryCutTipWithinSphere(Vector3(0.42f, 1, 0), 0.06f, false));  // samples at 0.40 and 0.45
    EXPECT_NEAR(stem->GetExpectedLength(), 0.4f, 1e-4f);
}

TEST_F(DreadStemTest, EnablingAStemWithoutARegistryThrows) {
    // Removed at once, because a deferred destroy would leave the registry in place when the stem
    // is enabled.
    engine::Object::DestroyImmediate(registry->GetGameObject());
    auto* go = engine::GameObject::Create("Lonely");
    // Inactive first, so that adding the stem does not enable it before the log is cleared.
    go->SetActive(false);
    go->AddComponent<DreadStem>();
    Logs().Clear();
    go->SetActive(true);
    // The failure is looked for in the log, not caught as an exception here.
    EXPECT_TRUE(Logs().Contains("DreadRegistry instance is not available."));
}

}  // namespace
}  // namespace Game
