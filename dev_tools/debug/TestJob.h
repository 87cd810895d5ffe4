#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/jobs/NativeArray.h"
#include "engine/routine/Routine.h"

namespace DevTools {

/// Measures the job system on a small task: counting the even numbers among 10,000 random integers, as one job or
/// as a parallel-for job, logging "Job took {ms} ms, result: {count}". It runs the parallel form once at start.
class TestJob final : public engine::MonoBehaviour {
public:
    /// Counts the even values into one counter.
    struct EvenJob {
        engine::NativeArray<int> data;
        engine::NativeArray<int> result;  ///< one element
        void Execute() const;
    };
    /// Flags each even value; one flag per element.
    struct EvenJobParralel {
        engine::NativeArray<int> data;
        engine::NativeArray<bool> result;
        void Execute(std::size_t index) const;
    };

    static constexpr int kCount = 10000;
    static constexpr std::size_t kInnerBatch = 10;

    /// count values, each uniformly random in 0..99.
    static std::vector<int> GenerateRandomArray(int count);

    /// The single job: schedule, complete on the next frame, log, release the counter.
    engine::Routine SimpleJob(engine::NativeArray<int> data);
    /// The parallel-for job: the same with one flag per element.
    engine::Routine IParralelJob(engine::NativeArray<int> data);

    /// The count of the last finished benchmark, if any.
    std::optional<int> LastResult() const { return _lastResult; }
    /// True once the start-up run has released its data.
    bool Finished() const { return _finished; }

    void OnStarted() override;

private:
    engine::Routine Run();
    std::optional<int> _lastResult;
    bool _finished = false;
};

}  // namespace DevTools
