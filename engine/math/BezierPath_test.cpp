/*
 * Checks on a straight line along x that sampling follows distance, that out-of-range times map as
 * each end mode says, and that moving a point refreshes the cached length.
 */
#include "engine/math/BezierPath.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace engine {
namespace {

TEST(BezierPathTest, TimeRunsAlongTheLengthAndEndsWrapStopOrTurnBack) {
    // A straight line whose controls bunch near the start: by curve parameter its middle would sit far from x = 5.
    BezierPath path({Vector3(0, 0, 0), Vector3(0.1f, 0, 0), Vector3(0.2f, 0, 0), Vector3(10, 0, 0)});
    EXPECT_NEAR(path.Length(), 10.0f, 1e-3f);
    // Taken as the curve parameter, 0.5 would give x = 0.0375 + 0.075 + 1.25 = 1.3625.
    EXPECT_NEAR(path.GetPointAtTime(0.5f).x, 5.0f, 1e-3f);
    EXPECT_NEAR(path.GetPointAtDistance(2.5f).x, 2.5f, 1e-3f);
    struct Case {
        float t;
        EndOfPathInstruction end;
        float x;
    };
    // On a length of 10, Loop turns 1.25 into 0.25 and so x = 2.5, while Reverse turns it into
    // 0.75 and x = 7.5.
    const Case cases[] = {{1.25f, EndOfPathInstruction::Stop, 10.0f},
                          {-0.5f, EndOfPathInstruction::Stop, 0.0f},
                          {1.25f, EndOfPathInstruction::Loop, 2.5f},
                          {1.25f, EndOfPathInstruction::Reverse, 7.5f}};
    for (const Case& c : cases) EXPECT_NEAR(path.GetPointAtTime(c.t, c.end).x, c.x, 1e-3f) << c.t;
    path.SetPoint(3, Vector3(20, 0, 0));
    EXPECT_NEAR(path.Length(), 20.0f, 1e-3f) << "a moved point rebuilds the sampling";
    EXPECT_THROW(BezierPath({Vector3(), Vector3()}), std::invalid_argument);
}

}  // namespace
}  // namespace engine
