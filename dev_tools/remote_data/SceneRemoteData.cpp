/*
 * Gives static callers one shared store: Get and Set go through Instance(), which runs Initialize
 * before it returns, so the store and its serializer exist before the first request. Requests only
 * start there; answers from the back-end client are delivered by OnFrame.
 */
#include "dev_tools/remote_data/SceneRemoteData.h"

#include "dev_tools/remote_data/DrennicClient.h"
#include "dev_tools/remote_data/DrennicRemoteDataProviderFactory.h"
#include "dev_tools/remote_data/ZipStringSerializer.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"

namespace DevTools::RemoteData {

void SceneRemoteData::Initialize() {
    AbstractRemoteDataProviderFactory* factory = DataProviderFactory.Get();
    if (!factory) {
        factory = GetGameObject()->AddComponent<DrennicRemoteDataProviderFactory>();
        // Written back so that the public field names the factory really in use.
        DataProviderFactory = factory;
    }
    _remoteData = std::make_unique<RemoteData>(engine::Application::ProductName(), factory->Get());
    // Added before any request can pass, because a value stored without this step would not read
    // back through it.
    _remoteData->AddSerializer(std::make_shared<ZipStringSerializer>());
}

void SceneRemoteData::OnFrame() { DrennicClient::Get()->Update(engine::Time::UnscaledDeltaTime()); }

void SceneRemoteData::Get(std::string_view key, std::function<void(const std::string&)> onSuccess,
                          std::function<void(const std::string&)> onError) {
    Instance()->_remoteData->Get(key, std::move(onSuccess), std::move(onError));
}

void SceneRemoteData::Set(std::string_view key, std::string_view value, std::function<void(bool)> onComplete) {
    Instance()->_remoteData->Set(key, value, std::move(onComplete));
}

}  // namespace DevTools::RemoteData
