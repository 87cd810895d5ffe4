/*
 * Checks the grading arithmetic on single pixels and the blending of volumes into one
 * ColorGrading. The first test walks a table of settings with hand-computed results and needs no
 * scene. The second runs on the engine fixture and changes the same two volumes step by step, so
 * each expectation depends on the weights, priorities and enabled states left by the lines before
 * it.
 */
#include "engine/render/ColorGrading.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/render/ColorAdjustments.h"
#include "engine/render/Volume.h"
#include "engine/render/VolumeProfile.h"
#include "testing/ColorMatchers.h"
#include "testing/EngineFixture.h"

namespace engine {
namespace {

using test::ColorNear;

// Each case sets at most one adjustment, so a failure points at one step of Factors::Apply.
TEST(ColorGradingTest, EachAdjustmentChangesAPixelAsDefined) {
    struct Case {
        const char* name;
        ColorGrading grading;
        Color in, out;
    };
    // Builds a grading from the defaults with just the fields the given lambda sets.
    auto with = [](auto set) {
        ColorGrading g;
        set(g);
        return g;
    };
    // Expected values follow from the formulas. The luminance of (1, 0.5, 0.25) is 0.2126 + 0.3576
    // + 0.01805 = 0.58825. Doubling the saturation of pure red gives 0.2126 + 0.7874 * 2 = 1.7874,
    // while green and blue would reach -0.2126 and are held at 0. Saturation -300 acts as -100,
    // leaving pure green at its luminance 0.7152.
    const Case cases[] = {
            {"identity", {}, Color(0.3f, 0.6f, 0.9f, 0.5f), Color(0.3f, 0.6f, 0.9f, 0.5f)},
            {"one stop up", with([](ColorGrading& g) { g.postExposure = 1; }), Color(0.25f, 0.5f, 0.1f, 1),
             Color(0.5f, 1.0f, 0.2f, 1)},
            {"full contrast doubles the spread about mid grey", with([](ColorGrading& g) { g.contrast = 100; }),
             Color(0.75f, 0.25f, 0.5f, 1), Color(1.0f, 0.0f, 0.5f, 1)},
            {"no contrast is flat grey", with([](ColorGrading& g) { g.contrast = -100; }), Color(0.9f, 0.1f, 0.3f, 1),
             Color(0.5f, 0.5f, 0.5f, 1)},
            {"filter multiplies, alpha kept", with([](ColorGrading& g) { g.colorFilter = Color(1, 0.5f, 0.25f, 0); }),
             Color(1, 1, 1, 0.5f), Color(1, 0.5f, 0.25f, 0.5f)},
            {"high dynamic range filter", with([](ColorGrading& g) { g.colorFilter = Color(2, 1, 1, 1); }),
             Color(0.75f, 0.5f, 0.5f, 1), Color(1.5f, 0.5f, 0.5f, 1)},
            {"hue a third round turns red green", with([](ColorGrading& g) { g.hueShift = 120; }), Color(1, 0, 0, 1),
             Color(0, 1, 0, 1)},
            {"hue shift back", with([](ColorGrading& g) { g.hueShift = -120; }), Color(0, 0.8f, 0, 1),
             Color(0.8f, 0, 0, 1)},
            {"no saturation is the luminance", with([](ColorGrading& g) { g.saturation = -100; }),
             Color(1, 0.5f, 0.25f, 1), Color(0.58825f, 0.58825f, 0.58825f, 1)},
            {"more saturation never goes negative", with([](ColorGrading& g) { g.saturation = 100; }),
             Color(1, 0, 0, 1), Color(1.7874f, 0.0f, 0.0f, 1)},
            {"values beyond the ranges are clamped", with([](ColorGrading& g) { g.saturation = -300; }),
             Color(0, 1, 0, 1), Color(0.7152f, 0.7152f, 0.7152f, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Ties the skip test to the table: the case named "identity" must report true and every
        // other one false, so renaming that case breaks this check.
        EXPECT_EQ(c.grading.IsIdentity(), std::string_view(c.name) == "identity");
        // The tolerance absorbs rounding, for instance from the trip through HSV and back.
        EXPECT_TRUE(ColorNear(c.grading.Apply(c.in), c.out, 1e-4f));
    }
}

// Supplies the volumes for the blending test, each on its own game object and with its own
// profile, so changing one profile leaves the other volume alone.
class VolumeBlendTest : public test::EngineFixture {
protected:
    // A global volume whose profile overrides the colour filter (and saturation when given).
    Volume* MakeVolume(Color filter, float weight, float priority, bool withSaturation = false) {
        auto profile = std::make_shared<VolumeProfile>();
        auto& adjustments = profile->Add<ColorAdjustments>();
        adjustments.colorFilter.Override(filter);
        // Without this the saturation has no override, which lets the test tell an untouched value
        // from a blended one.
        if (withSaturation) adjustments.saturation.Override(-100);
        auto* volume = GameObject::Create("Volume")->AddComponent<Volume>();
        volume->SetWeight(weight);
        volume->SetPriority(priority);
        volume->SetProfile(profile);
        return volume;
    }
};

TEST_F(VolumeBlendTest, VolumesBlendFromTheDefaultsByWeightInRisingPriority) {
    const Color red(1, 0, 0, 1), green(0, 1, 0, 1), white(1, 1, 1, 1);
    EXPECT_TRUE(ColorGrading::FromActiveVolumes().IsIdentity());  // no volumes

    Volume* low = MakeVolume(red, 0.0f, 0);
    EXPECT_TRUE(ColorGrading::FromActiveVolumes().IsIdentity());  // weight 0 takes no part
    low->SetWeight(1.0f);
    EXPECT_TRUE(ColorNear(ColorGrading::FromActiveVolumes().colorFilter, red, 1e-6f));
    low->SetWeight(0.5f);
    // Halfway from the default white to red: green and blue go from 1 to 0.5, red stays at 1.
    EXPECT_TRUE(ColorNear(ColorGrading::FromActiveVolumes().colorFilter, Color(1, 0.5f, 0.5f, 1), 1e-6f));
    EXPECT_EQ(ColorGrading::FromActiveVolumes().saturation, 0.0f);  // not overridden: stays at the default

    // Enabled first but of higher priority: blends over the lower one whatever the order of enabling.
    low->SetEnabled(false);
    Volume* high = MakeVolume(green, 1.0f, 5, true);
    // Enabling low again puts it after high in the enabling order, which the equal-priority check
    // further down also relies on.
    low->SetEnabled(true);
    low->SetWeight(1.0f);
    ColorGrading g = ColorGrading::FromActiveVolumes();
    // At weight 1 the higher volume replaces the red beneath it completely.
    EXPECT_TRUE(ColorNear(g.colorFilter, green, 1e-6f));
    EXPECT_EQ(g.saturation, -100.0f);
    high->SetWeight(0.5f);
    g = ColorGrading::FromActiveVolumes();
    // low first makes the filter red, then high moves it halfway to green: (0.5, 0.5, 0). Only
    // high overrides saturation, so that goes from 0 halfway to -100.
    EXPECT_TRUE(ColorNear(g.colorFilter, Color(0.5f, 0.5f, 0, 1), 1e-6f));
    EXPECT_EQ(g.saturation, -50.0f);

    // Equal priorities: the one enabled later blends last.
    high->SetPriority(0);
    // high now blends first and low, at weight 1, covers it with red. With the order reversed the
    // result would be (0.5, 0.5, 0) again.
    EXPECT_TRUE(ColorNear(ColorGrading::FromActiveVolumes().colorFilter, Color(1, 0, 0, 1), 1e-6f));

    // Local volumes, switched-off effects, profiles without the effect or none at all take no part.
    high->SetEnabled(false);
    // high stays disabled from here on, so low alone decides the remaining results, and each step
    // removes it for a different reason.
    low->SetIsGlobal(false);
    EXPECT_TRUE(ColorGrading::FromActiveVolumes().IsIdentity());
    // Made global again so that the next check can fail only because of the effect's own switch.
    low->SetIsGlobal(true);
    low->Profile()->TryGet<ColorAdjustments>()->active = false;
    EXPECT_TRUE(ColorGrading::FromActiveVolumes().IsIdentity());
    low->SetProfile(std::make_shared<VolumeProfile>());
    EXPECT_TRUE(ColorGrading::FromActiveVolumes().IsIdentity());
    low->SetProfile(nullptr);
    // Tolerance 0: with nothing blended the filter must be exactly the default white.
    EXPECT_TRUE(ColorNear(ColorGrading::FromActiveVolumes().colorFilter, white, 0));
}

}  // namespace
}  // namespace engine
