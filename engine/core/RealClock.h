#pragma once

#include <chrono>

#include "engine/core/IClock.h"

namespace engine {

/// The machine's clocks: steady clock for frame timing, system clock for UTC.
class RealClock final : public IClock {
public:
    /// Steady-clock seconds.
    double MonotonicSeconds() const override {
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    }
    /// System-clock now.
    std::chrono::system_clock::time_point UtcNow() const override { return std::chrono::system_clock::now(); }
};

}  // namespace engine
