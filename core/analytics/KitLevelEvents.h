#pragma once

#include <optional>
#include <string>

#include "services_kit/analytics/IAnalyticsEvent.h"
#include "services_kit/analytics/LevelContext.h"

namespace Lumbrix::Analytics {

/// Progress figures of a level event.
struct LevelProgress {
    int value = 0;  ///< progress reached
};

/// The kit's event of a level start.
class LevelStartEvent final : public Services::Analytics::IAnalyticsEvent {
public:
    /// Of this level.
    explicit LevelStartEvent(Services::Analytics::LevelContext levelContext) : LevelContext(std::move(levelContext)) {}
    std::string ToString() const override { return "LevelContext: " + LevelContext.ToString(); }
    Services::Analytics::LevelContext LevelContext;
};

/// The kit's event of a level completion; duration in seconds (0: since the stored start).
class LevelCompleteEvent final : public Services::Analytics::IAnalyticsEvent {
public:
    /// Of this level.
    LevelCompleteEvent(Services::Analytics::LevelContext levelContext, double duration,
                       std::optional<LevelProgress> progress)
        : LevelContext(std::move(levelContext)), Duration(duration), Progress(progress) {}
    std::string ToString() const override {
        return "LevelContext: " + LevelContext.ToString() + ", Duration: " + std::to_string(Duration);
    }
    Services::Analytics::LevelContext LevelContext;
    double Duration = 0.0;
    std::optional<LevelProgress> Progress;
};

/// The kit's event of a level failure.
class LevelFailEvent final : public Services::Analytics::IAnalyticsEvent {
public:
    /// Of this level.
    LevelFailEvent(Services::Analytics::LevelContext levelContext, double duration,
                   std::optional<LevelProgress> progress, std::string failReason)
        : LevelContext(std::move(levelContext)),
          Duration(duration),
          Progress(progress),
          FailReason(std::move(failReason)) {}
    std::string ToString() const override { return "LevelContext: " + LevelContext.ToString() + ", " + FailReason; }
    Services::Analytics::LevelContext LevelContext;
    double Duration = 0.0;
    std::optional<LevelProgress> Progress;
    std::string FailReason;
};

}  // namespace Lumbrix::Analytics
