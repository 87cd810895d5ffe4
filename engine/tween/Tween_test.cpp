/*
 * Checks tween behaviour end to end by driving a private manager with hand-made time steps, so no
 * engine or real clock is involved. A fixture installs that manager as current, tweens built
 * through the public calls land in it, and a helper steps it while local variables receive the
 * values. Each test then compares those variables, callback counts and handle state with numbers
 * worked out by hand. Most of them use linear easing so that the expected value is simply the
 * elapsed fraction of the range.
 */
#include "engine/tween/Tween.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/io/Log.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/tween/TweenManager.h"

namespace engine {
namespace {

class TweenTest : public ::testing::Test {
protected:
    // Members are built before this body runs, so the manager is ready when it is installed as the
    // target for new tweens.
    TweenTest() { TweenManager::SetCurrent(&manager); }
    // Uninstalls while the manager still exists; the member is destroyed only after this body.
    ~TweenTest() override { TweenManager::SetCurrent(nullptr); }

    // Steps of 1/8 s are exact in binary, so times land on the expected values.
    void Run(float seconds, float dt = 0.125f, float timeScale = 1.0f) {
        // Takes whole steps until the unscaled time reaches the request, so 0.25 gives two steps
        // and 0.3 would round up to three. The time scale shrinks only the first argument, never
        // the number of steps.
        for (float t = 0.0f; t < seconds; t += dt) manager.Step(dt * timeScale, dt);
    }

    // Both lambdas hold a reference to the caller's variable, so that variable must outlive every
    // step that can still touch the tween.
    Tween FloatTo(float& value, float to, float duration) {
        return Tween::To([&value] { return value; }, [&value](float v) { value = v; }, to, duration);
    }

    TweenManager manager;
};

TEST_F(TweenTest, RunsFromStartToEndThenEnds) {
    float x = 0.0f;
    int completes = 0, kills = 0, updates = 0;
    Tween t = FloatTo(x, 10.0f, 1.0f).SetEase(Ease::Linear);
    t.OnUpdate([&] { ++updates; }).OnComplete([&] { ++completes; }).OnKill([&] { ++kills; });
    Run(0.25f);
    EXPECT_FLOAT_EQ(x, 2.5f);
    EXPECT_FLOAT_EQ(t.Progress(), 0.25f);
    Run(0.5f);
    EXPECT_FLOAT_EQ(x, 7.5f);
    EXPECT_TRUE(t.IsAlive());
    // Four more steps are taken but only two are needed to reach 1 s. The last two find no tween,
    // which is why the update count below is 8 and not 10.
    Run(0.5f);  // overshoots the end: value clamps to the end
    EXPECT_FLOAT_EQ(x, 10.0f);
    EXPECT_FALSE(t.IsAlive());
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(kills, 1);
    EXPECT_EQ(updates, 8);
    EXPECT_EQ(manager.ActiveCount(), 0);
}

TEST_F(TweenTest, StartValueIsReadWhenTheDelayEnds) {
    float x = 0.0f;
    FloatTo(x, 10.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
    Run(0.25f);
    x = 4.0f;  // changed during the delay: the tween must start from here
    // Brings elapsed time to exactly the 0.5 s delay: the first cycle begins at fraction 0, so the
    // start value 4 is captured and written back unchanged.
    Run(0.25f);
    EXPECT_FLOAT_EQ(x, 4.0f);
    // Halfway from the captured 4 to 10 is 7; a start value read at creation would have given 5.
    Run(0.5f);
    EXPECT_FLOAT_EQ(x, 7.0f);
}

struct CycleCase {
    CycleMode mode;
    float at;        // seconds
    float expected;  // from 0 to 10 over 1 s, InQuad, 3 cycles
};

// Adds the case parameter to the shared fixture, so each case gets a fresh manager.
class TweenCycleTest : public TweenTest, public ::testing::WithParamInterface<CycleCase> {};

TEST_P(TweenCycleTest, PlaysEachCycleByItsMode) {
    const CycleCase c = GetParam();
    float x = 0.0f;
    FloatTo(x, 10.0f, 1.0f).SetEase(Ease::InQuad).SetCycles(3, c.mode);
    Run(c.at);
    EXPECT_NEAR(x, c.expected, 1e-4) << "mode " << static_cast<int>(c.mode) << " at " << c.at;
}

// At 1.25 s the second cycle is a quarter done, which separates the modes. Yoyo reverses time
// before easing (0.75 squared), while Rewind reverses the eased value (1 minus 0.25 squared). The
// cases at 3 s check that the exact end belongs to the third cycle and not to the start of a
// fourth; Incremental has then added 10 three times.
INSTANTIATE_TEST_SUITE_P(Modes, TweenCycleTest,
                         ::testing::Values(CycleCase{CycleMode::Restart, 1.25f, 0.625f},  // 10 * 0.25^2
                                           CycleCase{CycleMode::Restart, 3.0f, 10.0f},
                                           CycleCase{CycleMode::Yoyo, 1.25f, 5.625f},  // backwards: 10 * 0.75^2
                                           CycleCase{CycleMode::Yoyo, 2.5f, 2.5f},     // third cycle forwards again
                                           CycleCase{CycleMode::Yoyo, 3.0f, 10.0f},
                                           CycleCase{CycleMode::Rewind, 1.25f, 9.375f},        // 10 * (1 - 0.25^2)
                                           CycleCase{CycleMode::Incremental, 1.25f, 10.625f},  // 10 + 10 * 0.25^2
                                           CycleCase{CycleMode::Incremental, 3.0f, 30.0f}));

TEST_F(TweenTest, EvenYoyoEndsAtTheStartAndStepCompletesEveryCycle) {
    float x = 0.0f;
    int steps = 0, completes = 0;
    FloatTo(x, 10.0f, 0.5f).SetCycles(2, CycleMode::Yoyo).OnStepComplete([&] { ++steps; }).OnComplete([&] {
        ++completes;
    });
    // Both cycles are over after 1 s; the second half of the run shows that the callbacks do not
    // fire again.
    Run(2.0f);
    EXPECT_FLOAT_EQ(x, 0.0f);
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, EndlessNeverCompletesUntilAskedTo) {
    float x = 0.0f;
    bool completed = false;
    Tween t = FloatTo(x, 1.0f, 0.5f).SetEase(Ease::Linear).SetCycles(-1, CycleMode::Yoyo).OnComplete([&] {
        completed = true;
    });
    Run(10.25f);  // 20 full cycles and half of the 21st (forwards)
    EXPECT_TRUE(t.IsAlive());
    EXPECT_FLOAT_EQ(x, 0.5f);
    EXPECT_FLOAT_EQ(t.Progress(), 0.5f);
    // The 21st cycle runs forwards, so completing an endless tween jumps to that cycle's end, 1.
    t.Complete();
    EXPECT_FLOAT_EQ(x, 1.0f);
    EXPECT_TRUE(completed);
    EXPECT_FALSE(t.IsAlive());
}

TEST_F(TweenTest, UnscaledTimeIgnoresThePauseTimeScale) {
    float scaled = 0.0f, unscaled = 0.0f;
    FloatTo(scaled, 1.0f, 0.5f).SetEase(Ease::Linear);
    FloatTo(unscaled, 1.0f, 0.5f).SetEase(Ease::Linear).SetUnscaledTime(true);
    // Four steps pass 0.5 s of unscaled time but only 0.0005 s of scaled time, which is 0.001 of
    // the 0.5 s duration.
    Run(0.5f, 0.125f, 0.001f);  // the game pauses with a time scale of 0.001
    EXPECT_FLOAT_EQ(unscaled, 1.0f);
    EXPECT_NEAR(scaled, 0.001f, 1e-6);
}

TEST_F(TweenTest, KillFromInsideCallbacksIsSafe) {
    float a = 0.0f, b = 0.0f;
    int aUpdates = 0;
    // Declared before the callback is built because it captures both handles by reference; they
    // are assigned by the time the first step runs it.
    Tween ta, tb;
    ta = FloatTo(a, 1.0f, 1.0f).OnUpdate([&] {
        ++aUpdates;
        ta.Kill();  // itself
        tb.Kill();  // a tween later in this step
    });
    // Created second, so it comes later in the step and is killed before its first value is
    // written; b therefore stays 0.
    tb = FloatTo(b, 1.0f, 1.0f);
    Run(0.5f);
    EXPECT_EQ(aUpdates, 1);
    EXPECT_FALSE(ta.IsAlive());
    EXPECT_FALSE(tb.IsAlive());
    EXPECT_FLOAT_EQ(b, 0.0f);
    EXPECT_EQ(manager.ActiveCount(), 0);
}

TEST_F(TweenTest, KillWithCompleteJumpsToTheEnd) {
    float x = 0.0f;
    int completes = 0;
    Tween t = FloatTo(x, 5.0f, 1.0f).OnComplete([&] { ++completes; });
    Run(0.25f);
    t.Kill(true);
    EXPECT_FLOAT_EQ(x, 5.0f);
    EXPECT_EQ(completes, 1);
    t.Kill(true);  // dead handle: nothing happens
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, TweensMadeInCallbacksStartNextStep) {
    float x = 0.0f;
    Tween second;
    // The zero delay fires in the first step, and the tween it creates must not also use up that
    // step's 0.125 s. Only the next step moves it, to 0.125 / 0.25 = 0.5.
    Tween::DelayedCall(0.0f, [&] { second = FloatTo(x, 1.0f, 0.25f).SetEase(Ease::Linear); });
    manager.Step(0.125f, 0.125f);
    EXPECT_TRUE(second.IsAlive());
    EXPECT_FLOAT_EQ(x, 0.0f);
    manager.Step(0.125f, 0.125f);
    EXPECT_FLOAT_EQ(x, 0.5f);
}

TEST_F(TweenTest, LinkedTweenDiesWithItsTargetWithoutCompleting) {
    float x = 0.0f;
    bool targetAlive = true, completed = false, killed = false;
    Tween t = FloatTo(x, 1.0f, 1.0f).SetEase(Ease::Linear).SetLink([&] { return targetAlive; });
    t.OnComplete([&] { completed = true; }).OnKill([&] { killed = true; });
    Run(0.25f);
    // From here the link check reports a dead target, so the next step must kill the tween before
    // writing: x keeps the 0.25 of the last live step.
    targetAlive = false;
    Run(0.25f);
    EXPECT_FALSE(t.IsAlive());
    EXPECT_TRUE(killed);
    EXPECT_FALSE(completed);
    EXPECT_FLOAT_EQ(x, 0.25f);
}

TEST_F(TweenTest, SetElapsedAppliesAtOnceAndSkipsTheDelay) {
    float x = 0.0f;
    Tween t = FloatTo(x, 10.0f, 2.0f).SetEase(Ease::Linear).SetDelay(5.0f).SetCycles(-1, CycleMode::Yoyo);
    // The position is counted from the end of the delay: 1 s of a 2 s cycle gives 5 at once, and
    // the 5 s delay is no longer waited for.
    t.SetElapsed(1.0f);
    EXPECT_FLOAT_EQ(x, 5.0f);
    EXPECT_FLOAT_EQ(t.Elapsed(), 1.0f);
    Run(0.5f);
    EXPECT_FLOAT_EQ(x, 7.5f);
}

TEST_F(TweenTest, DelayedCallFiresOnceAfterItsDelay) {
    int calls = 0;
    Tween::DelayedCall(0.5f, [&] { ++calls; });
    Run(0.375f);
    EXPECT_EQ(calls, 0);
    // The fourth step overall reaches 0.5 s and fires the call; the remaining ones check that it
    // does not repeat.
    Run(1.0f);
    EXPECT_EQ(calls, 1);
}

TEST_F(TweenTest, ThrowingCallbackIsLoggedAndTheTweenGoesOn) {
    CapturingLogSink sink;
    float x = 0.0f;
    // Throws on every update, yet the second step must still bring the value to its end.
    FloatTo(x, 1.0f, 0.25f).SetEase(Ease::Linear).OnUpdate([] { throw std::runtime_error("boom"); });
    Run(0.25f);
    EXPECT_FLOAT_EQ(x, 1.0f);
    EXPECT_TRUE(sink.Contains(LogType::Exception, "boom"));
}

TEST_F(TweenTest, OldHandlesStayDeadWhenTheirSlotIsReused) {
    float x = 0.0f, y = 0.0f;
    Tween old = FloatTo(x, 1.0f, 0.125f);
    Run(0.25f);
    Tween fresh = FloatTo(y, 1.0f, 1.0f);
    EXPECT_FALSE(old.IsAlive());
    EXPECT_TRUE(fresh.IsAlive());
    // A handle matches on slot and generation, so killing through the old one must not reach a
    // newer tween in the same slot.
    old.Kill();
    EXPECT_TRUE(fresh.IsAlive());
}

TEST_F(TweenTest, VectorAndCustomEaseTweens) {
    Vector3 p = Vector3::Zero();
    Tween::To([&] { return p; }, [&](Vector3 v) { p = v; }, Vector3(2.0f, 4.0f, -2.0f), 1.0f).SetEase([](float t) {
        return t * t;
    });
    // The custom ease turns 0.5 into 0.25, so each component reaches a quarter of its target.
    Run(0.5f);
    EXPECT_EQ(p, Vector3(0.5f, 1.0f, -0.5f));
    Vector2 uv;
    Tween::FromTo<Vector2>([&](Vector2 v) { uv = v; }, Vector2(0, 0), Vector2(4, 8), 1.0f).SetEase(Ease::Linear);
    Color c(1, 1, 1, 1);
    Tween::To([&] { return c; }, [&](Color v) { c = v; }, Color(1, 0, 1, 0), 1.0f).SetEase(Ease::Linear);
    Quaternion q = Quaternion::Identity();
    Tween::To([&] { return q; }, [&](Quaternion v) { q = v; }, Quaternion::Euler(0, 90, 0), 1.0f).SetEase(Ease::Linear);
    // Everything started since the last run is now at its midpoint: green and alpha fall from 1 to
    // 0.5, and the rotation reaches 45 of 90 degrees.
    Run(0.5f);
    EXPECT_EQ(uv, Vector2(2, 4));
    EXPECT_FLOAT_EQ(c.g, 0.5f);
    EXPECT_FLOAT_EQ(c.a, 0.5f);
    EXPECT_EQ(q, Quaternion::Euler(0, 45, 0));
    float seen = -1.0f;
    Tween::Value(10.0f, 20.0f, 1.0f, [&](float v) { seen = v; }).SetEase(Ease::Linear);
    Run(0.25f);
    EXPECT_FLOAT_EQ(seen, 12.5f);
}

}  // namespace
}  // namespace engine
