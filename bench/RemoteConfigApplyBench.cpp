// Applying a 50 KB remote configuration document: parse, kit records, localisation table, game_config text.
#include "services_kit/remote_config/SkelvarRemoteConfig.h"

#include "engine/io/Log.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// The fixed head with its 400 order numbers takes about 1.7 KB and localization entries fill the
// rest, so a target below that still gives valid JSON, with an empty table.
std::string MakeDocument(std::size_t targetBytes) {
    std::string doc = R"({"version":"42","debug":false,"game_config":{"adConfig":{"skipAfterAppStart":30,)"
                      R"("adSlots":{"bannerEnabled":true}},"cpaEvents":[{"type":"level","value":5,"eventKey":"k"}],)"
                      R"("levelDesign":{"order":[)";
    for (int i = 0; i < 400; ++i) {
        if (i) doc += ',';
        doc += std::to_string(i);
    }
    doc += R"(]}},"localization":[)";
    // The size is tested before an entry goes in, so the last entry may carry the text past the
    // target, and the two closing characters come on top.
    for (int i = 0; doc.size() < targetBytes; ++i) {
        if (i) doc += ",";
        const std::string key = "text_" + std::to_string(i);
        doc += R"({"code":")" + key +
               R"(","en":"Hello {1}, welcome back","de":"Hallo {1}","fr":"Bonjour {1}",)"
               R"("ru":"Privet {1}","zh":"Ni hao {1}","hi":"Namaste {1}"})";
    }
    doc += "]}";
    return doc;
}

void BM_ApplyFiftyKilobyteConfig(benchmark::State& state) {
    engine::Log::SetStderrEnabled(false);
    const std::string doc = MakeDocument(50 * 1024);
    for (auto _ : state) Services::RemoteConfig::SkelvarRemoteConfig::ApplyText(doc, false);
    // Counts the text's real length, which ends slightly above 50 * 1024 = 51,200 bytes.
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(doc.size()));
    state.counters["doc_bytes"] = static_cast<double>(doc.size());
}
BENCHMARK(BM_ApplyFiftyKilobyteConfig)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
