/*
 * Runs transform tweens against live objects and checks the resulting pose, the state of the
 * handle or the manager's count. The tests create a target, start tweens on it, advance frames
 * with Step and compare with values worked out by hand, which linear easing keeps simple. The
 * later ones cover authored swings, paths, sequences and the manager in use.
 */
#include "engine/tween/TransformTween.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenSettings.h"
#include "testing/EngineFixture.h"

namespace engine {
namespace {

class TransformTweenTest : public test::EngineFixture {
protected:
    // An eighth of a second is exact in binary, so eight steps add up to exactly 1 and positions
    // can be compared with EXPECT_EQ.
    static constexpr float kDt = 0.125f;
    Transform* MakeObject() { return GameObject::Create("Target")->GetTransform(); }
};

TEST_F(TransformTweenTest, StepsInTheFrameLoopAndReadsTheStartWhenStarting) {
    Transform* t = MakeObject();
    t->SetPosition(Vector3(1, 0, 0));
    TransformTween::Move(t, Vector3(3, 2, 0), 1.0f).SetEase(Ease::Linear);
    TransformTween::Scale(t, 2.0f, 0.5f).SetEase(Ease::Linear);
    // At 0.25 s the move is a quarter done, 1 + 2 * 0.25 = 1.5 in x, and the half-second scale is
    // half done, 1 + 1 * 0.5 = 1.5.
    Step(2, kDt);
    EXPECT_EQ(t->Position(), Vector3(1.5f, 0.5f, 0));
    EXPECT_EQ(t->LocalScale(), Vector3(1.5f, 1.5f, 1.5f));
    Step(6, kDt);
    EXPECT_EQ(t->Position(), Vector3(3, 2, 0));
    EXPECT_EQ(t->LocalScale(), Vector3(2, 2, 2));
}

TEST_F(TransformTweenTest, SingleAxisTweensLeaveTheOtherAxesToOthers) {
    Transform* t = MakeObject();
    TransformTween::LocalMoveX(t, 4.0f, 1.0f).SetEase(Ease::Linear);
    TransformTween::LocalMoveY(t, -2.0f, 0.5f).SetEase(Ease::Linear);
    // At 0.5 s x is halfway to 4 while y has just finished at -2.
    Step(4, kDt);
    EXPECT_EQ(t->LocalPosition(), Vector3(2, -2, 0));
}

TEST_F(TransformTweenTest, DiesWithItsTransformWithoutCompleting) {
    GameObject* go = GameObject::Create("Doomed");
    bool completed = false, killed = false;
    Tween tw = TransformTween::LocalMove(go->GetTransform(), Vector3(1, 1, 1), 1.0f);
    tw.OnComplete([&] { completed = true; }).OnKill([&] { killed = true; });
    Step(1, kDt);
    Object::Destroy(go);
    // The link is checked before the tween advances, so it is killed well short of its one second
    // and only the kill callback runs.
    Step(2, kDt);
    EXPECT_FALSE(tw.IsAlive());
    EXPECT_TRUE(killed);
    EXPECT_FALSE(completed);
}

TEST_F(TransformTweenTest, KillTweensOfEndsOnlyThatTargetsTweens) {
    Transform* a = MakeObject();
    Transform* b = MakeObject();
    Tween ta1 = TransformTween::LocalMoveX(a, 1.0f, 1.0f);
    Tween ta2 = TransformTween::Scale(a, 2.0f, 1.0f);
    Tween tb = TransformTween::LocalMoveX(b, 1.0f, 1.0f);
    Step(1, kDt);
    // Passing true makes both tweens jump to their end first, hence x is 1 below after a single
    // step.
    EXPECT_EQ(Tween::KillTweensOf(a, true), 2);
    EXPECT_FALSE(ta1.IsAlive());
    EXPECT_FALSE(ta2.IsAlive());
    EXPECT_TRUE(tb.IsAlive());
    EXPECT_FLOAT_EQ(a->LocalPosition().x, 1.0f);
    EXPECT_EQ(Tween::KillTweensOf(nullptr), 0);
}

TEST_F(TransformTweenTest, PauseTimeScaleHoldsScaledTweensOnly) {
    Transform* a = MakeObject();
    Transform* b = MakeObject();
    Time::SetTimeScale(0.001f);
    TransformTween::LocalMoveX(a, 1.0f, 0.5f).SetEase(Ease::Linear);
    TransformTween::LocalMoveX(b, 1.0f, 0.5f).SetEase(Ease::Linear).SetUnscaledTime(true);
    // Half a second of real time is 0.0005 s of scaled time, a thousandth of the first tween's
    // length, while the unscaled one finishes.
    Step(4, kDt);
    Time::SetTimeScale(1.0f);
    EXPECT_NEAR(a->LocalPosition().x, 0.001f, 1e-5);
    EXPECT_FLOAT_EQ(b->LocalPosition().x, 1.0f);
}

TEST_F(TransformTweenTest, RotationTakesTheShorterArc) {
    Transform* t = MakeObject();
    t->SetLocalEulerAngles(Vector3(0, 350, 0));
    TransformTween::LocalRotate(t, Vector3(0, 10, 0), 1.0f).SetEase(Ease::Linear);
    // The short way from 350 to 10 is 20 degrees and crosses 0 at half time; the long way would be
    // at 180.
    Step(4, kDt);
    EXPECT_NEAR(t->LocalEulerAngles().y, 0.0f, 1e-3);
}

TEST_F(TransformTweenTest, SettingsSwingBlendsTheAuthoredAngles) {
    Transform* t = MakeObject();
    TweenSettings s;
    s.startValue = Vector3(0, 0, -100);
    s.endValue = Vector3(0, 0, 100);  // wider than 180 degrees: must pass through 0, not 180
    s.ease = Ease::Linear;
    Tween tw = TransformTween::LocalRotate(t, s);
    // Applies the value at once, without a step: halfway between -100 and 100 is 0 degrees, where
    // w is 1. At 180 degrees w would be 0.
    tw.SetElapsed(0.5f);
    EXPECT_NEAR(t->LocalRotation().w, 1.0f, 1e-5);
    // The time is now exactly one cycle, which counts as cycle 1 at fraction 0. Yoyo mirrors that
    // to the end value, so the angle is still 100.
    Step(4, kDt);  // at the end of the first cycle
    EXPECT_NEAR(t->LocalEulerAngles().z, 100.0f, 1e-3);
    EXPECT_TRUE(tw.IsAlive());  // endless yoyo by default
}

TEST_F(TransformTweenTest, PathPassesThroughItsPointsFromTheStart) {
    Transform* t = MakeObject();
    TransformTween::MovePath(t, {Vector3(1, 0, 0), Vector3(1, 1, 0)}, 1.0f).SetEase(Ease::Linear);
    // The start and two points make two segments, so half the time lands on the first point.
    Step(4, kDt);
    EXPECT_EQ(t->Position(), Vector3(1, 0, 0));
    Step(4, kDt);
    EXPECT_EQ(t->Position(), Vector3(1, 1, 0));
}

TEST_F(TransformTweenTest, SequenceOfTransformTweens) {
    Transform* t = MakeObject();
    Sequence s = Sequence::Create();
    s.Append(TransformTween::LocalMoveX(t, 1.0f, 0.5f).SetEase(Ease::Linear));
    s.Append(TransformTween::LocalMoveY(t, 1.0f, 0.5f).SetEase(Ease::Linear));
    s.Join(TransformTween::Scale(t, Vector3::One(), Vector3(3, 3, 3), 0.5f).SetEase(Ease::Linear));
    // At 0.75 s the x move is over, and the y move and the joined scale, which both began at 0.5
    // s, are halfway: 1 + 2 * 0.5 = 2.
    Step(6, kDt);
    EXPECT_EQ(t->LocalPosition(), Vector3(1, 0.5f, 0));
    EXPECT_EQ(t->LocalScale(), Vector3(2, 2, 2));
}

TEST_F(TransformTweenTest, EngineManagerIsCurrentAndGoesWithTheEngine) {
    EXPECT_EQ(&TweenManager::Current(), &TweenManager::Current());
    Transform* t = MakeObject();
    TransformTween::LocalMoveX(t, 1.0f, 1.0f);
    // Expects exactly one, so the manager must hold no tweens left over from another test.
    EXPECT_EQ(TweenManager::Current().ActiveCount(), 1);
}

}  // namespace
}  // namespace engine
