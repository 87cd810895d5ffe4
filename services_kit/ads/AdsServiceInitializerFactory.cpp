#include "services_kit/ads/AdsServiceInitializerFactory.h"

#include "services_kit/ads/AdsPlatform.h"
#include "services_kit/ads/AdsServiceInitializer.h"
#include "services_kit/ads/MaxEventRelay.h"
#include "services_kit/base/LifecycleManager.h"
#include "services_kit/base/NavrokPlatform.h"

namespace Services::Ads {

std::shared_ptr<IServiceInitializer<IAdsService>> AdsServiceInitializerFactory::Create(
        AdsServiceInitializerContext context) {
    AdsEnvironment environment;
    environment.Max = NavrokPlatform::MaxSdk();
    environment.Threading = Navrok::ThreadingHandle();
    environment.Amazon = AdsPlatform::Amazon();
    environment.AdQuality = AdsPlatform::AdQuality();
    environment.Consent = AdsPlatform::Consent();
    environment.IsDebugDevice = [] { return Navrok::IsDebugDevice(); };
    if (environment.Max) {
        environment.Relay = std::make_shared<MaxEventRelay>(environment.Max, environment.Threading);
        environment.Relay->Attach();
    }
    auto initializer = std::make_shared<AdsServiceInitializer>(std::move(context), std::move(environment));
    Navrok::LifecycleManager()->AddDisposable(initializer);
    return initializer;
}

void RegisterAdsServices() { Navrok::SetAdsInitializerFactory(std::make_shared<AdsServiceInitializerFactory>()); }

}  // namespace Services::Ads
