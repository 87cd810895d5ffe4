#include "engine/jobs/JobSystem.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <numeric>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/io/Log.h"
#include "engine/jobs/NativeArray.h"

namespace engine {
namespace {

TEST(JobSystemTest, ParallelForSumEqualsSerial) {
    for (std::size_t length : {0u, 1u, 127u, 128u, 129u, 100000u}) {
        SCOPED_TRACE(length);
        NativeArray<std::int64_t> values(length, Allocator::TempJob, NativeArrayOptions::UninitializedMemory);
        for (std::size_t i = 0; i < length; ++i) values[i] = static_cast<std::int64_t>(i * 3 + 1);
        std::atomic<std::int64_t> sum{0};
        NativeArray<std::int64_t> doubled(length, Allocator::TempJob);
        JobHandle handle = JobSystem::ScheduleParallelFor(length, [=, &sum](std::size_t i) {
            sum += values[i];
            doubled[i] = values[i] * 2;
        });
        handle.Complete();
        std::int64_t serial = 0;
        for (std::size_t i = 0; i < length; ++i) serial += values[i];
        EXPECT_EQ(sum.load(), serial);
        for (std::size_t i = 0; i < length; ++i) ASSERT_EQ(doubled[i], values[i] * 2);
        values.Dispose();
        doubled.Dispose();
    }
}

TEST(JobSystemTest, BatchesHaveExactEdges) {
    std::mutex mutex;
    std::set<std::pair<std::size_t, std::size_t>> batches;
    JobSystem::ScheduleParallelForBatch(300, [&](std::size_t start, std::size_t count) {
        std::lock_guard lock(mutex);
        batches.emplace(start, count);
    }).Complete();
    EXPECT_EQ(batches, (std::set<std::pair<std::size_t, std::size_t>>{{0, 128}, {128, 128}, {256, 44}}));
}

TEST(JobSystemTest, CompleteIsIdempotentAndDefaultHandleIsComplete) {
    JobHandle none;
    EXPECT_TRUE(none.IsCompleted());
    none.Complete();
    std::atomic<int> runs{0};
    JobHandle handle = JobSystem::Schedule([&] { ++runs; });
    handle.Complete();
    EXPECT_TRUE(handle.IsCompleted());
    handle.Complete();
    JobHandle copy = handle;
    copy.Complete();
    EXPECT_EQ(runs.load(), 1);
}

TEST(JobSystemTest, DependentJobStartsAfterItsDependencies) {
    if (JobSystem::WorkerCount() < 2) GTEST_SKIP() << "needs two workers: one is held at a gate";
    std::atomic<int> stage{0};
    std::atomic<bool> gate{false};
    JobHandle a = JobSystem::Schedule([&] {
        while (!gate.load()) {}
        stage += 1;
    });
    JobHandle b = JobSystem::Schedule([&] { stage += 10; });
    std::atomic<int> seenByDependent{-1};
    JobHandle after =
            JobSystem::Schedule([&] { seenByDependent = stage.load(); }, JobHandle::CombineDependencies(a, b));
    b.Complete();
    EXPECT_FALSE(after.IsCompleted());  // a is still held at the gate
    gate = true;
    after.Complete();
    EXPECT_TRUE(a.IsCompleted());
    EXPECT_EQ(seenByDependent.load(), 11);
    EXPECT_TRUE(JobHandle::CombineDependencies(std::span<const JobHandle>{}).IsCompleted());
}

TEST(JobSystemTest, CompleteRunsAJobNoWorkerHasStartedOnTheCallingThread) {
    // Every worker held at a gate: the job can only finish by running here, and must not wait for the gate.
    const int workers = JobSystem::WorkerCount();
    std::atomic<int> held{0};
    std::atomic<bool> gate{false};
    std::vector<JobHandle> holders;
    for (int i = 0; i < workers; ++i)
        holders.push_back(JobSystem::Schedule([&] {
            ++held;
            while (!gate.load()) std::this_thread::yield();
        }));
    for (int spins = 0; held.load() < workers - 1 && spins < 100000000; ++spins) std::this_thread::yield();
    std::thread::id ranOn;
    JobHandle job = JobSystem::Schedule([&] { ranOn = std::this_thread::get_id(); });
    job.Complete();
    EXPECT_TRUE(job.IsCompleted());
    if (held.load() >= workers - 1) {
        EXPECT_EQ(ranOn, std::this_thread::get_id());
    }
    gate = true;
    JobSystem::CompleteAll();
    for (JobHandle& h : holders) EXPECT_TRUE(h.IsCompleted());
}

TEST(JobSystemTest, ThrowingJobIsLoggedAndStillCompletes) {
    Log::SetStderrEnabled(false);
    CapturingLogSink log;
    JobHandle failing = JobSystem::Schedule([] { throw std::runtime_error("job fault"); });
    std::atomic<bool> ran{false};
    JobSystem::Schedule([&] { ran = true; }, failing).Complete();
    Log::SetStderrEnabled(true);
    EXPECT_TRUE(ran.load());
    EXPECT_TRUE(log.Contains(LogType::Exception, "job fault"));
}

TEST(JobSystemTest, CompleteAllWaitsForEveryJob) {
    std::atomic<int> done{0};
    for (int i = 0; i < 50; ++i) JobSystem::Schedule([&] { ++done; });
    JobSystem::CompleteAll();
    EXPECT_EQ(done.load(), 50);
    EXPECT_GE(JobSystem::WorkerCount(), 1);
}

}  // namespace
}  // namespace engine
