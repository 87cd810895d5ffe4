#pragma once

#include <chrono>

namespace engine {

/// Source of real time for the frame loop, so tests can drive time by hand.
class IClock {
public:
    virtual ~IClock() = default;
    /// Seconds on a monotonic scale (any origin).
    virtual double MonotonicSeconds() const = 0;
    /// Current UTC wall-clock time.
    virtual std::chrono::system_clock::time_point UtcNow() const = 0;
};

}  // namespace engine
