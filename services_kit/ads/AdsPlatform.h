#pragma once
#include "services_kit/ads/IAdQualitySdk.h"
#include "services_kit/ads/IAmazonAps.h"
#include "services_kit/ads/IUserMessagingPlatform.h"

#include <memory>

namespace Services::Standins {
class StandinJournal;
}

namespace Services::Ads {

/// The advertisement SDKs beside MAX: the consent platform, Amazon Publisher Services and the ad-quality
/// monitor. A missing one behaves as an SDK that is not in the build.
class AdsPlatform {
public:
    static std::shared_ptr<IUserMessagingPlatform> Consent();
    static void SetConsent(std::shared_ptr<IUserMessagingPlatform> value);
    static std::shared_ptr<IAmazonAps> Amazon();
    static void SetAmazon(std::shared_ptr<IAmazonAps> value);
    static std::shared_ptr<IAdQualitySdk> AdQuality();
    static void SetAdQuality(std::shared_ptr<IAdQualitySdk> value);
    /// The desktop stand-ins, writing to journal.
    static void InstallDesktopStandIns(std::shared_ptr<Services::Standins::StandinJournal> journal);
    static void Reset();
};

}  // namespace Services::Ads
