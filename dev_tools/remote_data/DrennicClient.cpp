/*
 * Keeps one shared client in a function-local static; Get fills it with a simulated client
 * whenever it is empty, so Set(nullptr) makes the next Get start afresh.
 */
#include "dev_tools/remote_data/DrennicClient.h"

#include "dev_tools/remote_data/SimulatedDrennicClient.h"

namespace DevTools::RemoteData {

namespace {
std::shared_ptr<IDrennicClient>& Current() {
    static std::shared_ptr<IDrennicClient> client;
    return client;
}
}  // namespace

std::shared_ptr<IDrennicClient> DrennicClient::Get() {
    if (!Current()) Current() = std::make_shared<SimulatedDrennicClient>();
    return Current();
}

void DrennicClient::Set(std::shared_ptr<IDrennicClient> client) { Current() = std::move(client); }

}  // namespace DevTools::RemoteData
