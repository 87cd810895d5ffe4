#pragma once

#include <cstddef>
#include <functional>

#include "engine/jobs/JobHandle.h"

namespace engine {

/// Runs work on the oneTBB worker threads. A job that throws is logged as an exception; its handle still completes.
/// Jobs start only after their dependency completes, so no worker ever blocks waiting for another job.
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
    /// Blocks until every job scheduled so far has finished (shutdown, tests).
    static void CompleteAll();
    /// Number of worker threads jobs may use.
    static int WorkerCount();

private:
    static JobHandle Launch(JobHandle dependsOn, std::function<void()> work);
};

}  // namespace engine
