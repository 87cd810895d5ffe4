#pragma once

#include <chrono>
#include <cstdint>

#include "engine/core/Time.h"

namespace Lumbrix::Analytics {

/// UTC times of the analytics events; every result is whole units, fractions cut toward zero.
class TimeUtils {
public:
    using UtcTime = std::chrono::system_clock::time_point;
    /// 1970-01-01 00:00:00 UTC.
    static constexpr UtcTime UnixEpoch{};
    /// The current UTC date-time.
    static UtcTime NowUtc() { return engine::Time::UtcNow(); }
    /// Whole seconds since the Unix epoch.
    static std::int64_t TimestampUtc() {
        return std::chrono::duration_cast<std::chrono::seconds>(NowUtc() - UnixEpoch).count();
    }
    /// Whole seconds from t to now.
    static std::int64_t SecondsSinceTimeUtc(UtcTime t) {
        return std::chrono::duration_cast<std::chrono::seconds>(NowUtc() - t).count();
    }
    /// Whole milliseconds from t to now.
    static std::int64_t MillisecondsSinceTimeUtc(UtcTime t) {
        return std::chrono::duration_cast<std::chrono::milliseconds>(NowUtc() - t).count();
    }
};

}  // namespace Lumbrix::Analytics
