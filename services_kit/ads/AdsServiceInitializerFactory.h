#pragma once
#include "services_kit/base/IServiceInitializerFactory.h"
#include "services_kit/ads/AdsServiceInitializerContext.h"

#include <functional>
#include <memory>

namespace Services {
class ILifecycleManager;
}

namespace Services::Ads {

class IAdsService;

/// Makes the kit's ads initializer, on the platform's SDKs, for start-up step 7.
class AdsServiceInitializerFactory final
    : public IServiceInitializerFactory<IAdsService, AdsServiceInitializerContext> {
public:
    /// Registers each initializer with `lifecycle` for disposal; the SDKs ask `isDebugDevice` for their debug modes.
    AdsServiceInitializerFactory(std::shared_ptr<ILifecycleManager> lifecycle, std::function<bool()> isDebugDevice)
        : _lifecycle(std::move(lifecycle)), _isDebugDevice(std::move(isDebugDevice)) {}
    /// A new initializer of this context (its main-thread dispatch is the context's threading service).
    std::shared_ptr<IServiceInitializer<IAdsService>> Create(AdsServiceInitializerContext context) override;

private:
    std::shared_ptr<ILifecycleManager> _lifecycle;
    std::function<bool()> _isDebugDevice;
};

}  // namespace Services::Ads
