/*
 * Moves analytics events to the main thread, updates the shared contexts and runs the reports of
 * the handler registered for the event's type. An event passes through TrackEvent, OnMainThread
 * and Handle, and is queued while the kit is not initialised. Adjust works alongside: its
 * callbacks bring the ad id and attribution, and its enabled answer decides the last report. One
 * recursive lock covers queue, handlers and event handling; a separate mutex covers the ad id.
 * Start() needs a shared_ptr owner, because callbacks and tasks reach the service through weak
 * pointers.
 */
#include "services_kit/analytics/AnalyticsService.h"

#include "services_kit/analytics/AdEvents.h"
#include "services_kit/analytics/AnalyticsPlatform.h"
#include "services_kit/analytics/FirebaseInit.h"
#include "services_kit/base/BuildInfoService.h"
#include "services_kit/base/NavrokBaseServices.h"
#include "services_kit/base/IDataService.h"
#include "services_kit/analytics/CpaEventsService.h"
#include "services_kit/analytics/FirebaseEventBuilder.h"
#include "services_kit/analytics/KitEventHandlers.h"
#include "services_kit/analytics/KitEvents.h"
#include "services_kit/analytics/LevelEvents.h"
#include "services_kit/analytics/SystemLoadTracking.h"
#include "services_kit/base/IThreadingService.h"
#include "services_kit/base/KitClock.h"
#include "services_kit/base/NavrokPlatform.h"
#include "services_kit/base/TimeUtils.h"
#include "services_kit/base/UAService.h"
#include "services_kit/base/ILoggerOutput.h"
#include "services_kit/base/ILoggerService.h"
#include "services_kit/remote_config/Skelvar.h"

#include "engine/content/JsonMapper.h"
#include "engine/io/PlayerPrefs.h"

#include <cstdio>
#include <stdexcept>

namespace Services::Analytics {

using namespace Events;

namespace {
const char* Origin() { return AnalyticsServiceConfig::LoggerOrigin; }

// Filled by position in HandleAttributionChange. The fields are all strings, so a changed order
// here still compiles but puts values under the wrong fields.
struct AttributionInfo {
    std::string adid, network, campaign, adgroup, creative, trackerToken, currency;
    ENGINE_FIELDS(AttributionInfo, adid, network, campaign, adgroup, creative, trackerToken, currency)
};

// The silent check used by HandleSessionSuccess; HandleAdjustAdId tests the same two cases itself
// so that it can log each one.
bool ValidAdId(const std::string& adId) { return !adId.empty() && adId != "GDPR_Consent"; }
}  // namespace

AnalyticsService::AnalyticsService(std::vector<CpaEvent> cpaEvents, std::string currentConfigVersion,
                                   std::string initialConfigVersion, std::string buildId,
                                   std::shared_ptr<IUAService> uaService, Environment environment)
    : _cpaEvents(std::move(cpaEvents)), _uaService(std::move(uaService)), _environment(std::move(environment)) {
    // Calling an empty std::function throws, so both checks get a default: without a readiness
    // check events are handled at once, and without a device check there are no debug lines.
    if (!_environment.IsKitInitialized) _environment.IsKitInitialized = [] { return true; };
    if (!_environment.IsDebugDevice) _environment.IsDebugDevice = [] { return false; };
    _analyticsContext = CreateAnalyticsContext(std::move(currentConfigVersion), std::move(initialConfigVersion),
                                               std::move(buildId));
}

Models::AnalyticsContext AnalyticsService::CreateAnalyticsContext(std::string currentConfigVersion,
                                                                  std::string initialConfigVersion,
                                                                  std::string buildId) {
    Models::AnalyticsContext context;
    // Positional as well: current version, initial version, build id, in the order GameContext
    // declares them.
    context.GameContext = {std::move(currentConfigVersion), std::move(initialConfigVersion), std::move(buildId)};
    return context;
}

// Defined here, where CpaEventsService is a complete type; the header only forward-declares it,
// and the unique_ptr member could not be destroyed there.
AnalyticsService::~AnalyticsService() = default;

void AnalyticsService::Start() {
    // Must exist before any event is handled, since UpdateContexts calls it without a null check
    // for completed levels and shown ads.
    _cpaEventsService = std::make_unique<CpaEventsService>(*this, _cpaEvents);
    RegisterKitEventHandlers(*this);
    StartAdjust();
    // Comes after handler registration, because these events may be handled straight away and
    // would otherwise find no handler.
    ReportSystemLoadTracking();
}

size_t AnalyticsService::QueuedCount() const {
    std::lock_guard guard(const_cast<std::recursive_mutex&>(_eventsQueueLock));
    return _eventsQueue.size();
}

// Null is ignored. A second handler for the same event type throws and leaves the first one in
// place.
void AnalyticsService::RegisterEventHandler(std::shared_ptr<IAnalyticsEventHandler> eventHandler) {
    if (!eventHandler) return;
    std::lock_guard guard(_eventsQueueLock);
    // Read before the pointer is moved into the map, because both are needed in the same emplace
    // call.
    const auto type = eventHandler->EventType();
    if (_handlers.count(type))
        throw std::invalid_argument("Event handler already registered for " + eventHandler->Name());
    _handlers.emplace(type, std::move(eventHandler));
}

// Catches everything, including exceptions not derived from std::exception, so one failing report
// does not stop the reports after it.
void AnalyticsService::SafeInvoke(const std::function<void()>& action, const std::string& description) {
    try {
        action();
    } catch (...) {
        _environment.Logger->LogError(Origin(), "Failure while " + description, std::current_exception());
    }
}

// Drops the event when it is null or there is no threading service. The task holds only a weak
// pointer, so an event that arrives after the service is gone is dropped too, as is one sent
// before a shared_ptr owns the service.
void AnalyticsService::TrackEvent(std::type_index type, std::shared_ptr<const IAnalyticsEvent> e,
                                  std::shared_ptr<IAnalyticsEvent::IExtender> eventExtender) {
    if (!e || !_environment.Threading) return;
    std::weak_ptr<AnalyticsService> self = weak_from_this();
    _environment.Threading->ExecuteOnMainThread([self, type, e = std::move(e), x = std::move(eventExtender)]() mutable {
        if (auto service = self.lock()) service->OnMainThread(type, std::move(e), std::move(x));
    });
}

void AnalyticsService::OnMainThread(std::type_index type, std::shared_ptr<const IAnalyticsEvent> e,
                                    std::shared_ptr<IAnalyticsEvent::IExtender> extender) {
    try {
        // Held through the whole handling. It is recursive, so a handler that registers another
        // handler or tracks an event on this thread does not deadlock.
        std::lock_guard guard(_eventsQueueLock);
        if (!_environment.IsKitInitialized()) {
            // Capturing plain this is enough: the closure lives in the service's own queue and
            // runs only from this method, whose caller holds a shared_ptr.
            _eventsQueue.push_back([this, type, e, extender] { Handle(type, e, extender); });
            return;
        }
        if (!_eventsQueue.empty()) {
            // Taken out of the member first, because a queued action may re-enter this method and
            // must not find the same actions again. The queue drains when the first event after
            // initialisation arrives: with A and B waiting, the arrival of C handles A, B, then C.
            auto queued = std::move(_eventsQueue);
            _eventsQueue.clear();
            for (auto& action : queued) action();
        }
        Handle(type, e, extender);
    } catch (...) {
        // Catches what SafeInvoke does not cover, such as a failure while the contexts are
        // updated.
        _environment.Logger->LogError(Origin(), "TrackEvent error", std::current_exception());
    }
}

// Runs before the handlers, so a report already sees the state its own event produced. The
// branches are exclusive: the first matching event type wins.
bool AnalyticsService::UpdateContexts(const IAnalyticsEvent& e) {
    auto& ads = _analyticsContext.AdsContext;
    const double now = KitClock::RealtimeSinceStartup();
    if (auto* ex = dynamic_cast<const NavrokExceptionEvent*>(&e)) {
        auto firebase = NavrokPlatform::Firebase();
        // Crashlytics gets the exception only when Firebase is ready and collection is on; in
        // either case the event still goes on to its handler.
        if (firebase && FirebaseEventBuilder::FirebaseReady() && firebase->IsCrashlyticsCollectionEnabled()) {
            if (!ex->Message.empty()) {
                firebase->CrashlyticsLog("Error [" + ex->Message + "]");
                std::exception_ptr recorded = std::make_exception_ptr(std::runtime_error(ex->Message));
                if (ex->Cause) {
                    try {
                        std::rethrow_exception(ex->Cause);
                    } catch (...) {
                        try {
                            // Must be thrown while the cause is being handled, because
                            // throw_with_nested attaches the current exception. For message "save
                            // failed" and cause "disk full", the recorded exception says "save
                            // failed" and carries "disk full" inside.
                            std::throw_with_nested(std::runtime_error(ex->Message));
                        } catch (...) {
                            recorded = std::current_exception();
                        }
                    }
                }
                firebase->CrashlyticsRecordException(recorded);
            } else if (ex->Cause) {
                firebase->CrashlyticsRecordException(ex->Cause);
            }
        }
    } else if (auto* start = dynamic_cast<const GameStartEvent*>(&e)) {
        // Handle has already counted this event, so the value is set rather than incremented. If
        // three events came earlier, the count goes to 4, is set to 1 here, and the next event
        // becomes number 2.
        _analyticsContext.SessionContext.SessionEventId = 1;
        _analyticsContext.SessionContext.SessionId = start->SessionId;
    } else if (auto* complete = dynamic_cast<const LevelCompleteEvent*>(&e)) {
        _cpaEventsService->TrackLevelComplete(complete->LevelContext.LevelNumber);
    } else if (auto* level = dynamic_cast<const LevelStartEvent*>(&e)) {
        // Starting the same level again replaces its earlier start time, since both starts give
        // the same key.
        _analyticsContext.ProgressionContext.LevelsStartTime[level->LevelContext.ToKey()] = now;
    } else if (auto* request = dynamic_cast<const AdRequestEvent*>(&e)) {
        const auto t = request->AdvertisementType;
        // A new request opens a new cycle for this ad type: the count goes up and everything kept
        // about the previous ad is cleared below, so that later reports do not mix two ads. Other
        // ad types are untouched.
        ads.IncrementAdRequestCount(t);
        ads.SetRequestStartTime(t, static_cast<float>(now));
        ads.ClearLoadedAd(t);
        ads.ClearCreativeReviewId(t);
        ads.ClearAdWatchStartTime(t);
        ads.ClearLevelContext(t);
    } else if (auto* shown = dynamic_cast<const AdShownEvent*>(&e)) {
        if (shown->Success) _cpaEventsService->TrackAdImpression(shown->AdvertisementType);
        // Ties the shown ad to its request. If the third request led to this ad, the stored id
        // stays 3 while a fourth request is made, until the next shown event. A failed show is
        // recorded as well; only the CPA impression depends on Success.
        ads.SetLastWatchedAdRequestId(shown->AdvertisementType, ads.GetRequestCount(shown->AdvertisementType));
    } else if (auto* started = dynamic_cast<const AdStartEvent*>(&e)) {
        ads.SetAdWatchStartTime(started->AdvertisementType, now);
    } else if (auto* loaded = dynamic_cast<const AdLoadedEvent*>(&e)) {
        ads.SetLoadedAd(loaded->AdvertisementType, loaded->MaxSdkAdInfo);
    } else if (auto* creative = dynamic_cast<const AdReviewCreativeIdGeneratedEvent*>(&e)) {
        ads.SetCreativeReviewId(creative->AdType, creative->CreativeId);
        // Stops Handle here: the event only feeds the contexts, so it needs no handler and causes
        // no warning. It has still been counted in the session.
        return false;
    } else if (auto* levelContext = dynamic_cast<const ShowAdsLevelContextEvent*>(&e)) {
        ads.SetLevelContext(levelContext->AdvertisementType, levelContext->LevelContext);
        return false;
    }
    return true;
}

void AnalyticsService::Handle(std::type_index type, const std::shared_ptr<const IAnalyticsEvent>& e,
                              const std::shared_ptr<IAnalyticsEvent::IExtender>& extender) {
    _analyticsContext.SessionContext.CountEvent();
    if (!UpdateContexts(*e)) return;
    // Looks up the exact type passed to TrackEvent, not a base type, so a derived event needs its
    // own registration.
    auto it = _handlers.find(type);
    if (it == _handlers.end()) {
        _environment.Logger->LogWarning(Origin(), "No event handler found for [" + e->ToString() + "]");
        return;
    }
    const auto handler = it->second;
    const auto& context = _analyticsContext;
    // A handler implements only the report interfaces it wants; each cast skips the ones it lacks.
    if (_environment.IsDebugDevice())
        if (auto* debug = dynamic_cast<IDebugEventHandler*>(handler.get()))
            SafeInvoke([&] { debug->TrackDebugEvent(*e, context); }, "tracking debug event");
    if (auto* firebase = dynamic_cast<IFirebaseEventHandler*>(handler.get()))
        SafeInvoke([&] { firebase->TrackFirebaseEvent(*e, context, extender.get()); }, "tracking firebase event");
    if (auto* skelvar = dynamic_cast<ISkelvarEventHandler*>(handler.get()))
        SafeInvoke([&] { skelvar->TrackSkelvarEvent(*e, context); }, "tracking skelvar event");
    // Last because its answer may come later, after this method has returned.
    RunAdjustReport(handler, e);
}

// Asks Adjust whether it is enabled and reports from the answer. The closure shares ownership of
// handler and event, which must outlive the call, but holds the service weakly.
void AnalyticsService::RunAdjustReport(const std::shared_ptr<IAnalyticsEventHandler>& handler,
                                       const std::shared_ptr<const IAnalyticsEvent>& e) {
    auto adjust = _environment.Adjust;
    std::weak_ptr<AnalyticsService> self = weak_from_this();
    auto onAnswer = [self, handler, e](bool enabled) {
        auto service = self.lock();
        if (!service) return;
        if (!enabled) {
            // Once per process: every handled event asks, and a line per event would only repeat itself.
            if (!service->_adjustDisabledLogged.exchange(true))
                service->_environment.Logger->LogError(Origin(), "Adjust disabled", nullptr);
            return;
        }
        // Checked only after the answer, so a handler without an Adjust report also asks and can
        // trigger the disabled line.
        auto* report = dynamic_cast<IAdjustEventHandler*>(handler.get());
        if (!report) return;
        // Handle's lock may already be released when the answer arrives, so it is taken again to
        // read the contexts. If the answer comes within Handle, the recursive lock allows it.
        std::lock_guard guard(service->_eventsQueueLock);
        service->SafeInvoke([&] { report->TrackAdjustEvent(*e, service->_analyticsContext); }, "tracking adjust event");
    };
    if (!adjust) {
        onAnswer(false);
        return;
    }
    auto threading = _environment.Threading;
    // The answer comes on Adjust's thread; the report reads the contexts, which live on the main thread.
    adjust->IsEnabled([threading, onAnswer](bool enabled) {
        if (threading) threading->ExecuteOnMainThread([onAnswer, enabled] { onAnswer(enabled); });
    });
}

// Returns what is known now, possibly empty, without waiting. An empty id starts a query whose
// answer is stored for a later call.
std::string AnalyticsService::AdjustAdId() const {
    std::string id;
    {
        // Released before GetAdid is called: the callback locks the same non-recursive mutex and
        // would deadlock if the answer came at once on this thread.
        std::lock_guard guard(_adjustAdIdMutex);
        id = _adjustAdId;
    }
    if (id.empty() && _environment.Adjust && _adjustStarted.load()) {
        std::weak_ptr<const AnalyticsService> self = weak_from_this();
        _environment.Adjust->GetAdid([self](const std::string& adId) {
            if (auto service = self.lock()) const_cast<AnalyticsService&>(*service).HandleAdjustAdId(adId);
        });
    }
    return id;
}

void AnalyticsService::SaveAdjustAdId(const std::string& adId) {
    if (!_environment.Threading) return;
    // The id can arrive on Adjust's thread, so the write is moved to the main thread. The task
    // copies the id and does not use the service, so it needs no weak pointer.
    _environment.Threading->ExecuteOnMainThread([adId] {
        engine::PlayerPrefs::SetString(AdjustAdIdKey, adId);
        engine::PlayerPrefs::Save();
    });
}

// Takes the answer to an explicit query, and the first valid id wins. Once one is held, later
// answers are ignored without a log line; before that, an empty or "GDPR_Consent" answer is logged
// and not stored.
void AnalyticsService::HandleAdjustAdId(const std::string& adId) {
    {
        std::lock_guard guard(_adjustAdIdMutex);
        if (!_adjustAdId.empty()) return;
        if (adId.empty()) {
            _environment.Logger->LogError(Origin(), "Adjust ad id is empty", nullptr);
            return;
        }
        if (adId == "GDPR_Consent") {
            _environment.Logger->LogError(Origin(), "Adjust ad id is GDPR_Consent", nullptr);
            return;
        }
        _adjustAdId = adId;
    }
    SaveAdjustAdId(adId);
}

// Unlike the query answer, a session's id replaces the one held. With "a1" held, "b2" is stored
// and saved, while another "a1" changes nothing and avoids a write. Invalid ids are ignored
// silently.
void AnalyticsService::HandleSessionSuccess(const std::string& adId) {
    {
        std::lock_guard guard(_adjustAdIdMutex);
        if (!ValidAdId(adId) || adId == _adjustAdId) return;
        _adjustAdId = adId;
    }
    SaveAdjustAdId(adId);
}

// Passes a new attribution to the UA service, the debug log, Skelvar and Firebase, all in one
// main-thread task that ends early if the service is gone.
void AnalyticsService::HandleAttributionChange(const AdjustAttribution& a) {
    if (!_environment.Threading) return;
    std::weak_ptr<AnalyticsService> self = weak_from_this();
    _environment.Threading->ExecuteOnMainThread([self, a] {
        auto service = self.lock();
        if (!service) return;
        auto& logger = *service->_environment.Logger;
        if (service->_uaService) service->_uaService->UpdateCampaignType(Services::AdjustAttribution{a.Campaign});
        if (service->_environment.IsDebugDevice()) {
            std::string cost;
            if (a.CostAmount) {
                char buffer[32];
                // %g keeps six significant digits, so the text fits the buffer: 0.25 gives "0.25"
                // and 1234567 gives "1.23457e+06". An absent cost leaves the text empty.
                std::snprintf(buffer, sizeof buffer, "%g", *a.CostAmount);
                cost = buffer;
            }
            logger.Log(Origin(), "Adjust attribution change network:" + a.Network + " campaign:" + a.Campaign +
                                         " creative:" + a.Creative + " adgroup:" + a.Adgroup + " tracker_token:" +
                                         a.TrackerToken + " cost:" + cost + " currency:" + a.CostCurrency);
        }
        std::string adid;
        {
            // Copied under the lock so the mutex is not held during the sends below. The id may
            // still be empty if Adjust has not supplied one.
            std::lock_guard guard(service->_adjustAdIdMutex);
            adid = service->_adjustAdId;
        }
        try {
            // The argument order differs from AttributionInfo below: here the ad id and ad group
            // come last, there the ad id is first.
            RemoteConfig::Skelvar::SendAttribution(a.Network, a.Campaign, a.Creative, a.TrackerToken, adid, a.Adgroup);
            AttributionInfo info{adid, a.Network, a.Campaign, a.Adgroup, a.Creative, a.TrackerToken, a.CostCurrency};
            RemoteConfig::Skelvar::SendEvent("conversion_data", engine::ToJson(info));
        } catch (const std::exception& ex) {
            logger.LogError(Origin(),
                            std::string("Failure while sending attribution change to Skelvar [") + ex.what() + "]",
                            std::current_exception());
        }
        // A separate try, so a failed Skelvar send does not prevent the Firebase event. An absent
        // cost is sent as 0.0 here, unlike the empty text in the debug line.
        try {
            FirebaseEventBuilder("attribution_change")
                    .WithGameContext(service->_analyticsContext.GameContext)
                    .AddParameter("att_network", a.Network)
                    .AddParameter("att_campaign", a.Campaign)
                    .AddParameter("att_creative", a.Creative)
                    .AddParameter("att_adid", adid)
                    .AddParameter("att_adgroup", a.Adgroup)
                    .AddParameter("att_tracker_token", a.TrackerToken)
                    .AddParameter("cost", a.CostAmount.value_or(0.0))
                    .AddParameter("currency", a.CostCurrency)
                    .LogEvent();
        } catch (const std::exception& ex) {
            logger.LogError(Origin(),
                            std::string("Failure while sending attribution change to Firebase [") + ex.what() + "]",
                            std::current_exception());
        }
    });
}

void AnalyticsService::StartAdjust() {
    auto adjust = _environment.Adjust;
    const auto& game = _analyticsContext.GameContext;
    if (adjust) {
        // The global parameters are added before InitSdk so that they are in place when the SDK
        // starts.
        adjust->AddGlobalCallbackParameter("config_version_initial", game.InitialConfigVersion);
        adjust->AddGlobalCallbackParameter("config_version_current", game.CurrentConfigVersion);
        adjust->AddGlobalCallbackParameter("session_id", std::to_string(_analyticsContext.SessionContext.SessionId));
        adjust->AddGlobalCallbackParameter("navrok_build_id", game.BuildId);
        adjust->AddGlobalCallbackParameter("navrok_user_id",
                                           engine::PlayerPrefs::GetString(SystemLoadTracking::UserIdKey));
    }
    // A missing SDK and an empty token end the same way: one error line, and _adjustStarted stays
    // false, so AdjustAdId never queries.
    if (_environment.AdjustAppToken.empty() || !adjust) {
        _environment.Logger->LogError(Origin(), "Adjust token is not defined", nullptr);
        return;
    }
    std::weak_ptr<AnalyticsService> self = weak_from_this();
    // Set before InitSdk, so an AdjustAdId call made while the SDK is starting can already query
    // it.
    _adjustStarted = true;
    adjust->InitSdk(
            _environment.AdjustAppToken,
            [self](const AdjustAttribution& attribution) {
                if (auto service = self.lock()) service->HandleAttributionChange(attribution);
            },
            [self](const std::string& adid) {
                if (auto service = self.lock()) service->HandleSessionSuccess(adid);
            });
    // A saved id is used directly and spares the query. Otherwise the answer goes through
    // HandleAdjustAdId, which saves it for the next start.
    if (engine::PlayerPrefs::HasKey(AdjustAdIdKey)) {
        std::lock_guard guard(_adjustAdIdMutex);
        _adjustAdId = engine::PlayerPrefs::GetString(AdjustAdIdKey);
    } else {
        adjust->GetAdid([self](const std::string& adId) {
            if (auto service = self.lock()) service->HandleAdjustAdId(adId);
        });
    }
    char line[64];
    // Two decimals, so 3.456 seconds is logged as "3.46s"; snprintf cuts off anything beyond the
    // buffer.
    std::snprintf(line, sizeof line, "Adjust initialized @ %.2fs", TimeUtils::GetSecondsSinceProcessStarted());
    _environment.Logger->Log(Origin(), line);
}

void AnalyticsService::ReportSystemLoadTracking() {
    // Read once, so the four engine events carry the same reference time and can be compared with
    // each other.
    const double engineTime = KitClock::RealtimeSinceStartup();
    const auto& t = SystemLoadTracking::State();
    TrackEvent(std::make_shared<EngineLoadEvent>("SubsystemRegistration", t.SubsystemRegistration,
                                                 t.SubsystemRegistrationActivity, engineTime));
    TrackEvent(std::make_shared<EngineLoadEvent>("AfterAssembliesLoaded", t.AfterAssembliesLoaded,
                                                 t.AfterAssembliesLoadedActivity, engineTime));
    TrackEvent(std::make_shared<EngineLoadEvent>("BeforeSplashScreen", t.BeforeSplashScreen,
                                                 t.BeforeSplashScreenActivity, engineTime));
    TrackEvent(std::make_shared<EngineLoadEvent>("RuntimeInitialized", t.RuntimeInitialized,
                                                 t.RuntimeInitializedActivity, engineTime));
    // Like the events above, this goes through TrackEvent and so waits in the queue if the kit is
    // not ready yet.
    TrackEvent(std::make_shared<SubsystemLoadEvent>("Skelvar", "", t.SkelvarInitStarted, t.SkelvarInitialized,
                                                    t.SkelvarInitializedActivity));
}

}  // namespace Services::Analytics

namespace Services::Analytics {

std::shared_ptr<IAnalyticsService> StartAnalyticsService(const NavrokBaseServices& services,
                                                         AnalyticsService::Environment environment) {
    environment.Logger = services.Logger;
    environment.Threading = services.Threading;
    // Taken once, at this moment: a later SetAdjust does not reach this service, so the SDK must
    // be installed before this call.
    environment.Adjust = AnalyticsPlatform::Adjust();
    environment.Data = services.Data;
    std::string buildId;
    // Without available build information the id stays empty and BuildInfoAvailable keeps the
    // value the caller passed.
    if (services.BuildInfo && services.BuildInfo->IsAvailable() && services.BuildInfo->BuildInfo()) {
        environment.BuildInfoAvailable = true;
        buildId = services.BuildInfo->BuildInfo()->Id;
    }
    auto data = services.Data;
    // Copied out first, because the environment is moved into the service below and Firebase needs
    // the same check.
    auto kitInitialized = environment.IsKitInitialized;
    // With no data service, the service still starts, with no CPA events and empty version
    // strings.
    auto service = std::make_shared<AnalyticsService>(
            data ? data->CpaEvents() : std::vector<CpaEvent>{}, data ? data->CurrentConfigVersion() : "",
            data ? data->InitialConfigVersion() : "", buildId, services.UaService, std::move(environment));
    // Only after make_shared has returned does weak_from_this give a usable pointer; called from
    // the constructor, Start would set up callbacks that never reach the service.
    service->Start();
    FirebaseInit::Start(services, std::move(kitInitialized));
    return service;
}

}  // namespace Services::Analytics
