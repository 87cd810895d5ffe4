#pragma once
#include "services_kit/ads/ApplovinMaxConfig.h"
#include "services_kit/ads/IAdsLoader.h"
#include "services_kit/ads/IAdsService.h"
#include "services_kit/analytics/AdType.h"
#include "services_kit/base/LifecycleManager.h"
#include "services_kit/base/NavrokBaseServices.h"

#include "engine/routine/Routine.h"

#include <memory>
#include <set>

namespace Services {
class IThreadingService;
}

namespace Services::Ads {

/// Reports, once per format and process, an interstitial or rewarded ad that is neither ready, nor
/// loading, nor waiting for a retry, nor being watched. Checks every `cooldown` seconds on the main thread.
class AdLoadWatchdog final : public IDisposable, public std::enable_shared_from_this<AdLoadWatchdog> {
public:
    static constexpr const char* LoggerOrigin = "AdLoadWatchdog";

    AdLoadWatchdog(int cooldown, std::shared_ptr<IAdsService> adsService, std::shared_ptr<IAdsLoader> adsLoader,
                   ApplovinMaxConfig config, NavrokBaseServices services);

    /// Starts the check loop on the dispatcher and returns at once.
    void StartUpdateTask(IThreadingService& threading);
    /// Ends the loop.
    void Dispose() override { _cancelled = true; }
    /// One round of both checks (the loop's body).
    void Check();

private:
    static engine::Routine Loop(std::weak_ptr<AdLoadWatchdog> self, int cooldown);
    void CheckFormat(Analytics::AdType type);

    int _cooldown;
    std::shared_ptr<IAdsLoader> _adsLoader;
    std::shared_ptr<IAdsService> _adsService;
    ApplovinMaxConfig _config;
    NavrokBaseServices _services;
    bool _cancelled = false;
    std::set<Analytics::AdType> _reportedAds;
};

}  // namespace Services::Ads
