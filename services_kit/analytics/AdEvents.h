#pragma once
#include "services_kit/ads/IUserMessagingPlatform.h"
#include "services_kit/analytics/AdType.h"
#include "services_kit/analytics/LevelContext.h"
#include "services_kit/analytics/LoadTimeInfoEvent.h"
#include "services_kit/base/IMaxSdk.h"

#include <optional>
#include <string>
#include <vector>

// The advertisement and consent events of the kit.
namespace Services::Analytics::Events {

/// A loader asked MAX for an ad.
class AdRequestEvent final : public IAnalyticsEvent {
public:
    explicit AdRequestEvent(AdType type) : AdvertisementType(type) {}
    NAVROK_EVENT_NAME(AdRequestEvent)
    AdType AdvertisementType;
};

/// MAX loaded an ad.
class AdLoadedEvent final : public IAnalyticsEvent {
public:
    AdLoadedEvent(AdType type, std::string adUnitId, MaxSdkAdInfo info)
        : AdvertisementType(type), AdUnitId(std::move(adUnitId)), MaxSdkAdInfo(std::move(info)) {}
    NAVROK_EVENT_NAME(AdLoadedEvent)
    AdType AdvertisementType;
    std::string AdUnitId;
    Services::MaxSdkAdInfo MaxSdkAdInfo;
};

/// The first load of an ad type in this process (before its AdLoadedEvent).
class AdFirstLoadEvent final : public IAnalyticsEvent {
public:
    AdFirstLoadEvent(AdType type, std::string adUnitId, MaxSdkAdInfo info)
        : AdvertisementType(type), AdUnitId(std::move(adUnitId)), MaxSdkAdInfo(std::move(info)) {}
    NAVROK_EVENT_NAME(AdFirstLoadEvent)
    AdType AdvertisementType;
    std::string AdUnitId;
    Services::MaxSdkAdInfo MaxSdkAdInfo;
};

/// A MAX load failed.
class AdLoadFailedEvent final : public IAnalyticsEvent {
public:
    AdLoadFailedEvent(AdType type, std::string adUnitId, MaxSdkErrorInfo error)
        : AdvertisementType(type), AdUnitId(std::move(adUnitId)), MaxSdkErrorInfo(std::move(error)) {}
    NAVROK_EVENT_NAME(AdLoadFailedEvent)
    AdType AdvertisementType;
    std::string AdUnitId;
    Services::MaxSdkErrorInfo MaxSdkErrorInfo;
};

/// The ad-quality monitor blocked a creative.
class AdLoadBlockEvent final : public IAnalyticsEvent {
public:
    AdLoadBlockEvent(std::string network, std::string adType, std::string creativeId, std::string adUnitId,
                     std::string blockReasons)
        : AdNetwork(std::move(network)),
          AdType(std::move(adType)),
          AdCreativeId(std::move(creativeId)),
          AdUnitId(std::move(adUnitId)),
          BlockReasons(std::move(blockReasons)) {}
    NAVROK_EVENT_NAME(AdLoadBlockEvent)
    std::string AdNetwork;
    std::string AdType;
    std::string AdCreativeId;
    std::string AdUnitId;
    std::string BlockReasons;
};

/// The review creative id of an ad (updates the ads context only).
class AdReviewCreativeIdGeneratedEvent final : public IAnalyticsEvent {
public:
    AdReviewCreativeIdGeneratedEvent(std::string adUnitId, std::string creativeId, Analytics::AdType type)
        : AdUnitId(std::move(adUnitId)), CreativeId(std::move(creativeId)), AdType(type) {}
    NAVROK_EVENT_NAME(AdReviewCreativeIdGeneratedEvent)
    std::string AdUnitId;
    std::string CreativeId;
    Analytics::AdType AdType;
};

/// The level of a show request (updates the ads context only).
class ShowAdsLevelContextEvent final : public IAnalyticsEvent {
public:
    ShowAdsLevelContextEvent(AdType type, Analytics::LevelContext level)
        : AdvertisementType(type), LevelContext(std::move(level)) {}
    NAVROK_EVENT_NAME(ShowAdsLevelContextEvent)
    AdType AdvertisementType;
    Analytics::LevelContext LevelContext;
};

/// An interstitial could have been shown here.
class AdPotentialEvent final : public IAnalyticsEvent {
public:
    AdPotentialEvent(AdType type, std::string placementId, Analytics::LevelContext level)
        : AdvertisementType(type), PlacementId(std::move(placementId)), LevelContext(std::move(level)) {}
    NAVROK_EVENT_NAME(AdPotentialEvent)
    AdType AdvertisementType;
    std::string PlacementId;
    Analytics::LevelContext LevelContext;
};

/// A show found no ready ad.
class AdNoFillEvent final : public IAnalyticsEvent {
public:
    AdNoFillEvent(AdType type, std::string placementId)
        : AdvertisementType(type), PlacementId(std::move(placementId)) {}
    NAVROK_EVENT_NAME(AdNoFillEvent)
    AdType AdvertisementType;
    std::string PlacementId;
};

/// A show started.
class AdStartEvent final : public IAnalyticsEvent {
public:
    AdStartEvent(AdType type, std::string placementId, std::string adUnitId)
        : AdvertisementType(type), PlacementId(std::move(placementId)), AdUnitId(std::move(adUnitId)) {}
    NAVROK_EVENT_NAME(AdStartEvent)
    AdType AdvertisementType;
    std::string PlacementId;
    std::string AdUnitId;
};

/// A shown ad was closed.
class AdShownEvent final : public IAnalyticsEvent {
public:
    AdShownEvent(AdType type, std::string placementId, bool success, MaxSdkAdInfo info)
        : AdvertisementType(type), PlacementId(std::move(placementId)), Success(success), AdInfo(std::move(info)) {}
    NAVROK_EVENT_NAME(AdShownEvent)
    AdType AdvertisementType;
    std::string PlacementId;
    bool Success;
    MaxSdkAdInfo AdInfo;
};

/// The reward of a rewarded ad was earned.
class AdRewardCompleteEvent final : public IAnalyticsEvent {
public:
    AdRewardCompleteEvent(AdType type, std::string placementId, MaxSdkAdInfo info)
        : AdvertisementType(type), PlacementId(std::move(placementId)), MaxSdkAdInfo(std::move(info)) {}
    NAVROK_EVENT_NAME(AdRewardCompleteEvent)
    AdType AdvertisementType;
    std::string PlacementId;
    Services::MaxSdkAdInfo MaxSdkAdInfo;
};

/// An interstitial is shown in place of a rewarded ad.
class AdRewardedReplaceEvent final : public IAnalyticsEvent {
public:
    AdRewardedReplaceEvent(std::string reason, std::string interNetwork, double interRevenue,
                           std::optional<std::string> rewardedNetwork, double rewardedRevenue)
        : Reason(std::move(reason)),
          InterNetwork(std::move(interNetwork)),
          InterRevenue(interRevenue),
          RewardedNetwork(std::move(rewardedNetwork)),
          RewardedRevenue(rewardedRevenue) {}
    NAVROK_EVENT_NAME(AdRewardedReplaceEvent)
    std::string Reason;
    std::string InterNetwork;
    double InterRevenue;
    std::optional<std::string> RewardedNetwork;  ///< null when no rewarded ad is loaded
    double RewardedRevenue;
};

/// Revenue was paid for an ad.
class AdRevenuePaidEvent final : public IAnalyticsEvent {
public:
    AdRevenuePaidEvent(AdType type, std::string adUnitId, MaxSdkAdInfo info)
        : AdvertisementType(type), AdUnitId(std::move(adUnitId)), MaxSdkAdInfo(std::move(info)) {}
    NAVROK_EVENT_NAME(AdRevenuePaidEvent)
    AdType AdvertisementType;
    std::string AdUnitId;
    Services::MaxSdkAdInfo MaxSdkAdInfo;
};

/// An impression (no sender; no handler).
class AdImpressionEvent final : public IAnalyticsEvent {
public:
    AdImpressionEvent(AdType type, std::string adUnitId, MaxSdkAdInfo info)
        : AdvertisementType(type), AdUnitId(std::move(adUnitId)), MaxSdkAdInfo(std::move(info)) {}
    NAVROK_EVENT_NAME(AdImpressionEvent)
    AdType AdvertisementType;
    std::string AdUnitId;
    Services::MaxSdkAdInfo MaxSdkAdInfo;
};

/// MAX started, with its mediated networks.
class ApplovinMaxInitEvent final : public LoadTimeInfoEvent {
public:
    ApplovinMaxInitEvent(std::string version, std::vector<MaxMediatedNetworkInfo> networks)
        : Version(std::move(version)), AvailableMediatedNetworks(std::move(networks)) {}
    NAVROK_EVENT_NAME(ApplovinMaxInitEvent)
    std::string Version;
    std::vector<MaxMediatedNetworkInfo> AvailableMediatedNetworks;
};

/// The consent platform's status.
class ConsentStatusEvent final : public LoadTimeInfoEvent {
public:
    explicit ConsentStatusEvent(Ads::ConsentStatus status) : Status(status) {}
    NAVROK_EVENT_NAME(ConsentStatusEvent)
    Ads::ConsentStatus Status;
};

/// A consent form is shown.
class ConsentShowEvent final : public LoadTimeInfoEvent {
public:
    explicit ConsentShowEvent(std::string consentType) : ConsentType(std::move(consentType)) {}
    NAVROK_EVENT_NAME(ConsentShowEvent)
    std::string ConsentType;
};

/// The user acted on a consent form.
class ConsentActionEvent final : public LoadTimeInfoEvent {
public:
    ConsentActionEvent(std::string consentType, std::string action, double duration)
        : ConsentType(std::move(consentType)), Action(std::move(action)), Duration(duration) {}
    NAVROK_EVENT_NAME(ConsentActionEvent)
    std::string ConsentType;
    std::string Action;
    double Duration;
};

/// The consent update or form failed; the given process time is not kept (the times are taken now).
class ConsentErrorEvent final : public LoadTimeInfoEvent {
public:
    ConsentErrorEvent(std::string type, int errorCode, std::string consentType, float /*processTime*/, double duration,
                      std::string message)
        : Type(std::move(type)),
          ErrorCode(errorCode),
          ConsentType(std::move(consentType)),
          Duration(duration),
          Message(std::move(message)) {}
    NAVROK_EVENT_NAME(ConsentErrorEvent)
    std::string Type;
    int ErrorCode;
    std::string ConsentType;
    double Duration;
    std::string Message;
};

/// The tracking-authorisation status (no sender in this system).
class ConsentAttStatusEvent final : public LoadTimeInfoEvent {
public:
    explicit ConsentAttStatusEvent(std::string status) : Status(std::move(status)) {}
    NAVROK_EVENT_NAME(ConsentAttStatusEvent)
    std::string Status;
};

/// The tracking-authorisation prompt is shown (no sender in this system).
class ConsentAttShowEvent final : public LoadTimeInfoEvent {
public:
    explicit ConsentAttShowEvent(std::string consentType) : ConsentType(std::move(consentType)) {}
    NAVROK_EVENT_NAME(ConsentAttShowEvent)
    std::string ConsentType;
};

/// The user answered the tracking-authorisation prompt (no sender in this system).
class ConsentAttActionEvent final : public LoadTimeInfoEvent {
public:
    ConsentAttActionEvent(std::string consentType, std::string action, double duration)
        : ConsentType(std::move(consentType)), Action(std::move(action)), Duration(duration) {}
    NAVROK_EVENT_NAME(ConsentAttActionEvent)
    std::string ConsentType;
    std::string Action;
    double Duration;
};

}  // namespace Services::Analytics::Events
