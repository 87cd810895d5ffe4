/*
 * Builds the table of kit analytics handlers: one handler per event type, with callbacks that turn
 * the event into Firebase, Skelvar, Adjust or debug output. RegisterKitEventHandlers creates each
 * handler, fills in its callbacks and then registers it with the service. When an event is
 * tracked, a callback combines the event's own fields with the shared AnalyticsContext, which
 * supplies session, level and ad state. Firebase callbacks chain parameters on a
 * FirebaseEventBuilder and must end with LogEvent, as nothing is sent before that call. The small
 * helpers at the top keep event names, durations and common parameters alike across handlers.
 */
#include "services_kit/analytics/KitEventHandlers.h"

#include "services_kit/analytics/AdEvents.h"
#include "services_kit/analytics/AnalyticsService.h"
#include "services_kit/analytics/EventHandler.h"
#include "services_kit/analytics/FirebaseEventBuilder.h"
#include "services_kit/analytics/KitEvents.h"
#include "services_kit/analytics/LevelEvents.h"
#include "services_kit/analytics/SystemLoadTracking.h"
#include "services_kit/base/KitClock.h"
#include "services_kit/base/NavrokBaseServices.h"
#include "services_kit/base/ILoggerOutput.h"
#include "services_kit/base/ILoggerService.h"
#include "services_kit/base/IDataService.h"
#include "services_kit/remote_config/Skelvar.h"

#include "engine/content/JsonMapper.h"
#include "engine/io/Log.h"
#include "engine/io/PlayerPrefs.h"

#include <cstdio>
#include <sstream>

namespace Services::Analytics {

using namespace Events;
using Models::AnalyticsContext;
using X = IAnalyticsEvent::IExtender;
using RemoteConfig::Skelvar;

namespace {

// Default stream formatting keeps six significant digits, so 0.0123456789 becomes "0.0123457" and
// 1234567 becomes "1.23457e+06". That is enough for the debug lines, which are its callers;
// Firebase gets the unrounded number.
std::string Text(double value) {
    std::ostringstream out;
    out << value;
    return out.str();
}
// The format's part of the Firebase event names, as in "ad_" + Stat(t) + "_load". A change to this
// text renames those events.
std::string Stat(AdType type) { return AdTypeExtensions::AsStatValue(type); }
std::string AdInfoText(const MaxSdkAdInfo& i) {
    return "Network:" + i.NetworkName + " Placement:" + i.Placement + " Revenue:" + Text(i.Revenue);
}

/// Starts an event with G and S.
FirebaseEventBuilder GS(const std::string& name, X* x, const AnalyticsContext& c) {
    // Handle goes first so that the extender's parameters stay ahead of the game and session ones.
    auto b = FirebaseEventBuilder::Handle(name, x);
    b.WithGameContext(c.GameContext).WithSessionContext(c.SessionContext);
    // The With... calls return references to this local, so the builder itself is returned by
    // value. Callers may chain on the temporary, which lives until the end of their statement.
    return b;
}

// Seconds since the latest recorded request of this format. The stored start must come from the
// same realtime clock: a request at 12.0 read at 14.5 gives 2.5.
double LoadTime(const AnalyticsContext& c, AdType t) {
    return KitClock::RealtimeSinceStartup() - c.AdsContext.GetRequestStartTime(t);
}

template <class T>
std::shared_ptr<EventHandler<T>> Make(const char* name) {
    // The name becomes the handler's text form; the lookup key is the type T, so the two need not
    // match.
    return std::make_shared<EventHandler<T>>(name);
}

/// The ad-quality format code (given as its number or name) as a kit ad type, and its own name text.
int FormatCode(const std::string& format) {
    // The position in the table is the code. Slot 0 is a filler, and the search starts at 1 so
    // that an empty format cannot match it.
    static const char* names[] = {
            "", "BANNER", "INTERSTITIAL", "NATIVE", "REWARDED", "REWARDED_INTERSTITIAL", "SPLASH_SCREEN"};
    for (int i = 1; i < 7; ++i)
        if (format == names[i]) return i;
    // Text that is no known name is read as a number: "4" gives 4, the same as "REWARDED".
    // std::stoi throws on empty, non-numeric or out-of-range text, and that ends as code 0. It
    // does not limit the result to the table, so callers must cope with other codes.
    try {
        return std::stoi(format);
    } catch (...) {
        return 0;
    }
}
// Picks the kit format whose ad state is looked up. Native, rewarded interstitial, splash screen
// and unknown codes have no case of their own and share MRec.
AdType ToAdType(int code) {
    switch (code) {
        case 1:
            return AdType::Banner;
        case 2:
            return AdType::Interstitial;
        case 4:
            return AdType::Rewarded;
        default:
            return AdType::MRec;
    }
}
// Unlike the table in FormatCode this one has no filler slot, hence code - 1: code 4 reads
// names[3], "rewarded". The range check must stay in front of the lookup, because FormatCode can
// return a number outside 1 to 6.
std::string BlockStat(int code) {
    static const char* names[] = {"banner",   "interstitial",          "native",
                                  "rewarded", "rewarded_interstitial", "splash_screen"};
    return code >= 1 && code <= 6 ? names[code - 1] : "";
}

// Absent progress becomes empty text, not a JSON null or an empty object.
std::string ProgressJson(const std::optional<LevelProgress>& p) { return p ? engine::ToJson(*p) : ""; }

// A duration of exactly 0 means the sender gave none, so it is worked out from the level's
// recorded start. With a start at 40 s and the clock at 100 s the result is 60. If no start is
// recorded under the level's key, 0 is reported.
double CompletionDuration(double duration, const LevelContext& level, const AnalyticsContext& c) {
    if (duration != 0) return duration;
    // ToKey must give the same key here as when the start time was stored, or the level counts as
    // never started.
    auto it = c.ProgressionContext.LevelsStartTime.find(level.ToKey());
    return it == c.ProgressionContext.LevelsStartTime.end() ? 0.0 : KitClock::RealtimeSinceStartup() - it->second;
}

// Read from the preferences at each call, so an id stored after registration is picked up by later
// events.
std::string UserId() { return engine::PlayerPrefs::GetString(SystemLoadTracking::UserIdKey); }

/// Consent events share G, S, LOC, T.
template <class T>
FirebaseEventBuilder Consent(const char* name, X* x, const AnalyticsContext& c, const T& e) {
    // T must also be an ILoadTimeInfoEvent, since the event writes its own time parameters through
    // LoadTimeInfo. The consent handlers add their specific parameters after these shared ones.
    auto b = GS(name, x, c);
    b.WithLocaleInfo().LoadTimeInfo(e);
    return b;
}

}  // namespace

// Call it once the service's environment is filled in: data, build info and logger are copied
// here, and later changes to those members go unseen. Callbacks that need Adjust hold a reference
// to the service and read Env().Adjust at event time, so the service must outlive its handlers.
void RegisterKitEventHandlers(AnalyticsService& service) {
    const auto data = service.Env().Data;
    const auto buildInfo = service.Env().BuildInfoAvailable;
    const auto logger = service.Env().Logger;

    // Starts from Handle rather than GS, so this event carries neither game nor session context.
    auto engineLoad = Make<EngineLoadEvent>("EngineLoadEventHandler");
    engineLoad->Firebase = [](const EngineLoadEvent& e, const AnalyticsContext&, X* x) {
        FirebaseEventBuilder::Handle("engine_load", x)
                .LoadTimeInfo(e)
                .AddParameter("phase", e.Phase)
                .WithEngineVersion()
                .AddParameter("engine_time", e.EngineTime)
                .LogEvent();
    };
    service.RegisterEventHandler(engineLoad);

    auto subsystem = Make<SubsystemLoadEvent>("SubsystemLoadEventHandler");
    subsystem->Firebase = [](const SubsystemLoadEvent& e, const AnalyticsContext& c, X* x) {
        // Consent may still be unknown when a subsystem loads; the empty optional is then passed
        // on to ConsentInfo. The ATT status is a fixed "not_required" here.
        const auto status = SystemLoadTracking::State().ConsentStatus;
        FirebaseEventBuilder::Handle("subsystem_load", x)
                .WithSessionContext(c.SessionContext)
                .LoadTimeInfo(e)
                .ConsentInfo(status ? std::optional<std::string>(Ads::ConsentStatusName(*status)) : std::nullopt,
                             "not_required")
                .AddParameter("subsystem_name", e.SubsystemName)
                .AddParameter("subsystem_version", e.SubsystemVersion)
                .AddParameter("duration", static_cast<double>(e.ProcessTime - e.StartProcessTime))
                .LogEvent();
    };
    // Logs the same difference that Firebase receives as "duration", from the end and start times
    // held by the event.
    subsystem->Debug = [](const SubsystemLoadEvent& e, const AnalyticsContext&) {
        engine::Log::Info("SubsystemLoadEvent SubsystemName:" + e.SubsystemName + " SubsystemVersion:" +
                          e.SubsystemVersion + " SubsystemLoadDuration:" + Text(e.ProcessTime - e.StartProcessTime));
    };
    service.RegisterEventHandler(subsystem);

    auto first = Make<FirstGameStartEvent>("FirstGameStartEventHandler");
    // Sends the stored user id as an event parameter, beside the user property that FirebaseInit
    // sets under the same name.
    first->Firebase = [](const FirstGameStartEvent& e, const AnalyticsContext& c, X* x) {
        GS("first_game_start", x, c).LoadTimeInfo(e).AddParameter("navrok_user_id", UserId()).LogEvent();
    };
    first->Debug = [](const FirstGameStartEvent&, const AnalyticsContext&) {
        engine::Log::Info("FirstGameStartEvent");
    };
    service.RegisterEventHandler(first);

    auto gameStart = Make<GameStartEvent>("GameStartEventHandler");
    gameStart->Firebase = [buildInfo](const GameStartEvent& e, const AnalyticsContext& c, X* x) {
        // The builder is kept in a variable because the build id is added conditionally before
        // sending.
        auto b = GS("game_start", x, c);
        b.LoadTimeInfo(e)
                .AddParameter("navrok_version", std::string(NavrokInfo::Version))
                .AddParameter("local_config", e.IsLocalConfig)
                .AddParameter("navrok_user_id", UserId());
        // The flag was copied at registration; without build info the parameter is left out rather
        // than sent empty.
        if (buildInfo) b.AddParameter("navrok_build_id", c.GameContext.BuildId);
        b.LogEvent();
    };
    gameStart->Skelvar = [](const GameStartEvent&, const AnalyticsContext& c) {
        char loadTime[32];
        // Rounds to whole seconds, so 12.6 becomes "13". The text holds just a number, so it needs
        // no escaping in the hand-built JSON below.
        std::snprintf(loadTime, sizeof loadTime, "%.0f", KitClock::RealtimeSinceStartup());
        // Both values are written as quoted JSON strings, although they are numbers.
        Skelvar::SendEvent("game_start", std::string("{\"load_time\":\"") + loadTime + "\",\"session_nr\":\"" +
                                                 std::to_string(c.SessionContext.SessionId) + "\"}");
    };
    gameStart->Debug = [](const GameStartEvent& e, const AnalyticsContext&) {
        engine::Log::Info("GameStartEvent SessionId:" + std::to_string(e.SessionId));
    };
    service.RegisterEventHandler(gameStart);

    auto levelStart = Make<LevelStartEvent>("LevelStartEventHandler");
    levelStart->Firebase = [](const LevelStartEvent& e, const AnalyticsContext& c, X* x) {
        // A start of level 1 sends two events: "first_level_start" with the type and name, then
        // the ordinary "level_start" with the full level context. Other levels send the second
        // alone.
        if (e.LevelContext.LevelNumber == 1)
            GS("first_level_start", x, c)
                    .AddParameter("level_type", e.LevelContext.LevelType)
                    .AddParameter("level_name", e.LevelContext.LevelName)
                    .LogEvent();
        GS("level_start", x, c).WithLevelContext(e.LevelContext).LogEvent();
    };
    levelStart->Skelvar = [](const LevelStartEvent& e, const AnalyticsContext&) {
        Skelvar::LevelStart(e.LevelContext.LevelNumber);
    };
    levelStart->Adjust = [data, &service](const LevelStartEvent& e, const AnalyticsContext&) {
        // Adjust hears of level 1 alone, matching the extra Firebase event above.
        if (e.LevelContext.LevelNumber != 1 || !data) return;
        // Read at event time, so a configuration that arrives after registration still counts. The
        // token is optional, and a missing or empty one turns this report off.
        const auto token = data->AdConfig().adjustFirstLevelStartToken;
        if (!token || token->empty() || !service.Env().Adjust) return;
        service.Env().Adjust->TrackEvent(
                *token, {{"level_type", e.LevelContext.LevelType}, {"level_name", e.LevelContext.LevelName}});
    };
    levelStart->Debug = [](const LevelStartEvent& e, const AnalyticsContext&) {
        engine::Log::Info("LevelStartEvent Level:" + e.LevelContext.ToString());
    };
    service.RegisterEventHandler(levelStart);

    auto restart = Make<LevelRestartEvent>("LevelRestartEventHandler");
    // The event has a bare level number instead of a LevelContext, hence OnLevel, which adds no
    // level type or name from the event.
    restart->Firebase = [](const LevelRestartEvent& e, const AnalyticsContext& c, X* x) {
        GS("level_restart", x, c).OnLevel(e.Level).LogEvent();
    };
    restart->Debug = [](const LevelRestartEvent& e, const AnalyticsContext&) {
        engine::Log::Info("LevelRestartEvent Level:" + std::to_string(e.Level));
    };
    service.RegisterEventHandler(restart);

    auto complete = Make<LevelCompleteEvent>("LevelCompleteEventHandler");
    // The event's own duration wins; CompletionDuration falls back to the start time in the
    // progression context when it is 0.
    complete->Firebase = [](const LevelCompleteEvent& e, const AnalyticsContext& c, X* x) {
        GS("level_complete", x, c)
                .WithLevelContext(e.LevelContext)
                .AddParameter("duration", CompletionDuration(e.Duration, e.LevelContext, c))
                .WithProgress(e.Progress)
                .LogEvent();
    };
    // Progress travels as JSON text here, while the Firebase report passes the same optional to
    // WithProgress.
    complete->Skelvar = [](const LevelCompleteEvent& e, const AnalyticsContext&) {
        Skelvar::LevelComplete(e.LevelContext.LevelNumber, ProgressJson(e.Progress));
    };
    complete->Debug = [](const LevelCompleteEvent& e, const AnalyticsContext&) {
        engine::Log::Info("LevelCompleteEvent Level:" + e.LevelContext.ToString());
    };
    service.RegisterEventHandler(complete);

    auto fail = Make<LevelFailEvent>("LevelFailEventHandler");
    // Same duration and progress rules as level_complete, so the two events can be compared. An
    // empty reason is turned into an absent one before it reaches WithFailReason.
    fail->Firebase = [](const LevelFailEvent& e, const AnalyticsContext& c, X* x) {
        GS("level_fail", x, c)
                .WithLevelContext(e.LevelContext)
                .AddParameter("duration", CompletionDuration(e.Duration, e.LevelContext, c))
                .WithProgress(e.Progress)
                .WithFailReason(e.FailReason.empty() ? std::nullopt : std::optional<std::string>(e.FailReason))
                .LogEvent();
    };
    fail->Skelvar = [](const LevelFailEvent& e, const AnalyticsContext&) {
        Skelvar::LevelFail(e.LevelContext.LevelNumber, ProgressJson(e.Progress));
    };
    fail->Debug = [](const LevelFailEvent& e, const AnalyticsContext&) {
        engine::Log::Info("LevelFailEvent Level:" + e.LevelContext.ToString());
    };
    service.RegisterEventHandler(fail);

    auto loaded = Make<AdLoadedEvent>("AdLoadedEventHandler");
    // The ad details come from the event, while the creative id, request number and request start
    // come from the ads context for that format. A rewarded ad requested at 12.0 and loaded at
    // 14.5 reports a load time of 2.5.
    loaded->Firebase = [](const AdLoadedEvent& e, const AnalyticsContext& c, X* x) {
        const auto t = e.AdvertisementType;
        GS("ad_" + Stat(t) + "_load", x, c)
                .AdInfo(e.MaxSdkAdInfo, c.AdsContext.GetAdReviewCreativeId(t))
                .AdExperiment(e.MaxSdkAdInfo)
                .AdRequestId(c.AdsContext.GetRequestCount(t))
                .AdLoadTime(LoadTime(c, t))
                .LogEvent();
    };
    loaded->Skelvar = [](const AdLoadedEvent&, const AnalyticsContext&) {};
    loaded->Debug = [](const AdLoadedEvent& e, const AnalyticsContext&) {
        engine::Log::Info("AdLoadedEvent AdType:" + Stat(e.AdvertisementType) + " " + AdInfoText(e.MaxSdkAdInfo));
    };
    service.RegisterEventHandler(loaded);

    auto block = Make<AdLoadBlockEvent>("AdLoadBlockEventHandler");
    block->Firebase = [](const AdLoadBlockEvent& e, const AnalyticsContext& c, X* x) {
        // The format arrives as text and is used twice: ToAdType picks the ad state to report and
        // BlockStat the event name. "REWARDED" gives code 4, so the Rewarded state is read and the
        // event is "ad_rewarded_block".
        const int code = FormatCode(e.AdType);
        const auto t = ToAdType(code);
        // The event itself has no MaxSdkAdInfo, so the details are taken from the ad that the
        // context holds for this format.
        const auto ad = c.AdsContext.GetLoadedAd(t);
        GS("ad_" + BlockStat(code) + "_block", x, c)
                .AdInfo(ad, c.AdsContext.GetAdReviewCreativeId(t))
                .AdExperiment(ad)
                .AdRequestId(c.AdsContext.GetRequestCount(t))
                .AdLoadTime(LoadTime(c, t))
                .AddParameter("block_reasons", e.BlockReasons)
                .LogEvent();
    };
    block->Debug = [](const AdLoadBlockEvent& e, const AnalyticsContext&) {
        engine::Log::Info("AdLoadBlockEvent " + e.AdType + "/" + e.AdNetwork + "/" + e.AdCreativeId + "/" + e.AdUnitId);
    };
    service.RegisterEventHandler(block);

    auto loadFailed = Make<AdLoadFailedEvent>("AdLoadFailedEventHandler");
    // There is no loaded ad to describe, so AdInfo and AdExperiment are left out and the error
    // fields take their place. The network's code is sent as a number but the SDK's own code as
    // text; reports that read them depend on those types.
    loadFailed->Firebase = [](const AdLoadFailedEvent& e, const AnalyticsContext& c, X* x) {
        const auto t = e.AdvertisementType;
        GS("ad_" + Stat(t) + "_load_error", x, c)
                .AdRequestId(c.AdsContext.GetRequestCount(t))
                .AdLoadTime(LoadTime(c, t))
                .AddParameter("country_code", std::string("US"))
                .AddParameter("network_error_code", static_cast<int64_t>(e.MaxSdkErrorInfo.MediatedNetworkErrorCode))
                .AddParameter("error_code", std::to_string(e.MaxSdkErrorInfo.Code))
                .AddParameter("load_failure_info", e.MaxSdkErrorInfo.AdLoadFailureInfo)
                .LogEvent();
    };
    loadFailed->Debug = [](const AdLoadFailedEvent& e, const AnalyticsContext&) {
        engine::Log::Info("AdLoadFailedEvent AdType:" + Stat(e.AdvertisementType) + " $" +
                          std::to_string(e.MaxSdkErrorInfo.Code) + " " + e.MaxSdkErrorInfo.AdLoadFailureInfo);
    };
    service.RegisterEventHandler(loadFailed);

    auto noFill = Make<AdNoFillEvent>("AdNoFillEventHandler");
    // The level comes from the ads context for this format, because the event brings just the
    // format and the placement.
    noFill->Firebase = [](const AdNoFillEvent& e, const AnalyticsContext& c, X* x) {
        const auto t = e.AdvertisementType;
        GS("ad_" + Stat(t) + "_nofill", x, c)
                .WithLevelContext(c.AdsContext.GetLevelContext(t))
                .AdRequestId(c.AdsContext.GetRequestCount(t))
                .Placement(e.PlacementId)
                .LogEvent();
    };
    noFill->Skelvar = [](const AdNoFillEvent& e, const AnalyticsContext&) {
        // Interstitials alone are passed on; for the other formats this callback does nothing.
        if (e.AdvertisementType == AdType::Interstitial) Skelvar::SendEvent("int_nofill", e.PlacementId);
    };
    noFill->Debug = [](const AdNoFillEvent& e, const AnalyticsContext&) {
        engine::Log::Info("AdNoFillEvent AdType:" + Stat(e.AdvertisementType) + " AdPlacement" + e.PlacementId);
    };
    service.RegisterEventHandler(noFill);

    auto request = Make<AdRequestEvent>("AdRequestEventHandler");
    // The request number is the context's current count, so the count must already include this
    // request when the event is handled. Load, start and error events send the same count, which
    // lets them be matched to the request.
    request->Firebase = [](const AdRequestEvent& e, const AnalyticsContext& c, X* x) {
        GS("ad_" + Stat(e.AdvertisementType) + "_request", x, c)
                .AdRequestId(c.AdsContext.GetRequestCount(e.AdvertisementType))
                .LogEvent();
    };
    // Rebuilds the Firebase event name by hand; keep it in step with the callback above.
    request->Debug = [](const AdRequestEvent& e, const AnalyticsContext& c) {
        engine::Log::Info("AdRequestEvent EventName:ad_" + Stat(e.AdvertisementType) +
                          "_request AdRequestId:" + std::to_string(c.AdsContext.GetRequestCount(e.AdvertisementType)));
    };
    service.RegisterEventHandler(request);

    auto revenue = Make<AdRevenuePaidEvent>("AdRevenuePaidEventHandler");
    // One paid impression sends two Firebase events, or three when the sendAdRevenue flag is on.
    // The first has a common name for all formats, the second carries the format in its name and
    // adds experiment, request and show-time details.
    revenue->Firebase = [data](const AdRevenuePaidEvent& e, const AnalyticsContext& c, X* x) {
        const auto t = e.AdvertisementType;
        const auto& info = e.MaxSdkAdInfo;
        // Creative and level are read once, so the events sent below describe the same impression.
        const auto creative = c.AdsContext.GetAdReviewCreativeId(t);
        const auto level = c.AdsContext.GetLevelContext(t);
        GS("ad_impression", x, c)
                .WithLevelContext(level)
                .AdInfo(info, creative)
                .ADPlatform()
                .AddParameter("ad_source", info.NetworkName)
                .AddParameter("ad_unit_name", e.AdUnitId)
                .AdFormat(t)
                .LogEvent();
        // Uses the id of the last watched ad instead of the current request count, which may
        // already have moved on to the next ad. The show time is measured from the start of
        // watching: begun at 50 s and paid at 53 s gives 3.
        GS("ad_" + Stat(t) + "_impression", x, c)
                .WithLevelContext(level)
                .AdInfo(info, creative)
                .AdExperiment(info)
                .AdRequestId(c.AdsContext.GetLastWatchedAdRequestId(t))
                .AdShowTime(KitClock::RealtimeSinceStartup() - c.AdsContext.GetAdWatchStartTime(t))
                .Placement(info.Placement)
                .LogEvent();
        // The flag is looked up for each impression, so a change in the app flags takes effect
        // without registering again.
        if (data && data->AppFlags().sendAdRevenue)
            GS("ad_revenue", x, c)
                    .WithLevelContext(level)
                    .AdInfo(info, creative)
                    .ADPlatform()
                    .AdFormat(t)
                    .AddParameter("ad_source", info.NetworkName)
                    .AddParameter("ad_unit_name", e.AdUnitId)
                    .LogEvent();
    };
    revenue->Adjust = [data, &service](const AdRevenuePaidEvent& e, const AnalyticsContext&) {
        // Needs the data service, the enabled setting and an Adjust instance; if one is missing,
        // the revenue is not reported to Adjust.
        if (!data || !data->AdConfig().adjustAdRevenueEnabled || !service.Env().Adjust) return;
        const auto& i = e.MaxSdkAdInfo;
        // The values fill AdjustAdRevenue by position: source, revenue, currency, network, unit,
        // placement. Reordering that struct's text fields would still compile but mix up the
        // report. The currency is fixed to USD.
        service.Env().Adjust->TrackAdRevenue(
                {"applovin_max_sdk", i.Revenue, "USD", i.NetworkName, i.AdUnitIdentifier, i.Placement});
    };
    revenue->Debug = [](const AdRevenuePaidEvent& e, const AnalyticsContext&) {
        engine::Log::Info("AdRevenuePaidEvent AdType:" + Stat(e.AdvertisementType) + " " + AdInfoText(e.MaxSdkAdInfo));
    };
    service.RegisterEventHandler(revenue);

    auto shown = Make<AdShownEvent>("AdShownEventHandler");
    // Banner and MRec match neither test and send nothing. The placement id is the whole payload,
    // without JSON around it.
    shown->Skelvar = [](const AdShownEvent& e, const AnalyticsContext&) {
        if (e.AdvertisementType == AdType::Rewarded) Skelvar::SendEvent("rew_shown", e.PlacementId);
        if (e.AdvertisementType == AdType::Interstitial) Skelvar::SendEvent("int_shown", e.PlacementId);
    };
    shown->Debug = [](const AdShownEvent& e, const AnalyticsContext&) {
        engine::Log::Info("AdShownEvent AdType:" + Stat(e.AdvertisementType) + " AdPlacement:" + e.PlacementId);
    };
    service.RegisterEventHandler(shown);

    auto start = Make<AdStartEvent>("AdStartEventHandler");
    start->Firebase = [](const AdStartEvent& e, const AnalyticsContext& c, X* x) {
        const auto t = e.AdvertisementType;
        // Copied once so that AdInfo and AdExperiment describe the same ad.
        const auto ad = c.AdsContext.GetLoadedAd(t);
        GS("ad_" + Stat(t) + "_start", x, c)
                .WithLevelContext(c.AdsContext.GetLevelContext(t))
                .AdInfo(ad, c.AdsContext.GetAdReviewCreativeId(t))
                .AdExperiment(ad)
                .AdRequestId(c.AdsContext.GetRequestCount(t))
                .Placement(e.PlacementId)
                .LogEvent();
    };
    start->Debug = [](const AdStartEvent& e, const AnalyticsContext&) {
        engine::Log::Info("AdStartEvent AdType:" + Stat(e.AdvertisementType) + " AdPlacement:" + e.PlacementId);
    };
    service.RegisterEventHandler(start);

    // The handler's text name says "Received" while the type says "Complete"; dispatch goes by the
    // type.
    auto reward = Make<AdRewardCompleteEvent>("AdRewardReceivedEventHandler");
    reward->Firebase = [](const AdRewardCompleteEvent& e, const AnalyticsContext& c, X* x) {
        const auto t = e.AdvertisementType;
        // The event name is the same for every format, unlike most ad events here, so the format
        // cannot be read from it.
        GS("ad_reward_complete", x, c)
                .WithLevelContext(c.AdsContext.GetLevelContext(t))
                .AdInfo(e.MaxSdkAdInfo, c.AdsContext.GetAdReviewCreativeId(t))
                .AdRequestId(c.AdsContext.GetRequestCount(t))
                .Placement(e.PlacementId)
                .LogEvent();
    };
    service.RegisterEventHandler(reward);

    auto status = Make<ConsentStatusEvent>("ConsentStatusEventHandler");
    status->Firebase = [logger](const ConsentStatusEvent& e, const AnalyticsContext& c, X* x) {
        // The same text goes to Firebase as "cmp_status" and to the crash-reporting key, so both
        // can be searched by one value.
        const std::string name = Ads::ConsentStatusName(e.Status);
        Consent("consent_cmp_status", x, c, e).AddParameter("cmp_status", name).LogEvent();
        // Set after the event is logged, so a Firebase failure thrown by LogEvent leaves the key
        // unchanged. The logger is optional.
        if (logger) logger->SetCustomKey("CMP", name);
    };
    service.RegisterEventHandler(status);

    auto show = Make<ConsentShowEvent>("ConsentShowEventHandler");
    show->Firebase = [](const ConsentShowEvent& e, const AnalyticsContext& c, X* x) {
        Consent("consent_cmp_show", x, c, e).AddParameter("consent_type", e.ConsentType).LogEvent();
    };
    service.RegisterEventHandler(show);

    auto error = Make<ConsentErrorEvent>("ConsentErrorEventHandler");
    // Carries both the kind of error and its code, plus the duration held by the event; nothing is
    // measured here.
    error->Firebase = [](const ConsentErrorEvent& e, const AnalyticsContext& c, X* x) {
        Consent("consent_cmp_error", x, c, e)
                .AddParameter("consent_type", e.ConsentType)
                .AddParameter("error_type", e.Type)
                .AddParameter("error_code", static_cast<int64_t>(e.ErrorCode))
                .AddParameter("error_message", e.Message)
                .AddParameter("duration", e.Duration)
                .LogEvent();
    };
    service.RegisterEventHandler(error);

    auto action = Make<ConsentActionEvent>("ConsentActionEventHandler");
    // Shares its three parameter names with consent_att_action, so the two consent flows can be
    // read alike. The event name tells them apart.
    action->Firebase = [](const ConsentActionEvent& e, const AnalyticsContext& c, X* x) {
        Consent("consent_cmp_action", x, c, e)
                .AddParameter("consent_type", e.ConsentType)
                .AddParameter("action", e.Action)
                .AddParameter("duration", e.Duration)
                .LogEvent();
    };
    service.RegisterEventHandler(action);

    auto attStatus = Make<ConsentAttStatusEvent>("ConsentAttStatusEventHandler");
    // Sends the status text as the event holds it, without the name conversion that the CMP status
    // needs.
    attStatus->Firebase = [](const ConsentAttStatusEvent& e, const AnalyticsContext& c, X* x) {
        Consent("consent_att_status", x, c, e).AddParameter("att_status", e.Status).LogEvent();
    };
    service.RegisterEventHandler(attStatus);

    auto attShow = Make<ConsentAttShowEvent>("ConsentAttShowEventHandler");
    attShow->Firebase = [](const ConsentAttShowEvent& e, const AnalyticsContext& c, X* x) {
        Consent("consent_att_show", x, c, e).AddParameter("consent_type", e.ConsentType).LogEvent();
    };
    service.RegisterEventHandler(attShow);

    auto attAction = Make<ConsentAttActionEvent>("ConsentAttActionEventHandler");
    // Mirrors the CMP action event; a parameter added to one belongs in the other if they are to
    // stay comparable.
    attAction->Firebase = [](const ConsentAttActionEvent& e, const AnalyticsContext& c, X* x) {
        Consent("consent_att_action", x, c, e)
                .AddParameter("consent_type", e.ConsentType)
                .AddParameter("action", e.Action)
                .AddParameter("duration", e.Duration)
                .LogEvent();
    };
    service.RegisterEventHandler(attAction);

    auto firebaseException = Make<FirebaseExceptionEvent>("FirebaseExceptionEventHandler");
    // If Firebase is not ready, the builder holds this event back like the others, so the message
    // arrives after a later successful start.
    firebaseException->Firebase = [](const FirebaseExceptionEvent& e, const AnalyticsContext& c, X* x) {
        GS("frbs_exception", x, c).LoadTimeInfo(e).AddParameter("message", e.Message).LogEvent();
    };
    firebaseException->Debug = [](const FirebaseExceptionEvent& e, const AnalyticsContext&) {
        engine::Log::Info("FirebaseException [" + e.Message + "]");
    };
    service.RegisterEventHandler(firebaseException);

    auto maxInit = Make<ApplovinMaxInitEvent>("ApplovinMaxInitStatusEventHandler");
    maxInit->Firebase = [](const ApplovinMaxInitEvent& e, const AnalyticsContext& c, X* x) {
        int64_t counts[4] = {0, 0, 0, 0};
        // Tallies networks by status value; the mask keeps the index within the four slots, even
        // for an unexpected value. Statuses 0, 0, 1 and 3 give counts of 2, 1, 0 and 1. The
        // parameter names below fix the meaning of each slot, so they must follow the order of the
        // enum.
        for (const auto& n : e.AvailableMediatedNetworks) ++counts[static_cast<int>(n.InitializationStatus) & 3];
        GS("maxsdk_init", x, c)
                .LoadTimeInfo(e)
                .AddParameter("maxsdk_version", e.Version)
                .AddParameter("networks_init_success", counts[0])
                .AddParameter("networks_init_failure", counts[1])
                .AddParameter("networks_not_initialized", counts[2])
                .AddParameter("networks_initializing", counts[3])
                .LogEvent();
    };
    maxInit->Debug = [](const ApplovinMaxInitEvent& e, const AnalyticsContext&) {
        engine::Log::Info("ApplovinMaxInit with [" + std::to_string(e.AvailableMediatedNetworks.size()) +
                          "] mediated networks");
    };
    service.RegisterEventHandler(maxInit);

    auto cpa = Make<CpaAnalyticsEvent>("CpaAnalyticsEventHandler");
    // The event key is handed to Adjust as the event token, with no callback parameters. Without
    // an Adjust instance the event is dropped.
    cpa->Adjust = [&service](const CpaAnalyticsEvent& e, const AnalyticsContext&) {
        if (service.Env().Adjust) service.Env().Adjust->TrackEvent(e.EventKey, {});
    };
    service.RegisterEventHandler(cpa);

    auto exception = Make<NavrokExceptionEvent>("NavrokExceptionEventHandler");
    exception->Firebase = [](const NavrokExceptionEvent& e, const AnalyticsContext& c, X* x) {
        // Starts from Handle and adds the game context alone, so no session parameters are sent.
        auto b = FirebaseEventBuilder::Handle("navrok_exception", x);
        b.WithGameContext(c.GameContext);
        // Message and cause are independent: either, both or neither may be present, and the event
        // is sent in each case. Each present part is also written to the engine log as a warning,
        // outside the debug callback.
        if (!e.Message.empty()) {
            b.AddParameter("message", e.Message);
            engine::Log::Warning(e.Message);
        }
        if (e.Cause) {
            // Type and message are taken from the stored exception once and used for both the
            // Firebase parameters and the warning.
            const auto type = Logging::ExceptionTypeName(e.Cause);
            const auto message = Logging::ExceptionMessage(e.Cause);
            b.AddParameter("cause_type", type)
                    .AddParameter("cause_message", message)
                    .AddParameter("cause_stack_trace", std::string());
            engine::Log::Warning(type + " : " + message);
        }
        b.LogEvent();
    };
    service.RegisterEventHandler(exception);

    auto firstLoad = Make<AdFirstLoadEvent>("AdFirstLoadEventHandler");
    // Reports the same parameters as the ordinary load event under its own name, so the first load
    // can be set against later ones.
    firstLoad->Firebase = [](const AdFirstLoadEvent& e, const AnalyticsContext& c, X* x) {
        const auto t = e.AdvertisementType;
        GS("ad_" + Stat(t) + "_first_load", x, c)
                .AdInfo(e.MaxSdkAdInfo, c.AdsContext.GetAdReviewCreativeId(t))
                .AdExperiment(e.MaxSdkAdInfo)
                .AdRequestId(c.AdsContext.GetRequestCount(t))
                .AdLoadTime(LoadTime(c, t))
                .LogEvent();
    };
    firstLoad->Debug = [](const AdFirstLoadEvent& e, const AnalyticsContext&) {
        engine::Log::Info("AdFirstLoadEvent AdType:" + Stat(e.AdvertisementType) + " " + AdInfoText(e.MaxSdkAdInfo));
    };
    service.RegisterEventHandler(firstLoad);

    auto potential = Make<AdPotentialEvent>("AdPotentialHandler");
    // Takes the level from the event itself, where the no-fill and start events ask the ads
    // context.
    potential->Firebase = [](const AdPotentialEvent& e, const AnalyticsContext& c, X* x) {
        GS("ad_" + Stat(e.AdvertisementType) + "_potential", x, c)
                .WithLevelContext(e.LevelContext)
                .AdRequestId(c.AdsContext.GetRequestCount(e.AdvertisementType))
                .Placement(e.PlacementId)
                .LogEvent();
    };
    potential->Debug = [](const AdPotentialEvent& e, const AnalyticsContext&) {
        engine::Log::Info("AdPotentialEvent AdType:" + Stat(e.AdvertisementType));
    };
    service.RegisterEventHandler(potential);

    auto replace = Make<AdRewardedReplaceEvent>("AdRewardedReplaceEventHandler");
    replace->Firebase = [](const AdRewardedReplaceEvent& e, const AnalyticsContext& c, X* x) {
        auto b = GS("ad_reward_replace", x, c);
        b.AddParameter("replace_reason", e.Reason)
                .AddParameter("inter_network", e.InterNetwork)
                .AddParameter("inter_cpm", e.InterRevenue);
        // The rewarded side is optional. Without a rewarded network its revenue is left out too,
        // so a missing "reward_cpm" means no rewarded ad to compare rather than a value of 0.
        if (e.RewardedNetwork)
            b.AddParameter("reward_network", *e.RewardedNetwork).AddParameter("reward_cpm", e.RewardedRevenue);
        b.LogEvent();
    };
    replace->Debug = [](const AdRewardedReplaceEvent& e, const AnalyticsContext&) {
        engine::Log::Info("AdRewardedReplaceEvent reason = " + e.Reason);
    };
    service.RegisterEventHandler(replace);

    auto config = Make<AppConfigUpdateEvent>("AppConfigUpdateHandler");
    // Sends just the version being replaced; the event supplies no new version to this report.
    config->Firebase = [](const AppConfigUpdateEvent& e, const AnalyticsContext& c, X* x) {
        GS("app_config_update", x, c).AddParameter("previous_config_version", e.PreviousVersion).LogEvent();
    };
    service.RegisterEventHandler(config);
}

}  // namespace Services::Analytics
