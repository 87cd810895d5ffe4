// The kit's analytics pipeline: N events tracked, then drained in one frame through their handlers to the
// Firebase stand-in. Reports time and heap allocations per event (after a warm-up round).
#include "services_kit/analytics/AdEvents.h"
#include "services_kit/analytics/AnalyticsService.h"
#include "services_kit/analytics/FirebaseEventBuilder.h"
#include "services_kit/core/Navrok.h"
#include "services_kit/base/NavrokMainThreadDispatcher.h"
#include "services_kit/base/NavrokPlatform.h"
#include "services_kit/base/standins/StandinFirebase.h"
#include "services_kit/logger/LoggerService.h"

#include "engine/core/Engine.h"
#include "engine/core/ManualClock.h"
#include "engine/io/Log.h"

#include <benchmark/benchmark.h>

#include "bench/CountingAllocator.h"

namespace {

using namespace Services;
using namespace Services::Analytics;

void BM_AnalyticsDrainInOneFrame(benchmark::State& state) {
    engine::Log::SetStderrEnabled(false);
    engine::Engine engine(std::make_unique<engine::ManualClock>());
    auto journal = std::make_shared<Standins::StandinJournal>();
    NavrokPlatform::SetFirebase(std::make_shared<Standins::StandinFirebase>(journal, nullptr));
    FirebaseEventBuilder::SetFirebaseReady(true);
    auto& dispatcher = dynamic_cast<NavrokMainThreadDispatcher&>(Navrok::Threading());
    AnalyticsService::Environment env;
    env.Logger = std::make_shared<Logging::LoggerService>();
    env.Threading = Navrok::ThreadingHandle();
    auto service = std::make_shared<AnalyticsService>(std::vector<CpaEvent>{}, "7.1", "7.0", "b", nullptr, env);
    service->Start();
    const int count = static_cast<int>(state.range(0));
    auto round = [&] {
        for (int i = 0; i < count; ++i) {
            // Events whose handlers report to Firebase only: the publisher client's level calls save its settings
            // file each time, which would measure the disk instead of the pipeline.
            if (i % 2)
                service->TrackEvent(std::make_shared<Events::AdRequestEvent>(AdType::Interstitial));
            else
                service->TrackEvent(std::make_shared<Events::AdPotentialEvent>(AdType::Interstitial, "interstitial.end",
                                                                               LevelContext("main", 2, "main_2")));
        }
        dispatcher.Drain();
    };
    round();  // warm-up: the first events flush the start-up ones and grow the containers
    long long allocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        journal->Clear();
        state.ResumeTiming();
        allocations += bench::CountAllocations(round);
    }
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["allocs_per_event"] =
            static_cast<double>(allocations) / static_cast<double>(state.iterations() * count);
    service.reset();
    NavrokPlatform::Reset();
    FirebaseEventBuilder::ResetForTests();
    Navrok::ResetForTests();
}
BENCHMARK(BM_AnalyticsDrainInOneFrame)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
