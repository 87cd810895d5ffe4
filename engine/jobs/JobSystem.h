#pragma once

#include <cstddef>
#include <functional>

#include "engine/jobs/JobHandle.h"

namespace engine {

/// Runs work on the oneTBB worker threads. A job that throws is logged as an exception; its handle still completes
/// (a parallel loop whose batch throws skips the batches not yet begun). Jobs start only after their dependency
/// completes, so no worker ever blocks waiting for another job. Complete runs batches no thread has begun on the
/// calling thread, so waiting never includes a worker's wake-up.
class JobSystem {
public:
    /// Batch size for image-sized parallel loops.
    static constexpr std::size_t DefaultBatchSize = 128;

    /// Runs job once, after dependsOn.
    static JobHandle Schedule(std::function<void()> job, JobHandle dependsOn = {});
    /// Calls job(index) for every index in [0, length), in batches of batchSize indices, after dependsOn.
    static JobHandle ScheduleParallelFor(std::size_t length, std::function<void(std::size_t index)> job,
                                         std::size_t batchSize = DefaultBatchSize, JobHandle dependsOn = {});
    /// Calls job(start, count) once per batch: [0, batchSize), [batchSize, 2 * batchSize), ... up to length.
    static JobHandle ScheduleParallelForBatch(std::size_t length,
                                              std::function<void(std::size_t start, std::size_t count)> job,
                                              std::size_t batchSize = DefaultBatchSize, JobHandle dependsOn = {});
    /// Calls job(start, count) for every batch of [0, length) on the workers and the calling thread and returns
    /// once all are done. It makes no handle and no shared state, so a per-frame loop allocates nothing through it
    /// (a job whose captures fit std::function's own storage). A batch that throws is logged and the batches not
    /// yet begun are skipped, as for scheduled jobs; with SetWorkerLimit(0) every batch runs here, in order.
    static void RunParallelForBatch(std::size_t length, const std::function<void(std::size_t start, std::size_t count)>& job,
                                    std::size_t batchSize = DefaultBatchSize);
    /// Blocks until every job scheduled so far has finished (shutdown, tests).
    static void CompleteAll();
    /// Number of worker threads jobs may use.
    static int WorkerCount();
    /// Caps the workers one job may use. 0 runs every job on the thread that makes it ready (in Schedule, or where
    /// its dependency completes), for one-core measurements and serial debugging; a negative limit lifts the cap
    /// (the default).
    static void SetWorkerLimit(int limit);

private:
    static JobHandle Launch(JobHandle dependsOn, std::function<void(std::size_t start, std::size_t count)> batch,
                            std::size_t length, std::size_t batchSize);
};

}  // namespace engine
