/*
 * Measures the time between Start and Stop with a clock that can be replaced, and folds each
 * result into a running count, sum, minimum and maximum. StatsText turns these into one line and
 * PrintStats logs it.
 */
#include "dev_tools/debug/DebugCumulativeBenchmarks.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "core/analytics/LogUtils.h"
#include "engine/io/Log.h"

namespace DevTools {
namespace {

// Stream output drops trailing zeros, so 7.0 prints as "7" where std::to_string would give
// "7.000000".
std::string Number(float value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

}  // namespace

DebugCumulativeBenchmarks::DebugCumulativeBenchmarks(std::string name, Clock clock)
    : _name(std::move(name)), _clock(std::move(clock)) {
    // An empty function counts as no clock given; calling it later would throw.
    if (!_clock) {
        _clock = [] {
            return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch())
                    .count();
        };
    }
}

void DebugCumulativeBenchmarks::Start() {
    _running = true;
    _startedAt = _clock();
}

void DebugCumulativeBenchmarks::Stop() {
    if (!_running) return;
    _running = false;
    // Each measure is cut to whole milliseconds before it is added, so 5.9 counts as 5.
    const auto elapsed = static_cast<float>(std::floor(_clock() - _startedAt));
    ++_totalMeasures;
    _totalMilliseconds += elapsed;
    _minMilliseconds = std::min(_minMilliseconds, elapsed);
    _maxMilliseconds = std::max(_maxMilliseconds, elapsed);
}

void DebugCumulativeBenchmarks::Reset() {
    _running = false;
    _totalMeasures = 0;
    _totalMilliseconds = 0.0f;
    // Opposite extremes, so the next measure replaces both.
    _minMilliseconds = std::numeric_limits<float>::max();
    _maxMilliseconds = std::numeric_limits<float>::lowest();
}

std::string DebugCumulativeBenchmarks::StatsText() const {
    return Lumbrix::Analytics::LogUtils::Colorize(_name, "green") + "." + " Avg: " + Number(AverageMilliseconds()) +
           "ms." + " Min: " + Number(_minMilliseconds) + "ms." + " Max: " + Number(_maxMilliseconds) + "ms." +
           " Measures: " + std::to_string(_totalMeasures);
}

void DebugCumulativeBenchmarks::PrintStats() const { engine::Log::Info(StatsText()); }

}  // namespace DevTools
