#pragma once
#include "services_kit/base/AppRegistrySettings.h"
#include "services_kit/base/NavrokBaseServices.h"

#include <memory>

namespace Services::Ads {
class AdsService;
}

namespace Services {

/// What the ads initializer is built from: the kit's base services, the ads facade it fills in and the store's
/// market configuration.
struct AdsServiceInitializerContext {
    NavrokBaseServices services;
    std::shared_ptr<Ads::AdsService> adsService;
    AppMarketConfig appMarketConfig;
};

}  // namespace Services
