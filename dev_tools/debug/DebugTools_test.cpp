/*
 * Checks the debug helpers inside a simulated engine: frames are stepped with chosen lengths, and
 * the results are read from texts, logs, object states and the list of active debug lines. The
 * random generator and the debug lines are shared by the whole process, so the tests that use them
 * seed or clear them first.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "dev_tools/debug/DebugCumulativeBenchmarks.h"
#include "dev_tools/debug/DebugToggleSceneObjectActive.h"
#include "dev_tools/debug/DebugUtils.h"
#include "dev_tools/debug/FpsMeter.h"
#include "dev_tools/debug/SelfRemovingDebugComponents.h"
#include "dev_tools/debug/TestJob.h"
#include "engine/core/GameObject.h"
#include "engine/math/Random.h"
#include "engine/render/DebugLines.h"
#include "testing/EngineFixture.h"

namespace DevTools {
namespace {

class DebugToolsTest : public engine::test::EngineFixture {};

TEST_F(DebugToolsTest, FpsMeterStartsHighAndSettlesOnTheFrameRate) {
    auto* object = engine::GameObject::Create("Fps");
    auto* text = object->AddComponent<engine::Text>();
    auto* meter = object->AddComponent<FpsMeter>();
    // The displayed 500 corresponds to a smoothed frame time of 0.002 seconds, a tenth of the 0.02
    // passed in.
    Step(1, 0.02f);
    EXPECT_EQ(text->GetText(), "500");  // a tenth of the frame time: ten times the true rate
    // Enough frames for the smoothed time to settle at 0.02 seconds, and 1 / 0.02 gives 50.
    Step(200, 0.02f);
    EXPECT_EQ(text->GetText(), "50");
    EXPECT_NEAR(meter->fpsDeltaTime, 0.02f, 1e-5f);
}

TEST_F(DebugToolsTest, CumulativeBenchmarkAddsUpWholeMilliseconds) {
    // The injected clock moves only when the test adds to it, so the results do not depend on real
    // time.
    double now = 0;
    DebugCumulativeBenchmarks bench("Paint", [&] { return now; });
    // The fractions are dropped for each measure: 5 + 9 + 7 = 21, and 21 / 3 gives the average of
    // exactly 7.
    for (double ms : {5.4, 9.0, 7.9}) {
        bench.Start();
        EXPECT_TRUE(bench.IsInProgress());
        now += ms;
        bench.Stop();
    }
    bench.Stop();  // not running: no measure
    EXPECT_EQ(bench.TotalMeasures(), 3);
    EXPECT_EQ(bench.AverageMilliseconds(), 7.0f);
    EXPECT_EQ(bench.MinMilliseconds(), 5.0f);
    EXPECT_EQ(bench.MaxMilliseconds(), 9.0f);
    bench.PrintStats();
    EXPECT_TRUE(Logs().Contains("<color=green>Paint</color>. Avg: 7ms. Min: 5ms. Max: 9ms. Measures: 3"));
    bench.Reset();
    EXPECT_EQ(bench.TotalMeasures(), 0);
    // With no measures left the minimum is back at the largest float.
    EXPECT_GT(bench.MinMilliseconds(), 1e30f);
}

TEST_F(DebugToolsTest, TogglesFlipTheirTargetOrTheirOwnObject) {
    auto* own = engine::GameObject::Create("Own");
    auto* toggle = own->AddComponent<DebugToggleSceneObjectActive>();
    auto* other = engine::GameObject::Create("Other");
    auto* remote = engine::GameObject::Create("Remote")->AddComponent<DebugToggleSceneObjectActive>();
    // Set before the first frame, because a toggle that starts without a target takes its own
    // object.
    remote->targetObj = other;
    Step();
    toggle->Toggle();
    EXPECT_FALSE(own->ActiveSelf());
    remote->Toggle();
    EXPECT_FALSE(other->ActiveSelf());
    auto* plain = engine::GameObject::Create("Plain");
    // Works before any frame has run, as this toggle needs nothing from a start step.
    plain->AddComponent<DebugToggleObjectActive>()->Toggle();
    EXPECT_FALSE(plain->ActiveSelf());
}

TEST_F(DebugToolsTest, DebugReadoutsRemoveTheirObjects) {
    // The references turn false when their objects are destroyed, so they can be tested after the
    // removal.
    engine::Ref<engine::GameObject> results = engine::GameObject::Create("Results");
    results->AddComponent<DebugResults>();
    engine::Ref<engine::GameObject> name = engine::GameObject::Create("Name");
    name->AddComponent<DebugScenarioName>();
    engine::Ref<engine::GameObject> canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<DebugGameCanvas>();
    Step(2);
    EXPECT_FALSE(results);
    EXPECT_FALSE(name);
    EXPECT_FALSE(canvas);
}

TEST_F(DebugToolsTest, DebugLinesDrawPlanesRectsAndBoxesForTheirDuration) {
    // Lines left by an earlier test would upset the counts below.
    engine::DebugLines::Clear();
    DebugUtils::DrawPlane(engine::Vector3(0, 0, 0), engine::Vector3::Forward(), 1.0f, 1.0f);
    auto lines = engine::DebugLines::Active();
    // Six lines outline the plane, and the last one is its normal, in red.
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines.back().color, engine::Color(1, 0, 0, 1));
    EXPECT_EQ(lines.back().end, engine::Vector3::Forward());
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(lines[i].start.Magnitude(), 1.0f, 1e-5f);  // corners at distance size
    engine::Bounds box;
    box.extents = {1, 1, 1};
    DebugUtils::DrawBounds(box, engine::Color::White(), 0.5f);
    DebugUtils::DrawRect({0, 1, 0}, {1, 1, 0}, {1, 0, 0}, {0, 0, 0}, 2.0f);
    // The box adds its twelve edges and the rectangle its four sides.
    EXPECT_EQ(engine::DebugLines::Active().size(), 7u + 12u + 4u);
    // Three frames make 0.75 seconds: past the box's 0.5, but short of the plane's 1 and the
    // rectangle's 2.
    Step(3, 0.25f);
    EXPECT_EQ(engine::DebugLines::Active().size(), 7u + 4u);
    engine::DebugLines::Clear();
}

TEST_F(DebugToolsTest, JobBenchmarksCountTheSameEvensEitherWay) {
    // A fixed seed gives the same array on each run, so the tolerance below cannot fail by chance
    // now and then.
    engine::Random::InitState(7);
    const std::vector<int> values = TestJob::GenerateRandomArray(TestJob::kCount);
    int expected = 0;
    for (int v : values) {
        ASSERT_TRUE(v >= 0 && v < 100);
        expected += v % 2 == 0;
    }
    // About half of the values should be even. Chance alone moves such a count by some 50, so 300
    // leaves a wide margin.
    EXPECT_NEAR(expected, 5000, 300);

    auto* job = engine::GameObject::Create("Jobs")->AddComponent<TestJob>();
    // The coroutines read this array over several frames, so it needs an allocation that lasts
    // until the test disposes of it.
    engine::NativeArray<int> data(std::span<const int>(values), engine::Allocator::Persistent);
    job->StartCoroutine(job->SimpleJob(data));
    job->StartCoroutine(job->IParralelJob(data));
    Step(2);
    EXPECT_TRUE(data.IsCreated());  // the benchmarks leave the caller's data alone
    data.Dispose();
    std::size_t matching = 0;
    for (const auto& entry : Logs().Entries())
        matching += entry.message.starts_with("Job took ") &&
                    entry.message.ends_with(" ms, result: " + std::to_string(expected));
    EXPECT_EQ(matching, 2u);  // the single and the parallel form agree (the start-up run uses its own data)
    Step(3);                  // the start-up run finished and released its own data
    EXPECT_TRUE(job->Finished());
}

}  // namespace
}  // namespace DevTools
