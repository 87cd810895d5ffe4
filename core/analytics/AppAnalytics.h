#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "core/analytics/Analytics.h"

namespace Lumbrix::Analytics {

/// The game's one entry point for analytics: a hub over the log-only stub and the services-kit bridge.
/// Every entry initialises it lazily. Main thread only.
class AppAnalytics {
public:
    /// One-time set-up; later calls do nothing.
    static void Initialize();
    /// The two back ends: the stub (logs as given), then the kit bridge with forwarding on.
    static std::vector<std::shared_ptr<IAnalytics>> DefineBackends(bool enableLogs);
    /// The first back end whose class is exactly T, or null.
    template <class T>
    static std::shared_ptr<T> FindBackend() {
        for (auto& backend : Backends()) {
            if (!backend) continue;
            const IAnalytics& object = *backend;
            if (typeid(object) == typeid(T)) return std::static_pointer_cast<T>(backend);
        }
        return nullptr;
    }
    /// A pooled Param.
    static Param* GetParam();
    /// A named event; the Params go back to the pool.
    static void TrackEvent(const std::string& name, std::initializer_list<Param*> parameters = {});
    /// A typed event for every back end.
    template <class T>
    static void TrackEvent(std::shared_ptr<T> e, EventExtender extender = nullptr) {
        Hub().TrackEvent<T>(std::move(e), std::move(extender));
    }
    /// A level start.
    static void TrackLevelStart(int level, const std::string& world, const ParamList* parameters);
    /// A level completion; duration in seconds.
    static void TrackLevelComplete(int level, const std::string& world, float duration, const ParamList* parameters);
    /// A level failure.
    static void TrackLevelFail(int level, const std::string& world, const ParamList* parameters);
    /// Does nothing.
    static void ValidateLevel(int) {}
    /// True once Initialize ran.
    static bool Initialized();
    /// Replaces the back ends used by the next Initialize (tests); empty restores DefineBackends.
    static void SetBackendsForTests(std::vector<std::shared_ptr<IAnalytics>> backends);
    /// Forgets the hub (tests).
    static void ResetForTests();

private:
    static Analytics& Hub();
    static const std::vector<std::shared_ptr<IAnalytics>>& Backends();
};

}  // namespace Lumbrix::Analytics
