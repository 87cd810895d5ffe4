/*
 * Checks routines by running whole engine frames: the tests start routines on components, step the
 * fixture and compare the marks collected in a Trace. A mark carries the frame count, so one list
 * shows both order and timing. Host supplies the shared routine bodies and also marks its OnFrame,
 * which shows where in a frame a routine resumed. Special cases declare small components of their
 * own, and a parameterised test covers the wait kinds under a slowed clock.
 */
#include "engine/routine/Routine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Time.h"
#include "engine/routine/Wait.h"
#include "testing/EngineFixture.h"

namespace engine {
namespace {

using ::testing::ElementsAre;

// Marks the frame count at each point a routine reaches.
struct Trace {
    std::vector<std::string> points;
    void Mark(const std::string& what) { points.push_back(what + "@" + std::to_string(Time::FrameCount())); }
};

// Runs a guard's destructor so tests can see the frame was destroyed.
struct Guard {
    explicit Guard(Trace* t) : trace(t) {}
    // A copy would leave a second mark for the same coroutine frame.
    Guard(const Guard&) = delete;
    Guard& operator=(const Guard&) = delete;
    ~Guard() { trace->Mark("guard"); }
    Trace* trace;
};

class Host : public MonoBehaviour {
public:
    Trace trace;

    // The awaiter is taken by value so that it lives in the coroutine frame; a reference to the
    // caller's temporary would dangle once the starting statement ended.
    Routine Waits(WaitAwaiter wait) {
        trace.Mark("begin");
        co_await std::move(wait);
        trace.Mark("end");
    }
    Routine Guarded() {
        Guard guard{&trace};
        trace.Mark("begin");
        // The loop has no exit, so a guard mark can only come from the frame being destroyed.
        for (;;) co_await Wait::NextFrame();
    }
    Routine Child(int frames) {
        trace.Mark("child");
        co_await Wait::Frames(frames);
        trace.Mark("child done");
    }
    Routine Parent() {
        trace.Mark("parent");
        co_await Child(2);
        trace.Mark("parent done");
    }
    Routine Throws() {
        co_await Wait::NextFrame();
        throw std::runtime_error("routine failed");
    }
    Routine ChildThrows() {
        co_await Wait::NextFrame();
        throw std::logic_error("child failed");
    }
    Routine CatchesChild() {
        try {
            // The child's exception is stored in its promise and rethrown by await_resume, which
            // puts it inside this try block.
            co_await ChildThrows();
        } catch (const std::logic_error& e) {
            trace.Mark(std::string("caught ") + e.what());
        }
    }
    Routine Forever() {
        for (;;) {
            co_await Wait::NextFrame();
            trace.Mark("tick");
        }
    }
    void OnFrame() override { trace.Mark("frame"); }
};

class RoutineTest : public test::EngineFixture {
protected:
    Host* MakeHost() { return GameObject::Create("host")->AddComponent<Host>(); }
};

TEST_F(RoutineTest, StartRunsSynchronouslyToTheFirstWait) {
    Host* h = MakeHost();
    Coroutine c = h->StartCoroutine(h->Waits(Wait::NextFrame()));
    // No Step has run yet, so this mark was made inside StartCoroutine itself.
    EXPECT_THAT(h->trace.points, ElementsAre("begin@0"));
    EXPECT_TRUE(c);
    EXPECT_TRUE(c.IsRunning());
    Step();
    EXPECT_THAT(h->trace.points, ElementsAre("begin@0", "frame@1", "end@1"));  // frame waits resume after OnFrame
    EXPECT_FALSE(c.IsRunning());
}

struct WaitCase {
    const char* name;
    // A factory, because test parameters are built when the suite is registered, before a fixture
    // has an engine running; the awaiter is made inside the test.
    std::function<WaitAwaiter()> wait;
    int endFrame;  // frame in which the routine resumes, stepping 1/30 s from frame 0
};

class RoutineWaitTest : public RoutineTest, public ::testing::WithParamInterface<WaitCase> {};

// Seconds(0.25) needs n/60 >= 0.25, so it ends in frame 15. RealSeconds(0.25) needs n/30 >= 0.25,
// that is 7.5 frames, so it ends in frame 8. Seconds(0) still ends in frame 1, as a time wait
// needs a later frame than the one it began in. The physics step comes in frame 2, because frame 1
// has only reached 1/60 s, less than 0.02 s.
TEST_P(RoutineWaitTest, ResumesInTheExpectedFrame) {
    Host* h = MakeHost();
    h->StartCoroutine(h->Waits(GetParam().wait()));
    Time::SetTimeScale(0.5f);  // scaled waits take twice as many frames as real ones
    Step(40);
    // Stays empty if the wait does not end within the 40 steps, which makes the comparison below
    // fail.
    std::string end;
    for (const auto& p : h->trace.points) {
        if (p.rfind("end@", 0) == 0) end = p;
    }
    EXPECT_EQ(end, "end@" + std::to_string(GetParam().endFrame));
}

// Frame n has scaled time n/60 and unscaled time n/30 (time scale 0.5).
INSTANTIATE_TEST_SUITE_P(
        Kinds, RoutineWaitTest,
        ::testing::Values(WaitCase{"NextFrame", [] { return Wait::NextFrame(); }, 1},
                          WaitCase{"Frames3", [] { return Wait::Frames(3); }, 3},
                          WaitCase{"EndOfFrame", [] { return Wait::EndOfFrame(); }, 1},
                          WaitCase{"PhysicsStep", [] { return Wait::PhysicsStep(); },
                                   2},  // first step once 0.02 s passed
                          WaitCase{"Seconds", [] { return Wait::Seconds(0.25f); }, 15},
                          WaitCase{"RealSeconds", [] { return Wait::RealSeconds(0.25f); }, 8},
                          WaitCase{"SecondsZero", [] { return Wait::Seconds(0.0f); }, 1},
                          WaitCase{"Until", [] { return Wait::Until([] { return Time::FrameCount() >= 4; }); }, 4},
                          WaitCase{"While", [] { return Wait::While([] { return Time::FrameCount() < 6; }); }, 6}),
        [](const auto& test) { return std::string(test.param.name); });

TEST_F(RoutineTest, SatisfiedWaitsContinueAtOnce) {
    Host* h = MakeHost();
    h->StartCoroutine(h->Waits(Wait::Until([] { return true; })));
    h->StartCoroutine(h->Waits(Wait::While([] { return false; })));
    h->StartCoroutine(h->Waits(Wait::Frames(0)));
    // Every mark is from frame 0 without a Step, so none of the three waits suspended its routine.
    EXPECT_THAT(h->trace.points, ElementsAre("begin@0", "end@0", "begin@0", "end@0", "begin@0", "end@0"));
}

TEST_F(RoutineTest, EndOfFrameAwaitedInsideTheFrameResumesThatFrame) {
    struct Late : MonoBehaviour {
        Trace trace;
        Routine AtEnd() {
            co_await Wait::EndOfFrame();
            trace.Mark("end");
            // This wait begins during the end-of-frame walk of frame 2. That walk skips routines
            // that suspend while it runs, so the next mark comes in frame 3.
            co_await Wait::EndOfFrame();
            trace.Mark("end again");
        }
        void OnFrame() override {
            if (Time::FrameCount() == 2) StartCoroutine(AtEnd());
        }
    };
    auto* late = GameObject::Create()->AddComponent<Late>();
    Step(4);
    EXPECT_THAT(late->trace.points, ElementsAre("end@2", "end again@3"));
}

TEST_F(RoutineTest, NestedRoutineRunsAsAChild) {
    Host* h = MakeHost();
    h->StartCoroutine(h->Parent());
    Step(3);
    // The child's end hands control straight to the parent, so both finish in frame 2 within a
    // single resume.
    EXPECT_THAT(h->trace.points,
                ElementsAre("parent@0", "child@0", "frame@1", "frame@2", "child done@2", "parent done@2", "frame@3"));
}

TEST_F(RoutineTest, StoppingAParentDestroysTheChildItAwaits) {
    struct Nested : MonoBehaviour {
        Trace trace;
        Routine Inner() {
            Guard guard{&trace};
            for (;;) co_await Wait::NextFrame();
        }
        Routine Outer() {
            Guard guard{&trace};
            // The child is a temporary of this expression, so destroying the suspended frame
            // destroys it before the guard declared above.
            co_await Inner();
        }
    };
    auto* n = GameObject::Create()->AddComponent<Nested>();
    Coroutine c = n->StartCoroutine(n->Outer());
    Step(2);
    // Both frames are still suspended and alive, so neither guard has run.
    EXPECT_TRUE(n->trace.points.empty());
    n->StopCoroutine(c);
    EXPECT_THAT(n->trace.points, ElementsAre("guard@2", "guard@2"));  // inner first, then outer
}

TEST_F(RoutineTest, AwaitingAHandleWaitsForThatRoutine) {
    Host* h = MakeHost();
    Coroutine child = h->StartCoroutine(h->Child(2));
    struct Waiter : MonoBehaviour {
        // Points at the host's trace, so that the marks of both routines fall into one order.
        Trace* trace;
        Routine WaitFor(Coroutine c) {
            co_await c;
            trace->Mark("waited");
        }
    };
    auto* w = GameObject::Create()->AddComponent<Waiter>();
    w->trace = &h->trace;
    w->StartCoroutine(w->WaitFor(child));
    Step(3);
    // The walk goes in starting order: the child was started first and has ended by the time the
    // waiter is checked, so both marks are from frame 2.
    EXPECT_THAT(h->trace.points, ElementsAre("child@0", "frame@1", "frame@2", "child done@2", "waited@2", "frame@3"));
}

TEST_F(RoutineTest, ExceptionsAreLoggedAndCanBeCaughtByTheParent) {
    Host* h = MakeHost();
    Coroutine failing = h->StartCoroutine(h->Throws());
    h->StartCoroutine(h->CatchesChild());
    Step(2);
    EXPECT_FALSE(failing.IsRunning());
    EXPECT_TRUE(Logs().Contains(LogType::Exception, "routine failed"));
    // The parent caught this one, so its own promise holds no exception and Finish has nothing to
    // log.
    EXPECT_FALSE(Logs().Contains("child failed"));
    EXPECT_THAT(h->trace.points, ElementsAre("frame@1", "caught child failed@1", "frame@2"));
}

TEST_F(RoutineTest, DeactivationAndDestructionStopRoutinesButDisablingDoesNot) {
    Host* h = MakeHost();
    h->StartCoroutine(h->Forever());
    h->SetEnabled(false);
    Step();
    EXPECT_THAT(h->trace.points, ElementsAre("tick@1"));  // disabled: no OnFrame, routine still runs

    h->SetEnabled(true);
    h->GetGameObject()->SetActive(false);
    // Reactivating does not bring the stopped routine back, so the next step adds a frame mark but
    // no tick.
    h->GetGameObject()->SetActive(true);
    Step();
    EXPECT_THAT(h->trace.points, ElementsAre("tick@1", "frame@2"));

    Host* other = MakeHost();
    Coroutine guarded = other->StartCoroutine(other->Guarded());
    Step();
    Object::DestroyImmediate(other->GetGameObject());  // the memory stays until the end of the next frame
    EXPECT_FALSE(guarded.IsRunning());
    // The component's trace can still be read here only because its memory outlives the
    // destruction until the next frame ends.
    EXPECT_THAT(other->trace.points, ElementsAre("begin@2", "frame@3", "guard@3"));
    Step();
}

TEST_F(RoutineTest, StopCoroutineDestroysTheFrameAndIgnoresEmptyHandles) {
    Host* h = MakeHost();
    Coroutine c = h->StartCoroutine(h->Guarded());
    // An empty handle locks to no state, so the guarded routine is left running.
    h->StopCoroutine(Coroutine());
    EXPECT_TRUE(c.IsRunning());
    h->StopCoroutine(c);
    EXPECT_FALSE(c.IsRunning());
    EXPECT_THAT(h->trace.points, ElementsAre("begin@0", "guard@0"));
    h->StopCoroutine(c);  // already ended: nothing happens

    h->StartCoroutine(h->Forever());
    h->StartCoroutine(h->Forever());
    h->StopAllCoroutines();
    Step();
    // Both endless routines were stopped before their first resume, so frame 1 shows no tick.
    EXPECT_THAT(h->trace.points, ElementsAre("begin@0", "guard@0", "frame@1"));
}

TEST_F(RoutineTest, RoutineMayStopItself) {
    struct SelfStopper : MonoBehaviour {
        Trace trace;
        Routine Run() {
            Guard guard{&trace};
            co_await Wait::NextFrame();
            StopAllCoroutines();  // takes effect at the next wait
            trace.Mark("after stop");
            // The stop was only recorded while the body ran. Suspending here returns to the
            // scheduler, which destroys the frame at once, hence the guard mark in frame 1.
            co_await Wait::NextFrame();
            trace.Mark("never");
        }
    };
    auto* s = GameObject::Create()->AddComponent<SelfStopper>();
    s->StartCoroutine(s->Run());
    Step(3);
    EXPECT_THAT(s->trace.points, ElementsAre("after stop@1", "guard@1"));
}

TEST_F(RoutineTest, InactiveHostGivesAnEmptyHandle) {
    Host* h = MakeHost();
    h->GetGameObject()->SetActive(false);
    // Calling Waits only creates a suspended frame. As the routine is not started, its body does
    // not run and not even the begin mark appears.
    Coroutine c = h->StartCoroutine(h->Waits(Wait::NextFrame()));
    EXPECT_FALSE(c);
    EXPECT_TRUE(h->trace.points.empty());
    EXPECT_TRUE(Logs().Contains(LogType::Warning, "inactive"));
}

TEST_F(RoutineTest, RoutineHostedOnAnotherObjectFollowsThatHost) {
    Host* owner = MakeHost();
    Host* runner = MakeHost();
    runner->StartCoroutine(owner->Forever());  // the body belongs to owner, the run to runner
    // The run is listed on the runner, so deactivating the owner does not stop it. It only
    // silences the owner's OnFrame, which is why the list below holds ticks alone.
    owner->GetGameObject()->SetActive(false);
    Step(2);
    EXPECT_THAT(owner->trace.points, ElementsAre("tick@1", "tick@2"));
    runner->GetGameObject()->SetActive(false);
    Step();
    // The list is unchanged after another step: deactivating the runner ended the routine.
    EXPECT_THAT(owner->trace.points, ElementsAre("tick@1", "tick@2"));
}

}  // namespace
}  // namespace engine
