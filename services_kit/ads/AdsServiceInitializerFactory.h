#pragma once
#include "services_kit/base/IServiceInitializerFactory.h"
#include "services_kit/core/Navrok.h"

namespace Services::Ads {

class IAdsService;

/// Makes the kit's ads initializer, on the platform's SDKs, for start-up step 7.
class AdsServiceInitializerFactory final
    : public IServiceInitializerFactory<IAdsService, AdsServiceInitializerContext> {
public:
    /// A new initializer of this context, registered with the kit's lifecycle for disposal.
    std::shared_ptr<IServiceInitializer<IAdsService>> Create(AdsServiceInitializerContext context) override;
};

/// Installs the ads initializer factory of the kit's start-up (call once at start, before the kit's object exists).
void RegisterAdsServices();

}  // namespace Services::Ads
