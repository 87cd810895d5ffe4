/*
 * Moves objects along a curve through three points and checks where they start and stop, that a
 * moving goal is met, and that a destroyed mover ends its tween. Time advances by fixed steps, so
 * the end positions can be compared directly.
 */
#include "core/utils/TweenCatmullRomPath.h"

#include <gtest/gtest.h>

#include "core/utils/CatmullRomPath.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "testing/EngineFixture.h"

namespace Game::Utils {
namespace {

using engine::Vector3;

class TweenCatmullRomPathTest : public engine::test::EngineFixture {
protected:
    // An eighth is exact in binary, so eight steps add up to exactly the 1 s duration.
    static constexpr float kDt = 0.125f;
    const Vector3 A{0, 0, 0}, B{2, 1, 0}, C{4, 0, 2};
};

TEST_F(TweenCatmullRomPathTest, RunsFromJustPastTheFirstPointToJustShortOfTheLast) {
    engine::Transform* mover = engine::GameObject::Create("Mover")->GetTransform();
    std::vector<Vector3> points{A, B, C};
    engine::Tween t = TweenCatmullRomPath::PositionAlongPath(mover, points, 1.0f, engine::Ease::Linear);
    EXPECT_EQ(points.size(), 5u);  // border points went into the caller's list
    t.SetElapsed(0.0f);
    // The start lies 0.2 along the curve from A to B, not on A; the repeated A serves as the
    // border point.
    EXPECT_EQ(mover->Position(), CatmullRomPath::GetCatmullRomPosition(0.2f, A, A, B, C));
    Step(8, kDt);
    EXPECT_FALSE(t.IsAlive());
    // The curve from B to C has 10 segments, and the path stops at 0.9, one segment short of C.
    EXPECT_EQ(mover->Position(), CatmullRomPath::GetCatmullRomPosition(0.9f, A, B, C, C));
    EXPECT_FALSE(mover->Position() == C);
}

TEST_F(TweenCatmullRomPathTest, ToTransformEndsOnTheMovingTarget) {
    engine::Transform* mover = engine::GameObject::Create("Mover")->GetTransform();
    engine::Transform* goal = engine::GameObject::Create("Goal")->GetTransform();
    goal->SetPosition(Vector3(5, 5, 5));
    std::vector<Vector3> points{A, B, C};
    bool done = false;
    TweenCatmullRomPath::PositionAlongPathToTransform(mover, points, goal, 1.0f, engine::Ease::OutCubic)
            .OnComplete([&] { done = true; });
    while (!done) {
        // The goal moves before the step, so the last update sees its final position and the
        // comparison below can be exact.
        goal->SetPosition(goal->Position() + Vector3(0.1f, 0, 0));  // the target keeps moving
        Step(1, kDt);
    }
    EXPECT_EQ(mover->Position(), goal->Position());
}

TEST_F(TweenCatmullRomPathTest, DestroyingTheMoverEndsTheTween) {
    engine::GameObject* go = engine::GameObject::Create("Mover");
    std::vector<Vector3> points{A, B, C};
    engine::Tween t = TweenCatmullRomPath::PositionAlongPath(go->GetTransform(), points, 1.0f);
    Step(1, kDt);
    // Only 3/8 s of the 1 s have passed at the check, so the tween ends through its link to the
    // target, not by running out.
    engine::Object::Destroy(go);
    Step(2, kDt);
    EXPECT_FALSE(t.IsAlive());
}

}  // namespace
}  // namespace Game::Utils
