/*
 * Enters the scene store, its fallback provider factory and the manual test component in the
 * engine's registry, each under its class name without the namespace. The names are plain strings,
 * so renaming a class leaves its registered name as it was.
 */
#include "dev_tools/remote_data/RemoteDataComponents.h"

#include "dev_tools/remote_data/DrennicRemoteDataProviderFactory.h"
#include "dev_tools/remote_data/ManualTestGetAndSetRemoteData.h"
#include "dev_tools/remote_data/SceneRemoteData.h"
#include "engine/content/ComponentRegistry.h"

namespace DevTools::RemoteData {

void RegisterDevToolsRemoteDataComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<SceneRemoteData>("SceneRemoteData");
    ComponentRegistry::Register<DrennicRemoteDataProviderFactory>("DrennicRemoteDataProviderFactory");
    ComponentRegistry::Register<ManualTestGetAndSetRemoteData>("ManualTestGetAndSetRemoteData");
}

}  // namespace DevTools::RemoteData
