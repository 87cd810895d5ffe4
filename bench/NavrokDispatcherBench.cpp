// The kit's main-thread dispatcher: 100,000 actions queued from 8 threads, drained on the main thread.
#include "services_kit/core/Navrok.h"
#include "services_kit/base/NavrokMainThreadDispatcher.h"

#include "engine/core/Engine.h"
#include "engine/core/ManualClock.h"
#include "engine/io/Log.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

// Each iteration starts the producers behind a gate, opens it, and drains on this thread until
// every queued action has run. It then joins the producers and checks that each one's numbers
// arrived in ascending order.
constexpr int kProducers = 8;
constexpr int kActions = 100000;
// Must divide evenly (100,000 / 8 = 12,500): with a remainder, ran would never reach kActions and
// the drain loop would not end.
constexpr int kPerProducer = kActions / kProducers;

void BM_DispatcherEightProducers(benchmark::State& state) {
    engine::Log::SetStderrEnabled(false);
    engine::Engine engine(std::make_unique<engine::ManualClock>());
    auto& dispatcher = dynamic_cast<Services::NavrokMainThreadDispatcher&>(Services::Navrok::Threading());
    for (auto _ : state) {
        std::vector<std::vector<int>> seen(kProducers);
        for (auto& s : seen) s.reserve(kPerProducer);
        // A plain int is enough, since only actions run by Drain on this thread change it.
        int ran = 0;
        std::atomic<bool> go{false};
        std::vector<std::thread> producers;
        for (int p = 0; p < kProducers; ++p)
            producers.emplace_back([&, p] {
                while (!go.load()) std::this_thread::yield();
                for (int i = 0; i < kPerProducer; ++i)
                    dispatcher.ExecuteOnMainThread([&seen, &ran, p, i] {
                        seen[p].push_back(i);
                        ++ran;
                    });
            });
        go = true;
        while (ran < kActions) dispatcher.Drain();  // the main thread drains while the producers fill
        // All actions have run by now, but a producer may still be leaving its last call;
        // destroying an unjoined thread would terminate the program.
        for (auto& t : producers) t.join();
        for (const auto& s : seen)
            for (int i = 0; i < kPerProducer; ++i)
                if (s[i] != i) {
                    state.SkipWithError("actions of one producer ran out of order");
                    return;
                }
    }
    state.SetItemsProcessed(state.iterations() * kActions);
    Services::Navrok::ResetForTests();
}
// Wall time is used because the work is spread over several threads.
BENCHMARK(BM_DispatcherEightProducers)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
