#include "core/utils/CatmullRomPath.h"

#include <gtest/gtest.h>

#include "engine/io/Log.h"

namespace Game::Utils {
namespace {

using engine::Vector3;

const Vector3 A(0, 0, 0), B(2, 1, 0), C(4, 0, 2);

TEST(CatmullRomPathTest, BorderPointsGrowTheCallersListAndGiveTenSamplesPerGap) {
    std::vector<Vector3> pts{A, B, C};
    CatmullRomPath path(pts, true, 10, false);
    ASSERT_EQ(pts.size(), 5u);
    EXPECT_EQ(pts.front(), A);
    EXPECT_EQ(pts.back(), C);
    ASSERT_EQ(path.PathPoints().size(), 20u);
    // First sample just past A (first curve at t = 0.1); last exactly at C.
    EXPECT_EQ(path.PathPoints().front(), CatmullRomPath::GetCatmullRomPosition(0.1f, A, A, B, C));
    EXPECT_EQ(path.PathPoints()[9], B);
    EXPECT_EQ(path.PathPoints().back(), C);
}

TEST(CatmullRomPathTest, LerpRunsFromTheSecondToTheSecondToLastSample) {
    std::vector<Vector3> pts{A, B, C};
    CatmullRomPath path(pts, true, 10, false);
    const auto& q = path.PathPoints();
    EXPECT_EQ(path.Lerp(0.0f), q[1]);  // first curve at t = 0.2
    EXPECT_EQ(path.Lerp(0.0f), CatmullRomPath::GetCatmullRomPosition(0.2f, A, A, B, C));
    EXPECT_EQ(path.Lerp(1.0f), q[18]);  // last curve at t = 0.9
    EXPECT_EQ(path.Lerp(1.0f), CatmullRomPath::GetCatmullRomPosition(0.9f, A, B, C, C));
    EXPECT_FALSE(path.Lerp(1.0f) == C);
    // Midway: s = 17 * 0.5 = 8.5 -> samples 8..11 at u = 0.5.
    EXPECT_EQ(path.Lerp(0.5f), CatmullRomPath::GetCatmullRomPosition(0.5f, q[8], q[9], q[10], q[11]));
    // Overshooting eases are held to the ends instead of reading outside the samples.
    EXPECT_EQ(path.Lerp(-0.2f), q[1]);
    EXPECT_EQ(path.Lerp(1.3f), q[18]);
}

TEST(CatmullRomPathTest, TooFewControlPointsWarnAndGiveNoSamples) {
    engine::CapturingLogSink sink;
    std::vector<Vector3> pts{A, B, C};
    CatmullRomPath path(pts, false, 10, false);
    EXPECT_TRUE(path.PathPoints().empty());
    EXPECT_TRUE(sink.Contains(engine::LogType::Warning, "Catmull-Rom requires at least 4 control points."));
    EXPECT_EQ(path.Lerp(0.5f), Vector3::Zero());
}

TEST(CatmullRomPathTest, LoopAddsTwoClosingCurves) {
    std::vector<Vector3> pts{A, B, C, Vector3(1, 5, 1)};
    CatmullRomPath path(pts, false, 4, true);
    ASSERT_EQ(path.PathPoints().size(), 12u);           // one open curve and two closing ones
    EXPECT_EQ(path.PathPoints()[3], C);                 // the open curve ends at P[2]
    EXPECT_EQ(path.PathPoints()[7], Vector3(1, 5, 1));  // the first closing curve at P[3]
    EXPECT_EQ(path.PathPoints()[11], A);                // the second back at P[0]
}

}  // namespace
}  // namespace Game::Utils
