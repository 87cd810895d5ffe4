#pragma once
#include "services_kit/analytics/AdType.h"
#include "services_kit/analytics/AnalyticsContext.h"
#include "services_kit/analytics/IAnalyticsEvent.h"
#include "services_kit/base/IFirebase.h"

#include <atomic>
#include <optional>
#include <string>
#include <vector>

namespace Services::Analytics {

class LoadTimeInfoEvent;
namespace Events {
struct LevelProgress;
}

/// Assembles one Firebase Analytics event with the kit's parameter names and sends it, or holds it back
/// until Firebase is ready. Sending may happen on any thread.
class FirebaseEventBuilder {
public:
    /// Longest text value sent (UTF-16 units; longer ones are cut).
    static constexpr size_t MaxValueLength = 100;
    /// The engine's version text ("engine_version").
    static constexpr const char* EngineVersionText = "salon-engine-1";

    /// One held-back event.
    struct FirebaseEvent {
        std::string Name;
        std::vector<FirebaseParameter> Parameters;
    };

    /// True once Firebase passed its dependency check (read from any thread).
    static bool FirebaseReady() { return Ready().load(); }
    /// Sets the flag (the Firebase start-up, and tests).
    static void SetFirebaseReady(bool ready) { Ready().store(ready); }
    /// Events held back so far (tests).
    static size_t QueuedCount();
    /// Forgets the held-back events and the flag (tests).
    static void ResetForTests();

    explicit FirebaseEventBuilder(std::string eventName) : _eventName(std::move(eventName)) {}
    /// A builder for the name; with an extender, the extender's parameters come first.
    static FirebaseEventBuilder Handle(const std::string& eventName, IAnalyticsEvent::IExtender* extender);

    /// Sends the event, first flushing the held-back ones, or holds it back until Firebase is ready.
    /// A Firebase failure reaches the caller.
    void LogEvent();

    FirebaseEventBuilder& AddParameter(const std::string& name, const std::string& value);
    FirebaseEventBuilder& AddParameter(const std::string& name, const char* value) {
        return AddParameter(name, std::string(value ? value : ""));
    }
    FirebaseEventBuilder& AddParameter(const std::string& name, int64_t value);
    FirebaseEventBuilder& AddParameter(const std::string& name, int value) {
        return AddParameter(name, static_cast<int64_t>(value));
    }
    FirebaseEventBuilder& AddParameter(const std::string& name, double value);
    FirebaseEventBuilder& AddParameter(const std::string& name, bool value);
    /// The first 100 characters of a longer value (counted in UTF-16 units, cut on a character boundary).
    static std::string Truncate(const std::string& value);

    FirebaseEventBuilder& WithGameContext(const Models::GameContext& context);
    FirebaseEventBuilder& WithSessionContext(const Models::SessionContext& context);
    FirebaseEventBuilder& WithLevelContext(const LevelContext& context);
    FirebaseEventBuilder& WithEngineVersion();
    FirebaseEventBuilder& WithLocaleInfo();
    FirebaseEventBuilder& LoadTimeInfo(const ILoadTimeInfoEvent& e);
    FirebaseEventBuilder& ConsentInfo(const std::optional<std::string>& cmpStatus, const std::string& attStatus);
    FirebaseEventBuilder& OnLevel(std::optional<int> level);
    FirebaseEventBuilder& WithProgress(const std::optional<Events::LevelProgress>& progress);
    FirebaseEventBuilder& WithFailReason(const std::optional<std::string>& reason);
    FirebaseEventBuilder& ADPlatform();
    FirebaseEventBuilder& AdFormat(AdType type);
    FirebaseEventBuilder& Placement(const std::string& placementId);
    FirebaseEventBuilder& AdRequestId(int id);
    FirebaseEventBuilder& AdLoadTime(double seconds);
    FirebaseEventBuilder& AdShowTime(double seconds);
    FirebaseEventBuilder& AdInfo(const std::optional<MaxSdkAdInfo>& info, const std::string& creativeReviewId);
    FirebaseEventBuilder& AdExperiment(const std::optional<MaxSdkAdInfo>& info);

    const std::string& Name() const { return _eventName; }
    const std::vector<FirebaseParameter>& Parameters() const { return _parameters; }

private:
    static std::atomic<bool>& Ready() {
        static std::atomic<bool> ready{false};
        return ready;
    }

    std::string _eventName;
    std::vector<FirebaseParameter> _parameters;
};

}  // namespace Services::Analytics
