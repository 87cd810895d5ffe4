#pragma once

#include <chrono>

#include "engine/core/IClock.h"

namespace engine {

/// Clock that only moves when told; UTC moves with it. Starts at 0 s and 2026-01-01T00:00:00Z.
class ManualClock final : public IClock {
public:
    /// Monotonic seconds so far.
    double MonotonicSeconds() const override { return _seconds; }
    /// UTC now.
    std::chrono::system_clock::time_point UtcNow() const override { return _utc; }
    /// Moves both times forward by seconds (negative values are ignored).
    void Advance(double seconds) {
        if (seconds <= 0.0) return;
        _seconds += seconds;
        _utc += std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::duration<double>(seconds));
    }
    /// Sets the UTC time without touching the monotonic time.
    void SetUtcNow(std::chrono::system_clock::time_point utc) { _utc = utc; }

private:
    double _seconds = 0.0;
    std::chrono::system_clock::time_point _utc =
            std::chrono::sys_days{std::chrono::year{2026} / std::chrono::January / 1};
};

}  // namespace engine
