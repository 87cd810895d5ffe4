// The head-position heat map after a simulated hour of play: 3,600 one-second samples of a head wandering a
// 4 m x 4 m salon at standing and sitting heights. Reports the stored JSON's size and the time of one sample
// (count plus the rewrite of the stored table).
#include "core/analytics/PlayerTransformAnalytics.h"
#include "core/analytics/PlayerTransformData.h"

#include "engine/io/PlayerPrefs.h"
#include "testing/TempDir.h"

#include <benchmark/benchmark.h>

#include <random>

namespace {

using namespace Lumbrix::Analytics;

void BM_HeatMapHourOfSamples(benchmark::State& state) {
    engine::test::TempDir dir("heatmap-bench");
    engine::PlayerPrefs::SetStore(std::make_shared<engine::PlayerPrefsStore>(dir / "prefs.json"));
    size_t jsonBytes = 0, cells = 0;
    for (auto _ : state) {
        PlayerTransformData data;
        std::mt19937 random(42);
        std::uniform_real_distribution<float> step(-0.15f, 0.15f);
        engine::Vector3 head{0, 1.7f, 0};
        for (int second = 0; second < 3600; ++second) {
            head.x = std::clamp(head.x + step(random), -2.0f, 2.0f);
            head.z = std::clamp(head.z + step(random), -2.0f, 2.0f);
            head.y = (second / 600) % 2 ? 1.25f + step(random) * 0.2f : 1.7f + step(random) * 0.3f;
            int x, y, z;
            PlayerTransformAnalytics::CalculateOctant(head, x, y, z);
            data.AddData(x, y, z, second < 1800 ? "Scene_Main" : "Scene_Tattoo");
        }
        jsonBytes = data.ToJson().size();
        cells = 0;
        for (const auto& e : data.Entries) cells += e.octants.size();
    }
    state.SetItemsProcessed(state.iterations() * 3600);
    state.counters["json_bytes"] = static_cast<double>(jsonBytes);
    state.counters["cells"] = static_cast<double>(cells);
    engine::PlayerPrefs::Reset();
}
BENCHMARK(BM_HeatMapHourOfSamples)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
