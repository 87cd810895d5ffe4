/*
 * Checks the engine loop from outside: components and frame callbacks append names to shared lists
 * or raise counters, and the tests compare these with the exact order or count expected.
 * Fixture-based tests drive frames with a chosen dt and cover phase order, fixed physics steps,
 * changes to the callback list during a frame, services and clock reading. The teardown tests
 * build their own Engine in an inner scope, since a second live engine is refused, and look at the
 * list after its destructor has run. Both lists are globals, so they are cleared before use.
 */
#include "engine/core/Engine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/ManualClock.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/io/Log.h"
#include "testing/EngineFixture.h"

namespace engine {
namespace {

using ::testing::ElementsAre;

// Written by component hooks and frame callbacks alike, so one list shows how the two interleave.
std::vector<std::string> g_calls;

// Hook names start with "On" and phase names do not, which keeps the two kinds apart in the list.
class PhaseRecorder : public MonoBehaviour {
public:
    void OnStarted() override { g_calls.push_back("OnStarted"); }
    void OnPhysicsStep() override { g_calls.push_back("OnPhysicsStep"); }
    void OnFrame() override { g_calls.push_back("OnFrame"); }
    void OnLateFrame() override { g_calls.push_back("OnLateFrame"); }
    void OnBeforeRender() override { g_calls.push_back("OnBeforeRender"); }
    void OnImmediateGui() override { g_calls.push_back("OnImmediateGui"); }
};

class EngineTest : public test::EngineFixture {
protected:
    // Runs before each test body, so names left by an earlier test in the same process cannot leak
    // in.
    EngineTest() { g_calls.clear(); }
};

TEST_F(EngineTest, OneFrameRunsHooksAndCallbacksInOrder) {
    const std::pair<FramePhase, const char*> phases[] = {
            {FramePhase::FrameStart, "FrameStart"},
            {FramePhase::BeforePhysicsStep, "BeforePhysicsStep"},
            {FramePhase::PhysicsStep, "PhysicsStep"},
            {FramePhase::AfterPhysicsStep, "AfterPhysicsStep"},
            {FramePhase::AfterUpdate, "AfterUpdate"},
            {FramePhase::Tweens, "Tweens"},
            {FramePhase::AfterLateUpdate, "AfterLateUpdate"},
            {FramePhase::Render, "Render"},
            {FramePhase::BeforeImmediateGui, "BeforeImmediateGui"},
            {FramePhase::AfterImmediateGui, "AfterImmediateGui"},
            {FramePhase::EndOfFrame, "EndOfFrame"},
    };
    // Registered backwards so only the phase, not the registration order, decides.
    for (auto it = std::rbegin(phases); it != std::rend(phases); ++it) {
        // The lambda copies this pointer; the string literal behind it lives for the whole
        // program, so the array entry need not.
        const char* name = it->second;
        GetEngine().AddFrameCallback(it->first, [name] { g_calls.push_back(name); });
    }
    // OnStarted waits for the next frame, so it is recorded inside the step below and not here.
    GameObject::Create()->AddComponent<PhaseRecorder>();
    // One frame worth exactly one fixed step of 0.02 s, so each physics name appears once; a
    // longer dt would repeat them.
    Step(1, 0.02f);
    // Where a hook and a phase share a stage, the hook comes first: OnPhysicsStep before
    // PhysicsStep, OnLateFrame before AfterLateUpdate. OnImmediateGui sits between its own two
    // phases.
    EXPECT_THAT(g_calls, ElementsAre("FrameStart", "OnStarted", "BeforePhysicsStep", "OnPhysicsStep", "PhysicsStep",
                                     "AfterPhysicsStep", "OnFrame", "AfterUpdate", "Tweens", "OnLateFrame",
                                     "AfterLateUpdate", "OnBeforeRender", "Render", "BeforeImmediateGui",
                                     "OnImmediateGui", "AfterImmediateGui", "EndOfFrame"));
}

struct StepCase {
    float dt;
    int frames;
    float timeScale;
    int expectedSteps;
};

class FixedStepTest : public test::EngineFixture, public ::testing::WithParamInterface<StepCase> {};

// Leftover time must carry over between frames. With dt 1/30 and 3 frames, the frames run 1, 2 and
// 2 steps: 0.0333 leaves 0.0133, then 0.0467 leaves 0.0067, then 0.04 is used up, 5 in total.
// Dropping the remainder would give only 3.
TEST_P(FixedStepTest, PhysicsStepsAccumulateFromScaledTime) {
    const StepCase c = GetParam();
    int steps = 0;
    GetEngine().AddFrameCallback(FramePhase::PhysicsStep, [&] {
        ++steps;
        // Inside a physics step DeltaTime reads the fixed step, whatever dt the frame has.
        EXPECT_FLOAT_EQ(Time::DeltaTime(), Time::FixedDeltaTime());
    });
    Time::SetTimeScale(c.timeScale);
    Step(c.frames, c.dt);
    EXPECT_EQ(steps, c.expectedSteps);
}

// Expected counts are floor(frames * min(dt, 1/3) * scale / 0.02), capped at 16 per frame.
INSTANTIATE_TEST_SUITE_P(Cases, FixedStepTest,
                         ::testing::Values(StepCase{1.0f / 30.0f, 3, 1.0f, 5}, StepCase{1.0f / 30.0f, 30, 1.0f, 50},
                                           StepCase{0.02f, 10, 1.0f, 10}, StepCase{0.05f, 4, 1.0f, 10},
                                           StepCase{0.01f, 7, 1.0f, 3}, StepCase{1.0f / 30.0f, 30, 0.5f, 25},
                                           StepCase{0.1f, 10, 0.001f, 0}, StepCase{2.0f, 1, 1.0f, 16}));

TEST_F(EngineTest, MaxStepsPerFrameDropsTheBacklog) {
    int steps = 0;
    GetEngine().AddFrameCallback(FramePhase::PhysicsStep, [&] { ++steps; });
    // 0.2 s is worth 10 steps, but the limit lets 3 run and the other 7 are discarded.
    GetEngine().SetMaxPhysicsStepsPerFrame(3);
    Step(1, 0.2f);
    EXPECT_EQ(steps, 3);
    Step(1, 0.02f);  // the dropped time does not come back
    // One new step gives 3 + 1 = 4; a kept backlog would have filled the limit again and given 6.
    EXPECT_EQ(steps, 4);
}

TEST_F(EngineTest, CallbacksMayRemoveThemselvesOrOthersAndThrow) {
    // Both ids are declared up front because the first callback captures them by reference and
    // reads them when it runs, after both have been assigned.
    FrameCallbackId second = 0;
    FrameCallbackId first = 0;
    first = GetEngine().AddFrameCallback(FramePhase::AfterUpdate, [&] {
        g_calls.push_back("first");
        GetEngine().RemoveFrameCallback(first);
        // "second" is still waiting in this same phase, so the removal has to take effect within
        // the current frame.
        GetEngine().RemoveFrameCallback(second);
        // A callback added to the phase that is running first runs in the next frame.
        GetEngine().AddFrameCallback(FramePhase::AfterUpdate, [] { g_calls.push_back("added"); });
    });
    second = GetEngine().AddFrameCallback(FramePhase::AfterUpdate, [] { g_calls.push_back("second"); });
    // Throws in both frames; the error is logged and the loop goes on, hence the two logged
    // exceptions at the end.
    GetEngine().AddFrameCallback(FramePhase::AfterUpdate, [] { throw std::runtime_error("callback failed"); });
    // Order -1 puts this ahead of the callbacks registered before it with the default order.
    GetEngine().AddFrameCallback(
            FramePhase::AfterUpdate, [] { g_calls.push_back("early"); }, -1);
    Step();
    EXPECT_THAT(g_calls, ElementsAre("early", "first"));
    g_calls.clear();
    Step();
    // "first" removed itself, so it neither runs again nor adds a second "added".
    EXPECT_THAT(g_calls, ElementsAre("early", "added"));
    EXPECT_EQ(Logs().Count(LogType::Exception), 2u);
}

TEST_F(EngineTest, ServicesAreMadeOnceAndOutliveObjects) {
    struct Counter {
        int value = 0;
    };
    Counter& counter = GetEngine().Service<Counter>();
    counter.value = 7;
    // The value 7 survives because the second request returns the same object. FindService only
    // looks, so a type that was not requested gives nullptr.
    EXPECT_EQ(GetEngine().Service<Counter>().value, 7);
    EXPECT_EQ(GetEngine().FindService<Counter>(), &counter);
    EXPECT_EQ(GetEngine().FindService<std::string>(), nullptr);
}

TEST_F(EngineTest, SecondEngineIsRefused) {
    // The fixture already holds the live engine; the failed construction must leave Current
    // pointing at it.
    EXPECT_THROW(Engine(std::make_unique<ManualClock>()), std::runtime_error);
    EXPECT_EQ(Engine::Current(), &GetEngine());
}

TEST_F(EngineTest, StepWithoutArgumentReadsTheClock) {
    // The frame's dt is the clock time passed since the last reading, so the manual clock has to
    // move before Step.
    GetClock().Advance(0.25);
    GetEngine().Step();
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 0.25f);
    EXPECT_FLOAT_EQ(Time::RealtimeSinceStartup(), 0.25f);
}

// Teardown order, recorded by objects that outlive the fixture-free engine.
std::vector<std::string> g_teardown;
// Both hooks read the game object's name, so the object must still be reachable when OnDestroyed
// runs.
struct TeardownRecorder : MonoBehaviour {
    void OnDisabled() override { g_teardown.push_back(GetGameObject()->Name() + ":Disabled"); }
    void OnDestroyed() override { g_teardown.push_back(GetGameObject()->Name() + ":Destroyed"); }
};
struct ServiceA {
    ~ServiceA() { g_teardown.push_back("ServiceA"); }
};
struct ServiceB {
    // Requesting a service from within another's constructor makes ServiceA complete before
    // ServiceB, so reverse destruction lets ServiceB go while ServiceA still exists.
    ServiceB() { Engine::Current()->Service<ServiceA>(); }
    ~ServiceB() { g_teardown.push_back("ServiceB"); }
};

TEST(EngineTeardownTest, DestroysObjectsThenServicesInReverseOrder) {
    // Declared outside the inner scope so that it outlives the engine and is there during
    // teardown.
    CapturingLogSink log;
    g_teardown.clear();
    {
        Engine engine(std::make_unique<ManualClock>());
        GameObject* kept = GameObject::Create("kept");
        kept->AddComponent<TeardownRecorder>();
        Object::DontDestroyOnLoad(kept);
        GameObject* root = GameObject::Create("root");
        root->AddComponent<TeardownRecorder>();
        GameObject::Create("child", root->GetTransform())->AddComponent<TeardownRecorder>();
        engine.Service<ServiceB>();  // creates ServiceA first
        engine.Step(0.1f);
    }
    // A whole tree is disabled before any of it is destroyed, parents before children. "kept" was
    // created first but goes after the scene's objects because of DontDestroyOnLoad, and services
    // go last.
    EXPECT_THAT(g_teardown, ElementsAre("root:Disabled", "child:Disabled", "root:Destroyed", "child:Destroyed",
                                        "kept:Disabled", "kept:Destroyed", "ServiceB", "ServiceA"));
    EXPECT_EQ(Engine::Current(), nullptr);
    EXPECT_EQ(Time::FrameCount(), 0);
}

TEST(EngineTeardownTest, QuitRequestedBeforeTeardownStillReachesComponents) {
    CapturingLogSink log;
    g_teardown.clear();
    {
        Engine engine(std::make_unique<ManualClock>());
        struct Q : MonoBehaviour {
            void OnApplicationQuit() override { g_teardown.push_back("quit"); }
            void OnDestroyed() override { g_teardown.push_back("destroyed"); }
        };
        GameObject::Create()->AddComponent<Q>();
        // No frame follows the request, so the engine's destructor has to deliver
        // OnApplicationQuit, and do so before OnDestroyed.
        engine.Quit();
    }
    EXPECT_THAT(g_teardown, ElementsAre("quit", "destroyed"));
}

}  // namespace
}  // namespace engine
