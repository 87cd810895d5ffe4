#pragma once
#include "services_kit/analytics/AnalyticsContext.h"
#include "services_kit/analytics/IAdjust.h"
#include "services_kit/analytics/IAnalyticsService.h"
#include "services_kit/base/RemoteGameConfig.h"

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace Services {
class ILoggerService;
class IDataService;
class IThreadingService;
class IUAService;
struct NavrokBaseServices;
}  // namespace Services

namespace Services::Analytics {

class CpaEventsService;

/// Log origin of the pipeline.
struct AnalyticsServiceConfig {
    static constexpr const char* LoggerOrigin = "AnalyticsService";
};

/// The real analytics service: takes events from any thread, moves them to the main thread, holds them until
/// the kit is initialised, keeps the contexts and hands each event to the handler of its type, whose reports
/// go to a debug line, Firebase, the publisher client and Adjust, in that order, each guarded on its own.
class AnalyticsService final : public IAnalyticsService, public std::enable_shared_from_this<AnalyticsService> {
public:
    static constexpr const char* AdjustAdIdKey = "navrok_saved_adjust_id";

    /// What the service runs on besides its constructor's arguments.
    struct Environment {
        std::shared_ptr<ILoggerService> Logger;
        std::shared_ptr<IThreadingService> Threading;
        std::shared_ptr<IAdjust> Adjust;     ///< may be null: Adjust counts as disabled
        std::string AdjustAppToken;          ///< empty: Adjust is not started
        std::shared_ptr<IDataService> Data;  ///< the ad configuration and app flags for the handlers
        std::function<bool()> IsKitInitialized;
        std::function<bool()> IsDebugDevice;
        bool BuildInfoAvailable = false;
    };

    /// Builds the contexts, the CPA service and the built-in handlers, starts Adjust and reports the start-up
    /// timing. Call Start() once the object is held by a shared_ptr.
    AnalyticsService(std::vector<CpaEvent> cpaEvents, std::string currentConfigVersion,
                     std::string initialConfigVersion, std::string buildId, std::shared_ptr<IUAService> uaService,
                     Environment environment);
    ~AnalyticsService() override;
    /// The steps that need the shared owner: Adjust's callbacks, the CPA goals and the timing report.
    void Start();

    std::string AdjustAdId() const override;
    void RegisterEventHandler(std::shared_ptr<IAnalyticsEventHandler> eventHandler) override;
    using IAnalyticsService::TrackEvent;
    void TrackEvent(std::type_index type, std::shared_ptr<const IAnalyticsEvent> e,
                    std::shared_ptr<IAnalyticsEvent::IExtender> eventExtender) override;

    /// Runs the action; a failure is logged as "Failure while " + description.
    void SafeInvoke(const std::function<void()>& action, const std::string& failureContextDescription);

    const Models::AnalyticsContext& Context() const { return _analyticsContext; }
    const Environment& Env() const { return _environment; }
    /// Events waiting for the kit's initialisation.
    size_t QueuedCount() const;

    void HandleAdjustAdId(const std::string& adId);
    void HandleSessionSuccess(const std::string& adId);
    void HandleAttributionChange(const AdjustAttribution& attribution);

private:
    /// A context whose game part holds the three strings, with fresh session, ads and progression parts.
    static Models::AnalyticsContext CreateAnalyticsContext(std::string currentConfigVersion,
                                                           std::string initialConfigVersion, std::string buildId);
    void OnMainThread(std::type_index type, std::shared_ptr<const IAnalyticsEvent> e,
                      std::shared_ptr<IAnalyticsEvent::IExtender> extender);
    void Handle(std::type_index type, const std::shared_ptr<const IAnalyticsEvent>& e,
                const std::shared_ptr<IAnalyticsEvent::IExtender>& extender);
    /// The context updates; false for the context-only events.
    bool UpdateContexts(const IAnalyticsEvent& e);
    void RunAdjustReport(const std::shared_ptr<IAnalyticsEventHandler>& handler,
                         const std::shared_ptr<const IAnalyticsEvent>& e);
    void StartAdjust();
    void ReportSystemLoadTracking();
    void SaveAdjustAdId(const std::string& adId);

    std::map<std::type_index, std::shared_ptr<IAnalyticsEventHandler>> _handlers;
    Models::AnalyticsContext _analyticsContext;
    std::unique_ptr<CpaEventsService> _cpaEventsService;
    std::vector<CpaEvent> _cpaEvents;
    std::recursive_mutex _eventsQueueLock;
    std::vector<std::function<void()>> _eventsQueue;
    std::shared_ptr<IUAService> _uaService;
    mutable std::mutex _adjustAdIdMutex;  // the id is written on Adjust's thread
    std::string _adjustAdId;
    Environment _environment;
    std::atomic<bool> _adjustDisabledLogged{false};
    std::atomic<bool> _adjustStarted{false};  // without a token the SDK never runs: its id is not asked for
};

/// Builds and starts the kit's analytics service of start-up step 6 on the base services (their logger, threading,
/// data, build information and UA service) and starts Firebase. `environment` carries what only the kit knows: the
/// Adjust app token and the kit's readiness and debug-device checks; the rest is filled in here.
std::shared_ptr<IAnalyticsService> StartAnalyticsService(const NavrokBaseServices& services,
                                                         AnalyticsService::Environment environment);

}  // namespace Services::Analytics
