#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "dev_tools/remote_data/AbstractRemoteDataProviderFactory.h"
#include "dev_tools/remote_data/RemoteData.h"
#include "dev_tools/remote_data/SingletonComponent.h"
#include "engine/content/JsonMapper.h"
#include "engine/core/Transform.h"
#include "engine/core/Ref.h"

namespace DevTools::RemoteData {

/// Scene front of the remote store: builds a RemoteData (product name as application id, the authored factory's
/// provider, one ZipStringSerializer) when first used. Without an authored factory it uses a
/// DrennicRemoteDataProviderFactory on its own object, so a scene needs nothing but this component. It also pumps the
/// back-end client's answers once a frame (unscaled time, so a paused game still syncs).
class SceneRemoteData : public SingletonComponent<SceneRemoteData> {
public:
    engine::Ref<AbstractRemoteDataProviderFactory> DataProviderFactory;  ///< authored

    /// Reads key through the singleton's store.
    static void Get(std::string_view key, std::function<void(const std::string&)> onSuccess,
                    std::function<void(const std::string&)> onError);
    /// Stores value under key through the singleton's store.
    static void Set(std::string_view key, std::string_view value, std::function<void(bool)> onComplete);

    /// The store, once initialised.
    RemoteData* RemoteDataInstance() const { return _remoteData.get(); }

    ENGINE_FIELDS(SceneRemoteData, DontDestroy, DataProviderFactory)

    void OnFrame() override;

protected:
    void Initialize() override;

private:
    std::unique_ptr<RemoteData> _remoteData;
};

}  // namespace DevTools::RemoteData
