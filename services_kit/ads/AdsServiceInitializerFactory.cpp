/*
 * Builds the ads initializer from the platform's SDK objects, the threading service in the context
 * and the debug check, and attaches the event relay first if there is a MAX SDK.
 */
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
    environment.Threading = context.services.Threading;
    environment.Amazon = AdsPlatform::Amazon();
    environment.AdQuality = AdsPlatform::AdQuality();
    environment.Consent = AdsPlatform::Consent();
    environment.IsDebugDevice = _isDebugDevice;
    // The relay wraps the MAX object, so without one the environment gets no relay from here.
    if (environment.Max) {
        environment.Relay = std::make_shared<MaxEventRelay>(environment.Max, environment.Threading);
        environment.Relay->Attach();
    }
    // The context is moved away here, so its threading service has to be copied out before this
    // line.
    auto initializer = std::make_shared<AdsServiceInitializer>(std::move(context), std::move(environment));
    // Without a lifecycle manager, disposing is left to whoever holds the result.
    if (_lifecycle) _lifecycle->AddDisposable(initializer);
    return initializer;
}

}  // namespace Services::Ads
