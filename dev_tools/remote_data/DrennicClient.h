#pragma once

#include <memory>

#include "dev_tools/remote_data/IDrennicClient.h"

namespace DevTools::RemoteData {

/// The process's back-end client: a SimulatedDrennicClient until a real one is set. Main thread only.
class DrennicClient {
public:
    /// The current client (made on first use).
    static std::shared_ptr<IDrennicClient> Get();
    /// Replaces the client (a real one, or a fresh stand-in for a test); null goes back to a new stand-in.
    static void Set(std::shared_ptr<IDrennicClient> client);
};

}  // namespace DevTools::RemoteData
