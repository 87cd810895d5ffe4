/*
 * Exercises the moving average through its float, vector and quaternion kinds. Small windows make
 * the dropping of old samples, the fallback for a part-filled window and the empty case checkable
 * by hand. The quaternion kind has rules of its own for signs and sample counts, tested
 * separately.
 */
#include "core/utils/Averaged.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/utils/FloatAveraged.h"
#include "core/utils/QuaternionAveraged.h"
#include "core/utils/Vector3Averaged.h"

namespace Quendal::Utils::Averaged {
namespace {

TEST(Averaged, KeepsTheLastNSamples) {
    FloatAveraged a(4);
    // The fifth sample pushes out the 1, leaving 2 + 3 + 4 + 5 = 14, and 14 / 4 = 3.5.
    for (float v : {1.0f, 2.0f, 3.0f, 4.0f, 5.0f}) a.Sample(v);
    EXPECT_EQ(a.Samples(), (std::vector<float>{2, 3, 4, 5}));
    EXPECT_TRUE(a.EnoughSamples());
    EXPECT_FLOAT_EQ(a.GetAverage(), 3.5f);
    EXPECT_FLOAT_EQ(a.GetAverageOrLastValIfNotSampled(), 3.5f);

    FloatAveraged two(4);
    two.Sample(1);
    two.Sample(2);
    EXPECT_FALSE(two.EnoughSamples());
    EXPECT_EQ(two.GetAverageOrLastValIfNotSampled(), 2.0f);  // newest, not the mean
    FloatAveraged one(4);
    one.Sample(7);
    // A single sample is neither a full window nor the two needed for the newest-value fallback,
    // so the result is zero and not 7.
    EXPECT_EQ(one.GetAverageOrLastValIfNotSampled(), 0.0f);

    FloatAveraged empty(4);
    // The sum 0 is divided by a count of 0, which is NaN in floating point; the fallback method
    // avoids that division.
    EXPECT_TRUE(std::isnan(empty.GetAverage()));
    EXPECT_EQ(empty.GetAverageOrLastValIfNotSampled(), 0.0f);

    // A window of zero is full from the start, as 0 >= 0, and each sample is erased as soon as it
    // is added.
    FloatAveraged zero(0);
    EXPECT_TRUE(zero.EnoughSamples());
    zero.Sample(3);
    EXPECT_TRUE(zero.Samples().empty());

    Vector3Averaged v(2);
    v.Sample({1, 2, 3});
    v.Sample({3, 2, 1});
    EXPECT_EQ(v.GetAverage(), engine::Vector3(2, 2, 2));
}

TEST(QuaternionAveraged, FlipsSamplesIntoTheFirstHemisphere) {
    const engine::Quaternion q = engine::Quaternion::Euler(10, 20, 30);
    QuaternionAveraged avg(4);
    avg.Sample(q);
    EXPECT_EQ(engine::Quaternion::Dot(avg.GetAverage(), avg.GetAverage()), 0.0f);  // fewer than two samples
    // A quaternion and its negation describe the same rotation. Added without a sign flip the two
    // would cancel out instead of averaging to q.
    avg.Sample(QuaternionAveraged::InverseSignQuaternion(q));
    const engine::Quaternion r = avg.GetAverage();
    EXPECT_NEAR(r.x, q.x, 1e-6f);
    EXPECT_NEAR(r.w, q.w, 1e-6f);

    // Three samples: the reference is not added, so the sum has length about 2.
    avg.Sample(q);
    EXPECT_NEAR(std::sqrt(engine::Quaternion::Dot(avg.GetAverage(), avg.GetAverage())), 2.0f, 1e-5f);

    // Perpendicular quaternions still count as close, whereas the opposite pair has a dot product
    // of -1 and does not.
    EXPECT_TRUE(QuaternionAveraged::AreQuaternionsClose({1, 0, 0, 0}, {0, 1, 0, 0}));  // dot exactly 0
    EXPECT_FALSE(QuaternionAveraged::AreQuaternionsClose({1, 0, 0, 0}, {-1, 0, 0, 0}));
    const engine::Quaternion n = QuaternionAveraged::NormalizeQuaternion(0, 0, 0, 2);
    EXPECT_EQ(n.w, 1.0f);
    // A zero quaternion has no direction to scale to, and the result must stay zero rather than
    // become NaN.
    EXPECT_EQ(QuaternionAveraged::NormalizeQuaternion(0, 0, 0, 0).w, 0.0f);

    engine::Vector4 cumulative;
    const engine::Quaternion mean =
            QuaternionAveraged::AverageQuaternion(cumulative, engine::Quaternion(0, 0, 0, 3), engine::Quaternion(), 1);
    // The returned mean is scaled to unit length, while the running sum keeps the raw 3 for later
    // additions.
    EXPECT_EQ(mean.w, 1.0f);
    EXPECT_EQ(cumulative.w, 3.0f);
}

}  // namespace
}  // namespace Quendal::Utils::Averaged
