#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>

namespace DevTools {

/// A named stopwatch that adds up measures: count, total, minimum and maximum whole milliseconds.
class DebugCumulativeBenchmarks {
public:
    /// Milliseconds since any fixed point (a steady clock unless a test injects one).
    using Clock = std::function<double()>;

    explicit DebugCumulativeBenchmarks(std::string name, Clock clock = {});

    const std::string& Name() const { return _name; }
    int TotalMeasures() const { return _totalMeasures; }
    float TotalMilliseconds() const { return _totalMilliseconds; }
    float MinMilliseconds() const { return _minMilliseconds; }
    float MaxMilliseconds() const { return _maxMilliseconds; }
    /// TotalMilliseconds / TotalMeasures (not a number before the first measure).
    float AverageMilliseconds() const { return _totalMilliseconds / static_cast<float>(_totalMeasures); }
    bool IsInProgress() const { return _running; }

    /// Restarts the stopwatch from zero.
    void Start();
    /// Stops it and adds the elapsed whole milliseconds as one measure (nothing when it was not running).
    void Stop();
    /// Forgets all measures.
    void Reset();
    /// One engine log line: the name in green, then the average, minimum, maximum and count.
    void PrintStats() const;
    /// The text PrintStats logs.
    std::string StatsText() const;

private:
    std::string _name;
    Clock _clock;
    bool _running = false;
    double _startedAt = 0.0;
    int _totalMeasures = 0;
    float _totalMilliseconds = 0.0f;
    float _minMilliseconds = std::numeric_limits<float>::max();
    float _maxMilliseconds = std::numeric_limits<float>::lowest();
};

}  // namespace DevTools
