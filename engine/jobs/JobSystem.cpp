#include "engine/jobs/JobSystem.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include <tbb/parallel_for.h>
#include <tbb/task_arena.h>

#include "engine/io/Log.h"
#include "engine/io/SafeCall.h"

namespace engine {
namespace detail {

struct JobState {
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    std::vector<std::function<void()>> continuations;
    // The work, handed over once its dependencies are done (queued); whoever claims it first runs it: a worker,
    // or a thread that calls Complete before any worker got to it.
    std::function<void()> work;
    std::atomic<bool> queued{false}, claimed{false};
    std::atomic<bool> finishedFlag{false};  ///< done, readable without the mutex (Complete's short look)

    void MarkDone() {
        std::vector<std::function<void()>> then;
        {
            std::lock_guard lock(mutex);
            done = true;
            then.swap(continuations);
        }
        finishedFlag.store(true, std::memory_order_release);
        finished.notify_all();
        for (auto& f : then) f();
    }

    void OnDone(std::function<void()> f) {
        {
            std::unique_lock lock(mutex);
            if (!done) {
                continuations.push_back(std::move(f));
                return;
            }
        }
        f();
    }
};

}  // namespace detail

namespace {

using detail::JobState;

constexpr int kLooksBeforeSleep = 64;

// The arena and a count of jobs not yet finished, so shutdown can wait for them.
struct Workers {
    tbb::task_arena arena;
    std::mutex mutex;
    std::condition_variable idle;
    std::size_t outstanding = 0;

    Workers() { arena.initialize(); }
    ~Workers() { WaitIdle(); }

    void WaitIdle() {
        std::unique_lock lock(mutex);
        idle.wait(lock, [&] { return outstanding == 0; });
    }

    void Enqueue(std::shared_ptr<JobState> state, std::function<void()> work) {
        {
            std::lock_guard lock(mutex);
            ++outstanding;
        }
        state->work = std::move(work);
        state->queued.store(true, std::memory_order_release);
        arena.enqueue([this, state = std::move(state)] {
            if (!state->claimed.exchange(true)) Run(*state);
            // Last: after this, shutdown may destroy the arena.
            Release();
        });
    }
    // Runs a queued job on the calling thread unless a worker has claimed it; counted as outstanding meanwhile,
    // so CompleteAll waits for it as for a worker's.
    void RunHere(JobState& state) {
        {
            std::lock_guard lock(mutex);
            ++outstanding;
        }
        if (!state.claimed.exchange(true)) arena.execute([&state] { Run(state); });
        Release();
    }
    static void Run(JobState& state) {
        SafeCall(nullptr, state.work, "unknown exception in a job");
        state.work = nullptr;  // what it captured goes now, not with the last handle
        state.MarkDone();
    }
    void Release() {
        std::lock_guard lock(mutex);
        if (--outstanding == 0) idle.notify_all();
    }
};

Workers& TheWorkers() {
    static Workers workers;
    return workers;
}

}  // namespace

JobHandle JobSystem::Launch(JobHandle dependsOn, std::function<void()> work) {
    auto state = std::make_shared<JobState>();
    // Counted as outstanding from scheduling on, so CompleteAll also waits for jobs still held by a dependency.
    Workers& workers = TheWorkers();
    {
        std::lock_guard lock(workers.mutex);
        ++workers.outstanding;
    }
    auto start = [&workers, state, work = std::move(work)]() mutable {
        workers.Enqueue(state, std::move(work));
        std::lock_guard lock(workers.mutex);
        if (--workers.outstanding == 0) workers.idle.notify_all();
    };
    dependsOn.OnCompleted(std::move(start));
    return JobHandle(std::move(state));
}

bool JobHandle::IsCompleted() const {
    if (!_state) return true;
    std::lock_guard lock(_state->mutex);
    return _state->done;
}

void JobHandle::Complete() {
    if (!_state) return;
    // Waiting for a worker to pick up a job nobody has started only adds the worker's wake-up to the wait.
    if (_state->queued.load(std::memory_order_acquire)) TheWorkers().RunHere(*_state);
    // A job another thread is running is mostly a short one: look for its end for a while, giving the processor
    // away each time, before sleeping; a sleep and its wake-up cost more than most jobs here.
    for (int look = 0; look < kLooksBeforeSleep && !_state->finishedFlag.load(std::memory_order_acquire); ++look)
        std::this_thread::yield();
    std::unique_lock lock(_state->mutex);
    _state->finished.wait(lock, [&] { return _state->done; });
}

void JobHandle::OnCompleted(std::function<void()> then) const {
    if (!_state) {
        then();
        return;
    }
    _state->OnDone(std::move(then));
}

JobHandle JobHandle::CombineDependencies(std::span<const JobHandle> handles) {
    auto state = std::make_shared<JobState>();
    auto remaining = std::make_shared<std::atomic<std::size_t>>(handles.size() + 1);
    auto arrive = [state, remaining] {
        if (remaining->fetch_sub(1) == 1) state->MarkDone();
    };
    for (const JobHandle& h : handles) h.OnCompleted(arrive);
    arrive();  // the extra count keeps the state open until every handle is registered
    return JobHandle(std::move(state));
}

JobHandle JobHandle::CombineDependencies(const JobHandle& a, const JobHandle& b) {
    const JobHandle handles[] = {a, b};
    return CombineDependencies(handles);
}

JobHandle JobHandle::CombineDependencies(const JobHandle& a, const JobHandle& b, const JobHandle& c) {
    const JobHandle handles[] = {a, b, c};
    return CombineDependencies(handles);
}

JobHandle JobSystem::Schedule(std::function<void()> job, JobHandle dependsOn) {
    return Launch(std::move(dependsOn), std::move(job));
}

JobHandle JobSystem::ScheduleParallelForBatch(std::size_t length, std::function<void(std::size_t, std::size_t)> job,
                                              std::size_t batchSize, JobHandle dependsOn) {
    if (batchSize == 0) batchSize = 1;
    auto work = [length, batchSize, job = std::move(job)] {
        std::size_t batches = (length + batchSize - 1) / batchSize;
        // One task per batch (grain 1 with the simple partitioner) keeps batch edges exactly where callers expect them.
        tbb::parallel_for(
                tbb::blocked_range<std::size_t>(0, batches, 1),
                [&](const tbb::blocked_range<std::size_t>& range) {
                    for (std::size_t b = range.begin(); b != range.end(); ++b) {
                        std::size_t start = b * batchSize;
                        job(start, std::min(batchSize, length - start));
                    }
                },
                tbb::simple_partitioner());
    };
    return Launch(std::move(dependsOn), std::move(work));
}

JobHandle JobSystem::ScheduleParallelFor(std::size_t length, std::function<void(std::size_t)> job,
                                         std::size_t batchSize, JobHandle dependsOn) {
    return ScheduleParallelForBatch(
            length,
            [job = std::move(job)](std::size_t start, std::size_t count) {
                for (std::size_t i = start; i < start + count; ++i) job(i);
            },
            batchSize, std::move(dependsOn));
}

void JobSystem::CompleteAll() { TheWorkers().WaitIdle(); }

int JobSystem::WorkerCount() { return TheWorkers().arena.max_concurrency(); }

}  // namespace engine
