#pragma once

#include <string>

#include "dev_tools/remote_data/AbstractRemoteDataProviderFactory.h"

namespace DevTools::RemoteData {

/// Authored factory of the back-end provider: each Get makes a new DrennicRemoteDataProvider for the title, with
/// the device's unique identifier as the player id.
class DrennicRemoteDataProviderFactory : public AbstractRemoteDataProviderFactory {
public:
    std::string DrennicTitleId = "5A1E0";  ///< the back-end title id, a setting of the build

    std::shared_ptr<IRemoteDataProvider> Get() override;

    ENGINE_FIELDS(DrennicRemoteDataProviderFactory, DrennicTitleId)
};

}  // namespace DevTools::RemoteData
