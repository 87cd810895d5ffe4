/*
 * Checks stem colouring by the bare brush and by the spray can. The brush test places a sphere off
 * and then on a stem and reads the colour strip column by column. The can test drives the trigger
 * by hand and counts the start and stop events around the dabs.
 */
#include "dreads/tools/DreadSprayCanTool.h"

#include <gtest/gtest.h>

#include "dreads/render/DreadRenderer.h"
#include "dreads/tools/DreadSphereColorBrush.h"
#include "dreads/tools/DreadToolTestScene.h"
#include "engine/render/PixelBuffer.h"
#include "engine/render/RenderTexture.h"

namespace Game {
namespace {

using engine::Color;
using engine::Vector3;

class DreadColouringTest : public test::DreadToolFixture {
protected:
    // The object stays inactive until its references are set, so activation finds the can and its
    // brush fully wired.
    DreadSprayCanTool* MakeCan(Vector3 at, Color color) {
        auto* o = engine::GameObject::Create("SprayCan");
        o->SetActive(false);
        o->GetTransform()->SetPosition(at);
        auto* source = o->AddComponent<engine::PaintSphere>();
        source->SetColor(color);
        auto* brush = o->AddComponent<DreadSphereColorBrush>();
        brush->radius = 0.03f;
        auto* can = o->AddComponent<DreadSprayCanTool>();
        can->colorSourcePaint = source;
        can->dreadColorBrush = brush;
        o->SetActive(true);
        return can;
    }
};

TEST_F(DreadColouringTest, ABrushOverTheRootRecoloursTheRootAndTheStripUpToTheRootColumn) {
    DreadStem* stem = Straight(0.3f);  // 7 columns from 25/32; samples 0.05 apart
    auto* o = engine::GameObject::Create("Brush");
    o->SetActive(false);
    auto* brush = o->AddComponent<DreadSphereColorBrush>();
    brush->radius = 0.02f;
    o->SetActive(true);
    // Alpha 1 makes a single dab replace the colour outright, which lets the strip be compared
    // with 1 and 0.5.
    brush->SetColor(Color(0, 1, 0, 1));
    int painted = 0;
    o->GetTransform()->SetPosition(Vector3(0.15f, 1.5f, 0));
    brush->PaintDreads([&](DreadStem*) { ++painted; });
    EXPECT_EQ(painted, 0) << "a sphere that touches no sample changes nothing";
    EXPECT_EQ(stem->LastPaintColor(), Color(0.5f, 0.5f, 0.5f, 1));

    // The samples lie 0.05 apart, so the 0.02 sphere at the root holds only the first one, which
    // belongs to column 25. Column 27 is two samples further on.
    o->GetTransform()->SetPosition(Vector3(0, 1, 0));
    brush->PaintDreads([&](DreadStem*) { ++painted; });
    EXPECT_EQ(painted, 1);
    EXPECT_EQ(stem->RootColor(), Color(0, 1, 0, 1));
    EXPECT_EQ(stem->LastPaintColor(), Color(0, 1, 0, 1));
    const auto& strip = stem->GetDreadRenderer()->ColorPaintTexture()->CpuPixels();
    EXPECT_NEAR(strip.GetClamped(0, 0).g, 1.0f, 0.02f) << "from U = 0";
    EXPECT_NEAR(strip.GetClamped(25, 0).g, 1.0f, 0.02f) << "to the end of the root column";
    EXPECT_NEAR(strip.GetClamped(27, 0).g, 0.5f, 0.02f) << "the next columns keep their colour";
}

TEST_F(DreadColouringTest, TheCanSpraysWhileItsTriggerIsAbovePointThreeAndDabsAtItsInterval) {
    DreadStem* stem = Straight(0.3f);
    DreadSprayCanTool* can = MakeCan(Vector3(0.2f, 1, 0), Color(1, 0, 0, 1));
    int starts = 0, stops = 0;
    can->onSprayingStart.AddListener([&] { ++starts; });
    can->onSprayingStop.AddListener([&] { ++stops; });
    // This frame lets OnStarted copy the source's red into the brush before the trigger is pulled.
    Frames();
    can->OnTrigger(0.3f);
    EXPECT_FALSE(can->IsSpraying()) << "exactly 0.3 does not spray";
    can->OnTrigger(0.8f);
    EXPECT_TRUE(can->IsSpraying());
    Frames();
    // The expected alpha is 1, although the brush itself carries paintForce, 0.25, as its alpha.
    EXPECT_EQ(stem->LastPaintColor(), Color(1, 0, 0, 1)) << "the first dab comes on the first frame";
    const Vector3 tip = stem->GetLastRenderedBasePoints()[2];
    // No nozzle is set, so the push follows the can's own forward direction, across the stem.
    Frames(3);
    EXPECT_GT((stem->GetLastRenderedBasePoints()[2] - tip).Magnitude(), 1e-4f) << "a painted stem is blown";
    can->OnRelease();
    // The second release finds spraying already off, so it must not raise the stop event again.
    can->OnRelease();
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(stops, 1) << "releasing while spraying stops once";
    EXPECT_FALSE(can->IsSpraying());
}

}  // namespace
}  // namespace Game
