/*
 * Times the counting of even numbers on the job system, from scheduling to a logged result.
 * OnStarted starts Run, which makes the input, awaits the parallel benchmark and then releases the
 * input. The benchmarks own only their result arrays; the caller keeps the data alive until they
 * finish.
 */
#include "dev_tools/debug/TestJob.h"

#include <chrono>
#include <string>

#include "engine/io/Log.h"
#include "engine/jobs/JobSystem.h"
#include "engine/math/Random.h"
#include "engine/routine/Wait.h"

namespace DevTools {
namespace {

using SteadyClock = std::chrono::steady_clock;

long long ElapsedMilliseconds(SteadyClock::time_point since) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(SteadyClock::now() - since).count();
}

void LogResult(long long ms, int count) {
    engine::Log::Info("Job took " + std::to_string(ms) + " ms, result: " + std::to_string(count));
}

}  // namespace

void TestJob::EvenJob::Execute() const {
    for (const int value : data.AsSpan())
        if ((value & 1) == 0) ++result[0];
}

// Each index writes its own flag, so parallel calls share no counter and need no lock.
void TestJob::EvenJobParralel::Execute(std::size_t index) const { result[index] = (data[index] & 1) == 0; }

std::vector<int> TestJob::GenerateRandomArray(int count) {
    // A negative count gives an empty vector; cast directly to size_t it would become a huge size.
    std::vector<int> values(static_cast<std::size_t>(count > 0 ? count : 0));
    for (int& value : values) value = engine::Random::Range(0, 100);
    return values;
}

void TestJob::OnStarted() { StartCoroutine(Run()); }

engine::Routine TestJob::Run() {
    const std::vector<int> values = GenerateRandomArray(kCount);
    engine::NativeArray<int> data(std::span<const int>(values), engine::Allocator::Persistent);
    co_await IParralelJob(data);
    // The awaited benchmark has completed its job by now, so nothing still reads the data.
    data.Dispose();
    // The editor would pause here for a look at the log; a running game goes on.
    _finished = true;
}

engine::Routine TestJob::SimpleJob(engine::NativeArray<int> data) {
    const auto started = SteadyClock::now();
    EvenJob job{data, engine::NativeArray<int>(1, engine::Allocator::TempJob)};
    engine::JobHandle handle = engine::JobSystem::Schedule([job] { job.Execute(); });
    // The logged time includes this wait for the next frame, not just the work of the job.
    co_await engine::Wait::NextFrame();
    // Complete must come before the read of the counter and its Dispose, since the job may still
    // be running.
    handle.Complete();
    const int count = job.result[0];
    LogResult(ElapsedMilliseconds(started), count);
    job.result.Dispose();
    _lastResult = count;
}

engine::Routine TestJob::IParralelJob(engine::NativeArray<int> data) {
    const auto started = SteadyClock::now();
    EvenJobParralel job{data, engine::NativeArray<bool>(data.Length(), engine::Allocator::TempJob)};
    engine::JobHandle handle = engine::JobSystem::ScheduleParallelFor(
            data.Length(), [job](std::size_t index) { job.Execute(index); }, kInnerBatch);
    co_await engine::Wait::NextFrame();
    handle.Complete();
    int count = 0;
    // The flags are added up here, after the job: flags true, false, true give 2.
    for (const bool even : job.result.AsSpan()) count += even ? 1 : 0;
    LogResult(ElapsedMilliseconds(started), count);
    job.result.Dispose();
    _lastResult = count;
}

}  // namespace DevTools
