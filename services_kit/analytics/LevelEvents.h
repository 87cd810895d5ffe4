#pragma once
#include "services_kit/analytics/IAnalyticsEvent.h"
#include "services_kit/analytics/LevelContext.h"

#include "engine/content/JsonMapper.h"

#include <optional>
#include <string>

// The level events the game sends through the kit.
namespace Services::Analytics::Events {

/// Progress figures of a level; its JSON text is {"moveCount": n}.
struct LevelProgress {
    int moveCount = 0;
    ENGINE_FIELDS(LevelProgress, moveCount)
};

/// A level started.
class LevelStartEvent final : public IAnalyticsEvent {
public:
    explicit LevelStartEvent(Analytics::LevelContext levelContext) : LevelContext(std::move(levelContext)) {}
    NAVROK_EVENT_NAME(LevelStartEvent)
    Analytics::LevelContext LevelContext;
};

/// A level restarted (no sender in this system).
class LevelRestartEvent final : public IAnalyticsEvent {
public:
    explicit LevelRestartEvent(int level) : Level(level) {}
    NAVROK_EVENT_NAME(LevelRestartEvent)
    int Level;
};

/// A level was completed; a duration of exactly 0 means "since the stored start of this level".
class LevelCompleteEvent final : public IAnalyticsEvent {
public:
    LevelCompleteEvent(Analytics::LevelContext levelContext, double duration, std::optional<LevelProgress> progress)
        : LevelContext(std::move(levelContext)), Duration(duration), Progress(progress) {}
    NAVROK_EVENT_NAME(LevelCompleteEvent)
    Analytics::LevelContext LevelContext;
    double Duration;
    std::optional<LevelProgress> Progress;
};

/// A level was failed.
class LevelFailEvent final : public IAnalyticsEvent {
public:
    LevelFailEvent(Analytics::LevelContext levelContext, double duration, std::optional<LevelProgress> progress,
                   std::string failReason)
        : LevelContext(std::move(levelContext)),
          Duration(duration),
          Progress(progress),
          FailReason(std::move(failReason)) {}
    NAVROK_EVENT_NAME(LevelFailEvent)
    Analytics::LevelContext LevelContext;
    double Duration;
    std::optional<LevelProgress> Progress;
    std::string FailReason;
};

}  // namespace Services::Analytics::Events
