#pragma once

#include <memory>

#include "dev_tools/remote_data/IRemoteDataProvider.h"
#include "engine/core/MonoBehaviour.h"

namespace DevTools::RemoteData {

/// Authored component that makes the provider SceneRemoteData stores through.
class AbstractRemoteDataProviderFactory : public engine::MonoBehaviour {
public:
    /// A provider for the store.
    virtual std::shared_ptr<IRemoteDataProvider> Get() = 0;
};

}  // namespace DevTools::RemoteData
