#pragma once

namespace DevTools::RemoteData {

/// Registers the remote store's components; called by the app and by tests.
void RegisterDevToolsRemoteDataComponents();

}  // namespace DevTools::RemoteData
