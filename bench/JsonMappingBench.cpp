// Mapping a record of about 10 KB of JSON to text and back, as save files and remote configuration do.
#include <benchmark/benchmark.h>

#include "engine/content/JsonMapper.h"

namespace {

// Builds one deterministic record and times three paths over it: writing it to text, reading that
// text into a new record, and both chained. Progress holds a vector of Entry, so a single mapper
// call covers strings, numbers, a bool, an enum, a vector, a map and nested records. MakeRecord
// runs ahead of each timing loop, which keeps its cost out of the results.
enum class Kind { Hair = 0, Beard = 1, Tattoo = 2 };

struct Entry {
    std::string id;
    int stars = 0;
    float score = 0.0f;
    bool completed = false;
    Kind kind = Kind::Hair;
    engine::Vector3 position;
    std::vector<int> tools;
    ENGINE_FIELDS(Entry, id, stars, score, completed, kind, position, tools)
};

struct Progress {
    int version = 3;
    std::string player = "player-0001";
    std::vector<Entry> entries;
    std::map<std::string, int> counters;
    ENGINE_FIELDS(Progress, version, player, entries, counters)
};

Progress MakeRecord() {
    Progress record;
    // The whole record is serialised again before every append, so the loop stops at the first
    // size of 10,240 bytes or more, or at 200 entries. The last entry may push the text slightly
    // past the target.
    for (int i = 0; record.entries.size() < 200 && engine::ToJson(record).size() < 10 * 1024; ++i) {
        Entry e;
        e.id = std::string("level_") + std::to_string(i);
        // For i = 5 the entry gets 1 star, score 0.05, completed false, kind Tattoo and a last
        // tool of 702.
        e.stars = i % 4;
        e.score = 0.01f * static_cast<float>(i % 100);
        e.completed = i % 2 == 0;
        e.kind = static_cast<Kind>(i % 3);
        e.position = {static_cast<float>(i), 0.5f, -static_cast<float>(i) * 0.25f};
        e.tools = {300, 500, 700 + i % 3};
        record.entries.push_back(std::move(e));
        record.counters[std::string("c") + std::to_string(i)] = i;
    }
    return record;
}

void BM_JsonRecordToText(benchmark::State& state) {
    const Progress record = MakeRecord();
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::string text = engine::ToJson(record);
        bytes = text.size();
        benchmark::DoNotOptimize(text);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_JsonRecordToText);

void BM_JsonTextToRecord(benchmark::State& state) {
    const std::string text = engine::ToJson(MakeRecord());
    for (auto _ : state) {
        // A new record per pass keeps entries from piling up; its construction and destruction are
        // timed too.
        Progress record;
        auto result = engine::FromJson(text, record);
        benchmark::DoNotOptimize(result);
        benchmark::DoNotOptimize(record);
    }
    state.counters["bytes"] = static_cast<double>(text.size());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_JsonTextToRecord);

void BM_JsonRecordRoundTrip(benchmark::State& state) {
    const Progress original = MakeRecord();
    for (auto _ : state) {
        Progress copy;
        auto result = engine::FromJson(engine::ToJson(original), copy);
        benchmark::DoNotOptimize(result);
        benchmark::DoNotOptimize(copy);
    }
}
BENCHMARK(BM_JsonRecordRoundTrip);

}  // namespace

BENCHMARK_MAIN();
