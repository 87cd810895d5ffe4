#include "engine/jobs/JobSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <numeric>
#include <set>
#include <string>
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

// Holds every worker thread at a gate until released, so what runs meanwhile can only run on the calling thread.
// (The worker count includes the slot kept for the calling thread.)
class HeldWorkers {
public:
    HeldWorkers() {
        const int workers = JobSystem::WorkerCount() - 1;
        for (int i = 0; i < workers; ++i)
            _holders.push_back(JobSystem::Schedule([this] {
                ++_held;
                while (!_gate.load()) std::this_thread::yield();
            }));
        for (int spins = 0; _held.load() < workers && spins < 10000000; ++spins) std::this_thread::yield();
        allHeld = workers > 0 && _held.load() == workers;
    }
    ~HeldWorkers() { Release(); }
    void Release() {
        _gate = true;
        for (JobHandle& h : _holders) h.Complete();
    }
    bool allHeld = false;

private:
    std::atomic<int> _held{0};
    std::atomic<bool> _gate{false};
    std::vector<JobHandle> _holders;
};

// With no worker free, waiting for a job that waits on others (a dependency, or a combined handle) runs what it waits
// for here, dependencies first, instead of sleeping until a worker comes back.
TEST(JobSystemTest, CompleteRunsWhatAJobWaitsForOnTheCallingThread) {
    for (const bool combined : {false, true}) {
        SCOPED_TRACE(combined ? "combined handle" : "dependent job");
        HeldWorkers held;
        if (!held.allHeld) GTEST_SKIP() << "the workers could not all be held";
        std::mutex mutex;
        std::vector<std::string> order;
        std::set<std::thread::id> threads;
        auto step = [&](const char* name) {
            return [&, name] {
                std::lock_guard lock(mutex);
                order.emplace_back(name);
                threads.insert(std::this_thread::get_id());
            };
        };
        JobHandle first = JobSystem::Schedule(step("first"));
        JobHandle second = JobSystem::Schedule(step("second"), first);
        JobHandle other = JobSystem::Schedule(step("other"));
        JobHandle both = JobHandle::CombineDependencies(second, other);
        JobHandle last = combined ? both : JobSystem::Schedule(step("last"), both);
        last.Complete();
        EXPECT_TRUE(last.IsCompleted());
        std::vector<std::string> expected{"first", "second", "other"};
        if (!combined) expected.emplace_back("last");
        EXPECT_EQ(order, expected);
        EXPECT_EQ(threads, std::set<std::thread::id>{std::this_thread::get_id()});
        held.Release();
        JobSystem::CompleteAll();
        EXPECT_EQ(order.size(), expected.size());  // the workers' late tasks ran nothing twice
    }
}

// A parallel loop that no worker can start runs whole in Complete, batch by batch on the calling thread, with the
// batch edges callers rely on; workers that come afterwards find nothing left to do.
TEST(JobSystemTest, CompleteRunsTheBatchesNobodyHasBegunOnTheCallingThread) {
    struct Case {
        std::size_t length, batchSize;
        std::set<std::pair<std::size_t, std::size_t>> batches;
    } cases[] = {
            {0, 128, {}},
            {1, 128, {{0, 1}}},
            {300, 128, {{0, 128}, {128, 128}, {256, 44}}},
            {256, 128, {{0, 128}, {128, 128}}},
            {5, 1, {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}}},
            {7, 0, {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}}},  // a batch size of 0 counts as 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        HeldWorkers held;
        if (!held.allHeld) GTEST_SKIP() << "the workers could not all be held";
        std::mutex mutex;
        std::set<std::pair<std::size_t, std::size_t>> batches;
        std::set<std::thread::id> threads;
        JobHandle job = JobSystem::ScheduleParallelForBatch(
                c.length,
                [&](std::size_t start, std::size_t count) {
                    std::lock_guard lock(mutex);
                    EXPECT_TRUE(batches.emplace(start, count).second) << "batch run twice";
                    threads.insert(std::this_thread::get_id());
                },
                c.batchSize);
        job.Complete();
        EXPECT_TRUE(job.IsCompleted());
        EXPECT_EQ(batches, c.batches);
        if (!c.batches.empty()) {
            EXPECT_EQ(threads, std::set<std::thread::id>{std::this_thread::get_id()});
        }
        held.Release();
        JobSystem::CompleteAll();
        EXPECT_EQ(batches, c.batches);  // the workers' late tasks ran nothing more
    }
}

// The synchronous loop covers every index once in batches with exact edges, returns with all of them done, and
// with the workers capped at 0 runs them in order here; a throwing batch is logged and the loop still returns.
TEST(JobSystemTest, RunParallelForBatchReturnsWithEveryBatchDone) {
    for (const int limit : {-1, 0}) {
        SCOPED_TRACE(limit);
        JobSystem::SetWorkerLimit(limit);
        std::mutex mutex;
        std::vector<std::pair<std::size_t, std::size_t>> batches;
        std::set<std::thread::id> threads;
        JobSystem::RunParallelForBatch(
                1000,
                [&](std::size_t start, std::size_t count) {
                    std::lock_guard lock(mutex);
                    batches.emplace_back(start, count);
                    threads.insert(std::this_thread::get_id());
                },
                300);
        std::vector<std::pair<std::size_t, std::size_t>> expected{{0, 300}, {300, 300}, {600, 300}, {900, 100}};
        if (limit == 0) {
            EXPECT_EQ(batches, expected);
            EXPECT_EQ(threads, std::set<std::thread::id>{std::this_thread::get_id()});
        }
        std::sort(batches.begin(), batches.end());
        EXPECT_EQ(batches, expected);
    }
    JobSystem::SetWorkerLimit(-1);
    Log::SetStderrEnabled(false);
    CapturingLogSink log;
    std::atomic<int> ran{0};
    JobSystem::RunParallelForBatch(
            8,
            [&](std::size_t start, std::size_t) {
                ++ran;
                if (start == 0) throw std::runtime_error("loop fault");
            },
            1);
    Log::SetStderrEnabled(true);
    EXPECT_GE(ran.load(), 1);
    EXPECT_TRUE(log.Contains(LogType::Exception, "loop fault"));
}

// A batch that throws is logged once, the batches nobody has begun are dropped, and the loop still completes, so
// what depends on it runs.
TEST(JobSystemTest, ThrowingBatchStopsTheLoopAndItStillCompletes) {
    Log::SetStderrEnabled(false);
    CapturingLogSink log;
    std::atomic<int> ran{0};
    std::atomic<bool> dependentRan{false};
    JobHandle loop;
    {
        HeldWorkers held;
        loop = JobSystem::ScheduleParallelForBatch(
                10,
                [&](std::size_t start, std::size_t) {
                    ++ran;
                    if (start == 2) throw std::runtime_error("batch fault");
                },
                1);
        JobHandle after = JobSystem::Schedule([&] { dependentRan = true; }, loop);
        loop.Complete();
        if (held.allHeld) {
            EXPECT_EQ(ran.load(), 3);  // batches 0, 1 and the failing 2, in order on this thread
        }
        held.Release();
        after.Complete();
    }
    Log::SetStderrEnabled(true);
    EXPECT_TRUE(loop.IsCompleted());
    EXPECT_TRUE(dependentRan.load());
    EXPECT_LE(ran.load(), 10);
    EXPECT_TRUE(log.Contains(LogType::Exception, "batch fault"));
}

// With the workers capped at 0, every job runs where it becomes ready: at Schedule, or where its dependency
// completes; the cap lifted, workers run jobs again.
TEST(JobSystemTest, WorkerLimitZeroRunsJobsWhereTheyBecomeReady) {
    JobSystem::SetWorkerLimit(0);
    const std::thread::id here = std::this_thread::get_id();
    std::mutex mutex;
    std::set<std::thread::id> threads;
    std::size_t indices = 0;
    JobHandle loop = JobSystem::ScheduleParallelFor(1000, [&](std::size_t) {
        std::lock_guard lock(mutex);
        ++indices;
        threads.insert(std::this_thread::get_id());
    });
    EXPECT_TRUE(loop.IsCompleted());  // before any Complete
    EXPECT_EQ(indices, 1000u);
    EXPECT_EQ(threads, std::set<std::thread::id>{here});
    std::thread::id ranOn;
    JobHandle single = JobSystem::Schedule([&] { ranOn = std::this_thread::get_id(); }, loop);
    EXPECT_TRUE(single.IsCompleted());
    EXPECT_EQ(ranOn, here);
    JobSystem::SetWorkerLimit(-1);
    std::atomic<int> runs{0};
    JobSystem::ScheduleParallelFor(1000, [&](std::size_t) { ++runs; }).Complete();
    EXPECT_EQ(runs.load(), 1000);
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
