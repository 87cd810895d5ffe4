// The kit's analytics pipeline: N events tracked, then drained in one frame through their handlers to the
// Firebase stand-in. Reports time and heap allocations per event (after a warm-up round).
#include "services_kit/analytics/AdEvents.h"
#include "services_kit/analytics/AnalyticsService.h"
#include "services_kit/analytics/FirebaseEventBuilder.h"
#include "services_kit/core/Navrok.h"
#include "services_kit/core/NavrokMainThreadDispatcher.h"
#include "services_kit/core/NavrokPlatform.h"
#include "services_kit/core/standins/StandinFirebase.h"
#include "services_kit/logger/LoggerService.h"

#include "engine/core/Engine.h"
#include "engine/core/ManualClock.h"
#include "engine/io/Log.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

// Counting allocations replaces the global allocator; GCC's pairing check cannot see through that.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {
std::atomic<long long> gAllocations{0};
}  // namespace

void* operator new(std::size_t size) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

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
        const long long before = gAllocations.load();
        round();
        allocations += gAllocations.load() - before;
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
