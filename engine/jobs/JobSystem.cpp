#include "engine/jobs/JobSystem.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include <deque>
#include <functional>
#include <tbb/blocked_range.h>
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
    // The work, as `batches` batches of `batchSize` indices over [0, length) (a single job is one batch of one).
    // Once its dependencies are done it is queued; from then on workers and any thread in Complete claim batches
    // from `next` alike, so a batch starts on whichever thread gets to it first and nobody waits for a batch that
    // no one has begun. The thread that finishes the last batch marks the job done.
    std::function<void(std::size_t start, std::size_t count)> batch;
    std::size_t length = 0, batchSize = 1, batches = 0;
    std::atomic<std::size_t> next{0}, finishedBatches{0};
    std::atomic<bool> queued{false};
    std::atomic<std::size_t> helpers{0};    ///< worker tasks asked to claim batches
    std::atomic<bool> finishedFlag{false};  ///< done, readable without the mutex
    // What this job waits for until it is queued (its dependency, or the handles a combined handle joins), so a
    // thread in Complete can run their unclaimed batches instead of sleeping. Dropped once they are done, so a
    // chain of jobs keeps no finished state alive. Guarded by mutex.
    std::vector<std::shared_ptr<JobState>> parts;

    void MarkDone() {
        std::vector<std::function<void()>> then;
        {
            std::lock_guard lock(mutex);
            done = true;
            then.swap(continuations);
            parts.clear();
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

    // Claims and runs batches until none is left unclaimed. A batch that throws is logged and the batches nobody
    // has claimed yet are dropped, as a failed loop stops; the job still completes.
    void RunBatches() {
        for (;;) {
            const std::size_t b = next.fetch_add(1, std::memory_order_acq_rel);
            if (b >= batches) return;
            const std::size_t start = b * batchSize;
            const std::size_t count = std::min(batchSize, length - start);
            std::size_t ended = 1;
            if (!SafeCall(
                        nullptr, [&] { batch(start, count); }, "unknown exception in a job")) {
                const std::size_t unclaimed = next.exchange(batches, std::memory_order_acq_rel);
                if (unclaimed < batches) ended += batches - unclaimed;
            }
            if (finishedBatches.fetch_add(ended, std::memory_order_acq_rel) + ended == batches) {
                batch = nullptr;  // what it captured goes now, not with the last handle
                MarkDone();
            }
        }
    }
    bool Unclaimed() const { return next.load(std::memory_order_relaxed) < batches; }

    void DropParts() {
        std::lock_guard lock(mutex);
        parts.clear();
    }
    std::vector<std::shared_ptr<JobState>> Parts() {
        std::lock_guard lock(mutex);
        return parts;
    }
};

}  // namespace detail

namespace {

using detail::JobState;

// How long Complete looks for the end of batches other threads are running before it sleeps: they are mostly
// shorter than a sleep and its wake-up.
constexpr auto kSpinBeforeSleep = std::chrono::microseconds(50);
constexpr int kYieldsBeforeSleep = 16;

inline void CpuRelax() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#elif defined(__aarch64__)
    // The spin-wait hint: the core gives its pipeline to a sibling thread for a moment, without leaving the thread.
    asm volatile("yield" ::: "memory");
#else
    std::this_thread::yield();
#endif
}

#if defined(SALON_TSAN)
// ThreadSanitizer sees no ordering inside the system's oneTBB, which is built without it, and would report every hand
// over to a worker as a race. Under it the workers are plain threads on a queue, so what it checks is the job
// system's own synchronisation; the arena's interface is all the job system uses.
class WorkerThreads {
public:
    // As the arena counts: one slot is the calling thread's, the others are worker threads.
    void initialize() {
        const int count = std::max(2, static_cast<int>(std::thread::hardware_concurrency()));
        for (int i = 0; i < count - 1; ++i) _threads.emplace_back([this] { Run(); });
    }
    ~WorkerThreads() {
        {
            std::lock_guard lock(_mutex);
            _stopping = true;
        }
        _wake.notify_all();
        for (auto& thread : _threads) thread.join();
    }
    int max_concurrency() const { return static_cast<int>(_threads.size()) + 1; }
    void enqueue(std::function<void()> task) {
        {
            std::lock_guard lock(_mutex);
            _tasks.push_back(std::move(task));
        }
        _wake.notify_one();
    }

private:
    void Run() {
        for (;;) {
            std::function<void()> task;
            {
                std::unique_lock lock(_mutex);
                _wake.wait(lock, [&] { return _stopping || !_tasks.empty(); });
                if (_tasks.empty()) return;
                task = std::move(_tasks.front());
                _tasks.pop_front();
            }
            task();
        }
    }
    std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<std::function<void()>> _tasks;
    bool _stopping = false;
    std::vector<std::thread> _threads;
};
using WorkerArena = WorkerThreads;
#else
using WorkerArena = tbb::task_arena;
#endif

// The arena and a count of the tasks and jobs not yet finished, so shutdown can wait for them.
struct Workers {
    WorkerArena arena;
    std::mutex mutex;
    std::condition_variable idle;
    std::size_t outstanding = 0;
    std::atomic<int> limit{-1};  ///< SetWorkerLimit

    Workers() { arena.initialize(); }
    ~Workers() { WaitIdle(); }

    void WaitIdle() {
        std::unique_lock lock(mutex);
        idle.wait(lock, [&] { return outstanding == 0; });
    }
    void Hold(std::size_t n) {
        std::lock_guard lock(mutex);
        outstanding += n;
    }
    void Release() {
        std::lock_guard lock(mutex);
        if (--outstanding == 0) idle.notify_all();
    }

    // The dependencies are done: hand the batches out. One worker is asked first; each worker that finds more than
    // one batch unclaimed asks one more before it starts, up to the worker count. So short loops wake few workers
    // (waking many costs more than the batches, and idle ones spin on the cores the work needs), and a worker that
    // comes after the batches have all been claimed ends at once.
    void Enqueue(const std::shared_ptr<JobState>& state) {
        state->DropParts();
        if (state->batches == 0) {
            state->batch = nullptr;
            state->MarkDone();
            return;
        }
        state->queued.store(true, std::memory_order_release);
        if (limit.load(std::memory_order_relaxed) == 0) {
            state->RunBatches();
            return;
        }
        AskHelper(state);
    }
    std::size_t MaxHelpers() const {
        const int cap = limit.load(std::memory_order_relaxed);
        const int count = std::max(1, arena.max_concurrency());
        return static_cast<std::size_t>(cap > 0 ? std::min(cap, count) : count);
    }
    void AskHelper(const std::shared_ptr<JobState>& state) {
        Hold(1);
        state->helpers.fetch_add(1, std::memory_order_relaxed);
        arena.enqueue([this, state] {
            const std::size_t claimed = state->next.load(std::memory_order_relaxed);
            if (claimed < state->batches) {
                if (state->batches - claimed > 1 && state->helpers.load(std::memory_order_relaxed) < MaxHelpers())
                    AskHelper(state);
                state->RunBatches();
            }
            // Last: after this, shutdown may destroy the arena.
            Release();
        });
    }
    // Runs unclaimed batches of a queued job on the calling thread; counted as outstanding meanwhile, so
    // CompleteAll waits for them as for a worker's.
    void RunHere(JobState& state) {
        if (!state.Unclaimed()) return;
        Hold(1);
        state.RunBatches();
        Release();
    }
    // Runs here what the job still needs that nobody has begun: its own batches once it is queued, else those of
    // what it waits for, dependencies first (to a small depth: deeper chains are left to the workers).
    void Help(JobState& state, int depth = 0) {
        if (state.finishedFlag.load(std::memory_order_acquire)) return;
        if (state.queued.load(std::memory_order_acquire)) {
            RunHere(state);
            return;
        }
        if (depth >= kHelpDepth) return;
        for (const auto& part : state.Parts()) Help(*part, depth + 1);
        if (state.queued.load(std::memory_order_acquire)) RunHere(state);
    }
    static constexpr int kHelpDepth = 8;
};

Workers& TheWorkers() {
    static Workers workers;
    return workers;
}

}  // namespace

void JobSystem::RunParallelForBatch(std::size_t length, const std::function<void(std::size_t, std::size_t)>& job,
                                    std::size_t batchSize) {
    if (length == 0 || !job) return;
    batchSize = std::max<std::size_t>(batchSize, 1);
    const std::size_t batches = (length + batchSize - 1) / batchSize;
    std::atomic<bool> failed{false};
    auto run = [&](std::size_t b) {
        if (failed.load(std::memory_order_relaxed)) return;
        const std::size_t start = b * batchSize;
        if (!SafeCall(nullptr, [&] { job(start, std::min(batchSize, length - start)); }, "unknown exception in a job"))
            failed.store(true, std::memory_order_relaxed);
    };
    Workers& workers = TheWorkers();
    if (batches == 1 || workers.limit.load(std::memory_order_relaxed) == 0) {
        for (std::size_t b = 0; b < batches; ++b) run(b);
        return;
    }
#if defined(SALON_TSAN)
    // The plain worker threads have no parallel loop of their own: a scheduled one, waited for.
    ScheduleParallelForBatch(batches, [&](std::size_t first, std::size_t count) {
        for (std::size_t b = first; b < first + count; ++b) run(b);
    }, 1).Complete();
#else
    // Counted as outstanding meanwhile, so CompleteAll and shutdown wait for it as for a scheduled job.
    workers.Hold(1);
    workers.arena.execute([&] {
        tbb::parallel_for(tbb::blocked_range<std::size_t>(0, batches, 1), [&](const tbb::blocked_range<std::size_t>& r) {
            for (std::size_t b = r.begin(); b != r.end(); ++b) run(b);
        }, tbb::simple_partitioner());
    });
    workers.Release();
#endif
}

JobHandle JobSystem::Launch(JobHandle dependsOn, std::function<void(std::size_t, std::size_t)> batch,
                            std::size_t length, std::size_t batchSize) {
    auto state = std::make_shared<JobState>();
    state->batch = std::move(batch);
    state->length = length;
    state->batchSize = batchSize == 0 ? 1 : batchSize;
    state->batches = (length + state->batchSize - 1) / state->batchSize;
    // Counted as outstanding from scheduling on, so CompleteAll also waits for jobs still held by a dependency.
    if (dependsOn._state) state->parts.push_back(dependsOn._state);
    Workers& workers = TheWorkers();
    workers.Hold(1);
    dependsOn.OnCompleted([&workers, state] {
        workers.Enqueue(state);
        workers.Release();
    });
    return JobHandle(std::move(state));
}

bool JobHandle::IsCompleted() const { return !_state || _state->finishedFlag.load(std::memory_order_acquire); }

void JobHandle::Complete() {
    if (!_state) return;
    // Batches nobody has begun run here, this job's or those of what it waits for: waiting for a worker to wake up
    // and start them only adds its wake-up.
    TheWorkers().Help(*_state);
    // What is left runs on other threads and is mostly short: look for its end for a while before sleeping.
    if (!_state->finishedFlag.load(std::memory_order_acquire)) {
        const auto until = std::chrono::steady_clock::now() + kSpinBeforeSleep;
        do {
            for (int i = 0; i < 64; ++i) {
                if (_state->finishedFlag.load(std::memory_order_acquire)) return;
                CpuRelax();
            }
        } while (std::chrono::steady_clock::now() < until);
        for (int look = 0; look < kYieldsBeforeSleep && !_state->finishedFlag.load(std::memory_order_acquire); ++look)
            std::this_thread::yield();
    }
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
    for (const JobHandle& h : handles)
        if (h._state && !h.IsCompleted()) state->parts.push_back(h._state);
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
    return Launch(
            std::move(dependsOn), [job = std::move(job)](std::size_t, std::size_t) { job(); }, 1, 1);
}

JobHandle JobSystem::ScheduleParallelForBatch(std::size_t length, std::function<void(std::size_t, std::size_t)> job,
                                              std::size_t batchSize, JobHandle dependsOn) {
    return Launch(std::move(dependsOn), std::move(job), length, batchSize);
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

void JobSystem::SetWorkerLimit(int limit) { TheWorkers().limit.store(limit < 0 ? -1 : limit); }

}  // namespace engine
