/*
 * Tests curve evaluation, wrapping and key editing against values worked out by hand. The first
 * test runs a table of independent curves, while the other two change one curve step by step, so
 * their expectations depend on the calls before them. Evaluated values are compared within 1e-5,
 * while indices and stored key times must match exactly.
 */
#include "engine/math/AnimationCurve.h"

#include <gtest/gtest.h>

#include "engine/math/Mathf.h"

namespace engine {
namespace {

TEST(AnimationCurve, HermiteValuesAtKeysAndBetween) {
    struct Case {
        const char* name;
        AnimationCurve curve;
        float time, value;
    };
    const Case cases[] = {
            {"linear mid", AnimationCurve::Linear(0, 0, 2, 4), 1.0f, 2.0f},
            {"linear quarter", AnimationCurve::Linear(0, 0, 2, 4), 0.5f, 1.0f},
            {"ease mid", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.5f, 0.5f},
            // Flat tangents: h01(0.25) = -2/64 + 3/16.
            {"ease quarter", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.25f, 0.15625f},
            // Out slope 2 from the first key: h10(0.5) * 2 + h01(0.5) * 1.
            {"out tangent", AnimationCurve({{0, 0, 0, 2}, {1, 1, 0, 0}}), 0.5f, 0.75f},
            // Tangents are per unit time, so a segment of length 2 scales them by 2.
            {"long segment", AnimationCurve({{0, 0, 0, 1}, {2, 0, 1, 0}}), 0.5f, 0.140625f * 2 - 0.046875f * 2},
            {"long segment mid", AnimationCurve({{0, 0, 0, 1}, {2, 0, 1, 0}}), 1.0f, 0.0f},
            {"at a middle key", AnimationCurve({{0, 0}, {1, 5}, {2, 0}}), 1.0f, 5.0f},
            {"stepped", AnimationCurve({{0, 3, 0, Mathf::Infinity}, {1, 7}}), 0.99f, 3.0f},
            {"stepped at next key", AnimationCurve({{0, 3, 0, Mathf::Infinity}, {1, 7}}), 1.0f, 7.0f},
            {"clamped before", AnimationCurve::Linear(0, 1, 1, 2), -5.0f, 1.0f},
            {"clamped after", AnimationCurve::Linear(0, 1, 1, 2), 5.0f, 2.0f},
            {"empty", AnimationCurve(), 0.3f, 0.0f},
            {"one key", AnimationCurve({{4, 9}}), -100.0f, 9.0f},
            {"unsorted input", AnimationCurve({{1, 1, 1, 1}, {0, 0, 1, 1}}), 0.5f, 0.5f},
            {"constant", AnimationCurve::Constant(0, 1, 3), 0.4f, 3.0f},
    };
    // The name is streamed so that a failure tells which row of the table broke.
    for (const Case& c : cases) EXPECT_NEAR(c.curve.Evaluate(c.time), c.value, 1e-5f) << c.name;
}

TEST(AnimationCurve, WrapModesOutsideTheKeys) {
    AnimationCurve curve = AnimationCurve::Linear(0, 0, 1, 1);
    curve.SetPostWrapMode(WrapMode::Loop);
    EXPECT_NEAR(curve.Evaluate(1.25f), 0.25f, 1e-5f);
    // Time 3.5 lies several periods past the end; the whole periods drop out and 0.5 remains.
    EXPECT_NEAR(curve.Evaluate(3.5f), 0.5f, 1e-5f);
    curve.SetPostWrapMode(WrapMode::PingPong);
    // The second period runs backwards, so 1.25 reads at 2 - 1.25 = 0.75. The third runs forwards
    // again, so 2.25 reads at 0.25.
    EXPECT_NEAR(curve.Evaluate(1.25f), 0.75f, 1e-5f);
    EXPECT_NEAR(curve.Evaluate(2.25f), 0.25f, 1e-5f);
    curve.SetPreWrapMode(WrapMode::Loop);
    // The post mode is still PingPong, which would give 0.25 here. The expected 0.75 shows that
    // the pre mode is used before the first key.
    EXPECT_NEAR(curve.Evaluate(-0.25f), 0.75f, 1e-5f);
    curve.SetPreWrapMode(WrapMode::ClampForever);
    EXPECT_NEAR(curve.Evaluate(-0.25f), 0.0f, 1e-5f);
    EXPECT_NEAR(curve.Evaluate(Mathf::Infinity), 1.0f, 1e-5f);  // no endless wrap of infinity
    // NaN takes the first key's value, 0 here, rather than spreading into the result.
    EXPECT_FALSE(std::isnan(curve.Evaluate(std::nanf(""))));
}

TEST(AnimationCurve, EditingKeysKeepsTimeOrder) {
    AnimationCurve curve;
    EXPECT_EQ(curve.AddKey(1.0f, 10.0f), 0);
    // Time 0 sorts before the existing key, so the new key takes index 0 and the key at time 1
    // moves to index 1.
    EXPECT_EQ(curve.AddKey(0.0f, 0.0f), 0);
    EXPECT_EQ(curve.AddKey(2.0f, 20.0f), 2);
    EXPECT_EQ(curve.AddKey(1.0f, 99.0f), -1);  // a key already holds that time
    EXPECT_EQ(curve.Length(), 3);
    EXPECT_EQ(curve[1].value, 10.0f);
    // With the key at 0 taken out, times 1 and 2 remain, and time 3 lands after them at index 2.
    EXPECT_EQ(curve.MoveKey(0, Keyframe(3.0f, 30.0f)), 2);
    EXPECT_EQ(curve.Keys().front().time, 1.0f);
    EXPECT_EQ(curve.MoveKey(7, Keyframe(3.0f, 30.0f)), -1);
    curve.RemoveKey(5);  // ignored
    // The keys stand at 1, 2 and 3 by now, so removing the first leaves 2 and 3.
    curve.RemoveKey(0);
    EXPECT_EQ(curve.Length(), 2);
    EXPECT_EQ(curve[0].time, 2.0f);

    AnimationCurve smooth({{0, 0}, {1, 1}, {2, 3}});
    smooth.SmoothTangents(1, 0.0f);
    // The slopes around the middle key are (1 - 0) / 1 = 1 and (3 - 1) / 1 = 2, and weight 0
    // averages them to 1.5.
    EXPECT_FLOAT_EQ(smooth[1].inTangent, 1.5f);
    EXPECT_FLOAT_EQ(smooth[1].outTangent, 1.5f);
    EXPECT_TRUE(AnimationCurve({{0, 1}}) == AnimationCurve({{0, 1}}));
    EXPECT_FALSE(AnimationCurve({{0, 1}}) == AnimationCurve({{0, 2}}));
}

}  // namespace
}  // namespace engine
