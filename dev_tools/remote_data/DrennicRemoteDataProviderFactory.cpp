/*
 * Makes a provider from the authored title and the device's identifier, leaving the client null so
 * that the process-wide one is used.
 */
#include "dev_tools/remote_data/DrennicRemoteDataProviderFactory.h"

#include "dev_tools/remote_data/DrennicRemoteDataProvider.h"
#include "engine/platform/Application.h"

namespace DevTools::RemoteData {

std::shared_ptr<IRemoteDataProvider> DrennicRemoteDataProviderFactory::Get() {
    return DrennicRemoteDataProvider::Create(DrennicTitleId, engine::Application::DeviceUniqueIdentifier());
}

}  // namespace DevTools::RemoteData
