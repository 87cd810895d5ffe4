/*
 * Checks the curve at its control points, at a segment midpoint and for lists too short to form a
 * segment, then steps a path tween by hand.
 */
#include "engine/tween/CatmullRom.h"

#include <gtest/gtest.h>

#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"

namespace engine {
namespace {

TEST(CatmullRomTest, PassesThroughEveryControlPoint) {
    const std::vector<Vector3> pts{{0, 0, 0}, {1, 2, 0}, {3, 2, 1}, {4, 0, 0}};
    // Four points form three segments, so progress i / 3 lands on point i.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(CatmullRom::Evaluate(pts, static_cast<float>(i) / 3.0f), pts[i]) << i;
    // Segment midpoint of the uniform form: (-p0 + 9 p1 + 9 p2 - p3) / 16.
    const Vector3 mid = (-1.0f * pts[0] + 9.0f * pts[1] + 9.0f * pts[2] - pts[3]) / 16.0f;
    EXPECT_EQ(CatmullRom::Evaluate(pts, 0.5f), mid);
    EXPECT_EQ(CatmullRom::Evaluate({}, 0.5f), Vector3::Zero());
    EXPECT_EQ(CatmullRom::Evaluate({{1, 2, 3}}, 0.5f), Vector3(1, 2, 3));
}

TEST(CatmullRomTest, PathTweenVisitsThePointsInTime) {
    TweenManager manager;
    TweenManager::SetCurrent(&manager);
    Vector3 at;
    std::vector<Vector3> seen;
    Tween::Path([&](Vector3 p) { at = p; }, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}, 1.0f)
            .SetEase(Ease::Linear)
            .OnUpdate([&] { seen.push_back(at); });
    for (int i = 0; i < 4; ++i) manager.Step(0.25f, 0.25f);
    // Cleared while the local manager still exists, so the current pointer never dangles.
    TweenManager::SetCurrent(nullptr);
    ASSERT_EQ(seen.size(), 4u);
    // The second quarter-second step reaches progress 0.5, the joint between the two segments.
    EXPECT_EQ(seen[1], Vector3(1, 0, 0));
    EXPECT_EQ(seen[3], Vector3(1, 1, 0));
}

}  // namespace
}  // namespace engine
