/*
 * Runs the coroutine helpers against a stepped engine and compares what fired, in which frame and
 * in what order. Hosts and marked actions append "what@frame" strings to one trace owned by the
 * fixture, so a single list shows the order of actions relative to OnFrame. Tests that only need
 * to know whether an action ran count calls instead.
 */
#include "core/utils/CoroutineUtils.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/utils/ComponentExtensions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/routine/Wait.h"
#include "testing/EngineFixture.h"

namespace {

using Quendal::Utils::ComponentExtensions;
using ::testing::ElementsAre;

// OnFrame uses trace unchecked, so it must be set before the host's first frame.
struct Host : engine::MonoBehaviour {
    std::vector<std::string>* trace = nullptr;
    void OnFrame() override { trace->push_back("frame@" + std::to_string(engine::Time::FrameCount())); }
};

class CoroutineUtilsTest : public engine::test::EngineFixture {
protected:
    Host* MakeHost(engine::GameObject* parent = nullptr) {
        auto* h = engine::GameObject::Create("host", parent ? parent->GetTransform() : nullptr)->AddComponent<Host>();
        h->trace = &trace;
        return h;
    }
    // The returned action captures the fixture and reads the frame count when it runs, not when it
    // is made.
    std::function<void()> Mark(std::string what) {
        return [this, what] { trace.push_back(what + "@" + std::to_string(engine::Time::FrameCount())); };
    }
    std::vector<std::string> trace;
};

TEST_F(CoroutineUtilsTest, EachKindRunsItsActionOnceAtItsPoint) {
    Host* h = MakeHost();
    Step();  // started, so OnFrame marks frames
    // Drops marks from the warm-up step so the list holds only what follows.
    trace.clear();
    CoroutineUtils::InvokeNextFrame(h, Mark("next"));
    CoroutineUtils::InvokeAtEndOfFrame(h, Mark("end"));
    CoroutineUtils::InvokeDelayed(h, 0.0f, Mark("delayed0"));
    CoroutineUtils::InvokeDelayed(h, 0.1f, Mark("delayed"));
    CoroutineUtils::InvokeDelayedUnscaled(h, 0.05f, Mark("unscaled"));
    CoroutineUtils::InvokeOnNextPhysicsStep(h, Mark("physics"));
    CoroutineUtils::InvokeAfterFrames(h, 2, Mark("after2"));
    CoroutineUtils::InvokeAfterFrames(h, 0, Mark("after0"));
    EXPECT_THAT(trace, ElementsAre("after0@1"));  // the only one that runs inside the call
    engine::Time::SetTimeScale(0.5f);
    // Real time grows by 0.04 s a frame: the unscaled 0.05 s is passed on the second step, frame
    // 3, while the scaled 0.1 s takes five steps of 0.02 s and ends in frame 6. The two
    // end-of-frame waits of "after2" are frames 2 and 3.
    Step(7, 0.04f);  // scaled 0.02 s per frame
    EXPECT_THAT(trace, ElementsAre("after0@1", "physics@2", "frame@2", "next@2", "delayed0@2", "end@2", "frame@3",
                                   "unscaled@3", "after2@3", "frame@4", "frame@5", "frame@6", "delayed@6", "frame@7",
                                   "frame@8"));
}

// The child's own flag stays set and only its parent is inactive, so this also covers the
// hierarchy part of the test.
TEST_F(CoroutineUtilsTest, InactiveOrDisabledHostsScheduleNothingEver) {
    engine::GameObject* parent = engine::GameObject::Create("parent");
    Host* child = MakeHost(parent);
    Host* disabled = MakeHost();
    disabled->SetEnabled(false);
    parent->SetActive(false);
    int calls = 0;
    auto count = [&] { ++calls; };
    for (Host* h : {child, disabled}) {
        EXPECT_FALSE(CoroutineUtils::InvokeNextFrame(h, count));
        // Zero frames would run the action inside the call on an active host, so this shows that
        // the host is tested first.
        EXPECT_FALSE(CoroutineUtils::InvokeAfterFrames(h, 0, count));
        EXPECT_FALSE(CoroutineUtils::InvokeDelayed(h, 0.0f, count));
    }
    // Making both hosts active again shows that the refused calls were dropped, not postponed.
    parent->SetActive(true);
    disabled->SetEnabled(true);
    Step(3);
    EXPECT_EQ(calls, 0);
    EXPECT_THROW(CoroutineUtils::InvokeNextFrame(nullptr, count), std::invalid_argument);
}

// Destroys the object rather than stopping the routine, then steps on to show that the pending
// action went with it.
TEST_F(CoroutineUtilsTest, DestroyingTheHostDuringADelayCancelsTheAction) {
    Host* h = MakeHost();
    int calls = 0;
    CoroutineUtils::InvokeDelayed(h, 0.5f, [&] { ++calls; });
    Step(3);
    engine::Object::Destroy(h->GetGameObject());
    Step(30);
    EXPECT_EQ(calls, 0);
}

TEST_F(CoroutineUtilsTest, StopCoroutineSafe) {
    Host* h = MakeHost();
    int calls = 0;
    engine::Coroutine c = CoroutineUtils::InvokeNextFrame(h, [&] { ++calls; });
    // Stopping an empty handle must pass without throwing.
    CoroutineUtils::StopCoroutineSafe(h, engine::Coroutine());
    CoroutineUtils::StopCoroutineSafe(h, c);
    Step(2);
    EXPECT_EQ(calls, 0);
    // Caught by hand rather than with EXPECT_THROW because the message must also start with the
    // argument's name.
    try {
        CoroutineUtils::StopCoroutineSafe(nullptr, c);
        FAIL() << "expected an argument error";
    } catch (const std::invalid_argument& e) {
        EXPECT_THAT(e.what(), ::testing::StartsWith("host"));
    }
}

// Never ends by itself; it keeps only a pointer, so the trace must outlive the routine.
engine::Routine Ticks(std::vector<std::string>* trace) {
    for (;;) {
        co_await engine::Wait::NextFrame();
        trace->push_back("tick@" + std::to_string(engine::Time::FrameCount()));
    }
}

TEST_F(CoroutineUtilsTest, StartCoroutineIfActiveReadsOnlyTheObjectsOwnFlag) {
    Host* h = MakeHost();
    EXPECT_TRUE(ComponentExtensions::StartCoroutineIfActive(h, Ticks(&trace)));
    // Disabling refuses new routines but leaves the one started above running.
    h->SetEnabled(false);
    EXPECT_FALSE(ComponentExtensions::StartCoroutineIfActive(h, Ticks(&trace)));

    engine::GameObject* parent = engine::GameObject::Create("parent");
    parent->SetActive(false);
    Host* child = MakeHost(parent);
    // Own flag set: passes the test, but the engine refuses a host that is inactive in the hierarchy.
    EXPECT_FALSE(ComponentExtensions::StartCoroutineIfActive(child, Ticks(&trace)));
    EXPECT_TRUE(Logs().Contains(engine::LogType::Warning, "inactive"));

    EXPECT_FALSE(ComponentExtensions::StartCoroutineIfActive(nullptr, Ticks(&trace)));
    EXPECT_TRUE(Logs().Contains(engine::LogType::Log, "component passed in is missing"));
    Step(2);
    // One tick per frame: only the first routine started, and it outlived the disabling of its
    // host.
    EXPECT_THAT(trace, ElementsAre("tick@1", "tick@2"));
}

TEST_F(CoroutineUtilsTest, InvokeSafeAndRepeatingSkipMissingActionsAndEndWithTheHost) {
    Host* h = MakeHost();
    h->SetEnabled(false);  // no active test, and disabling does not stop a running routine
    ComponentExtensions::InvokeSafe(h, Mark("once"), 0.1f);
    ComponentExtensions::InvokeSafe(h, nullptr, 0.0f);
    ComponentExtensions::InvokeRepeatingSafe(h, Mark("repeat"), 0.05f, 0.1f);
    // With no action and a rate of 0 the loop must still give up control each round, or the step
    // below would never return.
    ComponentExtensions::InvokeRepeatingSafe(h, nullptr, 0.0f, 0.0f);
    Step(6, 0.05f);
    // Steps of 0.05 s: the repeat first fires after one step, then every two, giving frames 1, 3
    // and 5; the single call needs two steps. The disabled host adds no frame marks.
    EXPECT_THAT(trace, ElementsAre("repeat@1", "once@2", "repeat@3", "repeat@5"));
    // Deactivation ends the repeating routine and reactivation does not bring it back, so the
    // trace keeps its four entries.
    h->GetGameObject()->SetActive(false);
    h->GetGameObject()->SetActive(true);
    Step(6, 0.05f);
    EXPECT_EQ(trace.size(), 4u);
    EXPECT_THROW(ComponentExtensions::InvokeSafe(nullptr, Mark("x"), 0.0f), std::invalid_argument);
}

}  // namespace
