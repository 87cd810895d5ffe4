/*
 * Plays jump sequences by stepping the engine fixture in fixed frames and compares positions at
 * the moments where a hop peaks or lands. One test covers world-space hops, the other a local jump
 * with no hops.
 */
#include "core/utils/TweenUtils.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "testing/EngineFixture.h"

namespace Game::Utils {
namespace {

using engine::Vector3;

class TweenUtilsTest : public engine::test::EngineFixture {
protected:
    // An eighth of a second is exact in binary, so the summed frame times carry no rounding error.
    static constexpr float kDt = 0.125f;
};

TEST_F(TweenUtilsTest, JumpHopsOverTheHigherEndWhileGlidingAcross) {
    engine::Transform* t = engine::GameObject::Create("Ball")->GetTransform();
    t->SetPosition(Vector3(0, 1, 0));
    // Two hops from y 1 down to y 0: steps of -0.5, tops 1 + 1 and 0.5 + 1, legs of 0.5 s.
    engine::Sequence s = TweenUtils::Jump(t, Vector3(4, 0, -2), 2.0f, 1.0f, 2);
    EXPECT_FLOAT_EQ(s.Duration(), 2.0f);
    // Four frames make 0.5 s, one leg, so the checks alternate between a top and a landing.
    Step(4, kDt);
    EXPECT_EQ(t->Position(), Vector3(1, 2, -0.5f));
    Step(4, kDt);
    EXPECT_EQ(t->Position(), Vector3(2, 0.5f, -1));
    Step(4, kDt);
    EXPECT_EQ(t->Position(), Vector3(3, 1.5f, -1.5f));
    Step(4, kDt);
    EXPECT_EQ(t->Position(), Vector3(4, 0, -2));
    // After its single cycle the sequence is no longer alive.
    EXPECT_FALSE(s.IsAlive());
}

TEST_F(TweenUtilsTest, NoJumpsOnlyGlides) {
    engine::GameObject* parent = engine::GameObject::Create("Parent");
    // The offset parent makes local and world positions differ, so moving the wrong one would fail
    // the check.
    parent->GetTransform()->SetPosition(Vector3(10, 10, 10));
    engine::Transform* t = engine::GameObject::Create("Ball", parent->GetTransform())->GetTransform();
    TweenUtils::LocalJump(t, Vector3(2, 5, 2), 1.0f, 1.0f, 0);
    Step(8, kDt);
    // y stays at 0 although the end value asks for 5, because no hop moves it.
    EXPECT_EQ(t->LocalPosition(), Vector3(2, 0, 2));
}

}  // namespace
}  // namespace Game::Utils
