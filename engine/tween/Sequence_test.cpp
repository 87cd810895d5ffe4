/*
 * Plays sequences against a private TweenManager and checks tweened floats and callback logs at
 * chosen times. The fixture makes its manager current, Linear builds tweens whose values are easy
 * to predict, and Run advances the time in fixed steps. The tests cover placement of entries,
 * order within one large step, repeated and reversed cycles, killing from a callback, nesting, and
 * tweens a sequence does not accept.
 */
#include "engine/tween/Sequence.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/tween/TweenManager.h"

namespace engine {
namespace {

class SequenceTest : public ::testing::Test {
protected:
    SequenceTest() { TweenManager::SetCurrent(&manager); }
    // Runs before the manager member is destroyed, so the current pointer does not outlive it.
    ~SequenceTest() override { TweenManager::SetCurrent(nullptr); }

    // The default step of 0.125 is exact in binary, so t adds up without rounding and Run(0.75f)
    // takes exactly 6 steps. A time that is not a multiple of dt is rounded up to a whole step.
    void Run(float seconds, float dt = 0.125f) {
        for (float t = 0.0f; t < seconds; t += dt) manager.Step(dt, dt);
    }
    // The getter and setter hold value by reference, so the float must outlive the tween.
    Tween Linear(float& value, float to, float duration) {
        return Tween::To([&value] { return value; }, [&value](float v) { value = v; }, to, duration)
                .SetEase(Ease::Linear);
    }

    TweenManager manager;
};

TEST_F(SequenceTest, AppendJoinInsertAndIntervalPlaceEntries) {
    float x = 0.0f, y = 0.0f, z = 0.0f;
    std::string log;
    Sequence s = Sequence::Create();
    s.Append(Linear(x, 1.0f, 1.0f));        // 0..1
    s.Append(Linear(x, 3.0f, 1.0f));        // 1..2, starts from where the first ended
    s.Join(Linear(y, 1.0f, 1.0f));          // 1..2
    s.Insert(0.5f, Linear(z, 1.0f, 0.5f));  // 0.5..1
    s.AppendInterval(0.5f);                 // 2..2.5
    s.AppendCallback([&] { log += "end;"; });
    s.OnComplete([&] { log += "complete;"; });
    // The two appends and the interval give 1 + 1 + 0.5. The joined tween ends at 2 and the
    // inserted one at 1, so neither extends the total.
    EXPECT_FLOAT_EQ(s.Duration(), 2.5f);

    Run(0.75f);
    EXPECT_FLOAT_EQ(x, 0.75f);
    EXPECT_FLOAT_EQ(z, 0.5f);
    EXPECT_FLOAT_EQ(y, 0.0f);
    Run(0.75f);  // 1.5
    // Halfway through the second entry, which runs x from 1 to 3.
    EXPECT_FLOAT_EQ(x, 2.0f);
    EXPECT_FLOAT_EQ(y, 0.5f);
    EXPECT_FLOAT_EQ(z, 1.0f);
    Run(0.625f);  // 2.125: in the interval
    EXPECT_FLOAT_EQ(x, 3.0f);
    EXPECT_TRUE(log.empty());
    // Reaches 2.5, where the callback entry fires ahead of the sequence's own OnComplete.
    Run(0.375f);
    EXPECT_EQ(log, "end;complete;");
    EXPECT_FALSE(s.IsAlive());
    EXPECT_EQ(manager.ActiveCount(), 0);
}

TEST_F(SequenceTest, OneLargeStepStillRunsEntriesInOrder) {
    float x = 0.0f;
    std::string log;
    Sequence s = Sequence::Create();
    s.Append(Linear(x, 1.0f, 1.0f).OnComplete([&] { log += "a;"; }));
    s.AppendCallback([&] { log += "call;"; });
    s.Append(Linear(x, 5.0f, 1.0f).OnComplete([&] { log += "b;"; }));
    // Ten seconds pass the whole two-second timeline at once; x must still finish with the value
    // of the later tween.
    manager.Step(10.0f, 10.0f);
    EXPECT_FLOAT_EQ(x, 5.0f);
    EXPECT_EQ(log, "a;call;b;");
}

TEST_F(SequenceTest, RestartingCyclesReplayCallbacks) {
    int shown = 0, hidden = 0;
    bool visible = false;
    Sequence s = Sequence::Create();
    s.AppendCallback([&] {
        visible = true;
        ++shown;
    });
    s.AppendInterval(0.5f);
    s.AppendCallback([&] {
        visible = false;
        ++hidden;
    });
    s.AppendInterval(0.5f);
    s.SetCycles(2, CycleMode::Restart);
    // One cycle lasts 1 second, with the callbacks at 0 and 0.5. The checks fall at 0.25, 0.75,
    // 1.25 and 2.25, the last being past the end of both cycles.
    Run(0.25f);
    EXPECT_TRUE(visible);
    Run(0.5f);
    EXPECT_FALSE(visible);
    Run(0.5f);  // 1.25: second cycle
    EXPECT_TRUE(visible);
    Run(1.0f);
    EXPECT_FALSE(visible);
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(hidden, 2);
    EXPECT_FALSE(s.IsAlive());
}

TEST_F(SequenceTest, EndlessRestartReplaysTweensFromTheirCapturedStart) {
    float x = 1.0f;
    Sequence s = Sequence::Create();
    s.Append(Linear(x, 2.0f, 0.5f).SetDelay(0.25f));
    s.Append(Linear(x, 1.0f, 0.25f));
    s.SetCycles(-1, CycleMode::Restart);
    // The delay counts towards the entry's length: 0.25 + 0.5 for the first tween and 0.25 for the
    // second.
    EXPECT_FLOAT_EQ(s.Duration(), 1.0f);
    Run(0.5f);
    // After the 0.25 delay the first tween has run half of its 0.5 seconds, from 1 towards 2.
    EXPECT_FLOAT_EQ(x, 1.5f);
    Run(0.5f);  // end of the first cycle
    EXPECT_FLOAT_EQ(x, 1.0f);
    Run(0.5f);  // same point of the second cycle
    EXPECT_FLOAT_EQ(x, 1.5f);
    EXPECT_TRUE(s.IsAlive());
    // With endless cycles the sequence does not complete by itself.
    s.Kill();
    EXPECT_FALSE(s.IsAlive());
}

TEST_F(SequenceTest, YoyoPlaysTheTimelineBackwards) {
    float x = 0.0f, y = 0.0f;
    Sequence s = Sequence::Create();
    s.Append(Linear(x, 1.0f, 1.0f));
    s.Append(Linear(y, 1.0f, 1.0f));
    s.SetCycles(2, CycleMode::Yoyo);
    // The timeline is 2 seconds long, so 2.5 is 0.5 into the way back, at position 1.5. The first
    // entry ends at 1 and has not been reached yet, which leaves x at 1.
    Run(2.5f);  // half-way back through the second entry
    EXPECT_FLOAT_EQ(y, 0.5f);
    EXPECT_FLOAT_EQ(x, 1.0f);
    Run(1.5f);
    EXPECT_FLOAT_EQ(x, 0.0f);
    EXPECT_FLOAT_EQ(y, 0.0f);
}

TEST_F(SequenceTest, KillingTheSequenceFromAnEntryCallbackIsSafe) {
    float x = 0.0f, y = 0.0f;
    Sequence s = Sequence::Create();
    // Kills the sequence while the manager is still stepping it; y staying at 0 shows that the
    // second entry does not play afterwards.
    s.Append(Linear(x, 1.0f, 0.25f).OnComplete([&] { s.Kill(); }));
    s.Append(Linear(y, 1.0f, 0.25f));
    Run(1.0f);
    EXPECT_FALSE(s.IsAlive());
    EXPECT_FLOAT_EQ(x, 1.0f);
    EXPECT_FLOAT_EQ(y, 0.0f);
}

TEST_F(SequenceTest, NestedSequencePlaysAsOneEntry) {
    float x = 0.0f, y = 0.0f;
    Sequence inner = Sequence::Create();
    inner.Append(Linear(x, 1.0f, 0.5f));
    inner.Append(Linear(x, 0.0f, 0.5f));
    Sequence outer = Sequence::Create();
    outer.AppendInterval(0.25f);
    outer.Append(inner);
    outer.Join(Linear(y, 1.0f, 1.0f));
    outer.SetCycles(2, CycleMode::Restart);
    // The nested sequence lasts 1 second and starts after the 0.25 interval; the joined tween
    // covers the same span.
    EXPECT_FLOAT_EQ(outer.Duration(), 1.25f);
    Run(0.5f);
    EXPECT_FLOAT_EQ(x, 0.5f);
    EXPECT_FLOAT_EQ(y, 0.25f);
    // The total is now 1.75, which is 0.5 into the second cycle and 0.25 into the inner sequence.
    Run(1.25f);  // the same point of the second cycle
    EXPECT_FLOAT_EQ(x, 0.5f);
    EXPECT_FLOAT_EQ(y, 0.25f);
    Run(1.0f);
    EXPECT_FLOAT_EQ(x, 0.0f);
    EXPECT_FLOAT_EQ(y, 1.0f);
    EXPECT_FALSE(outer.IsAlive());
}

TEST_F(SequenceTest, StartedOrOwnedTweensAreRefused) {
    float x = 0.0f;
    Tween t = Linear(x, 1.0f, 1.0f);
    // A single step is enough to start t, after which it can no longer be added.
    Run(0.125f);
    Sequence s = Sequence::Create();
    s.Append(t);  // already running: stays on its own
    EXPECT_FLOAT_EQ(s.Duration(), 0.0f);
    Sequence a = Sequence::Create();
    Tween u = Linear(x, 2.0f, 1.0f);
    a.Append(u);
    s.Append(u);  // owned by a
    // Still zero because neither append took effect, while a keeps its one-second tween.
    EXPECT_FLOAT_EQ(s.Duration(), 0.0f);
    EXPECT_FLOAT_EQ(a.Duration(), 1.0f);
}

}  // namespace
}  // namespace engine
