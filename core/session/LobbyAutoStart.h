#pragma once

#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"

namespace Game {

/// Stands in for the phone edition's play buttons, which are not built yet: in the lobby it calls the first customer
/// after newCustomerDelay seconds (the play button's transition), and at every new customer it starts the session
/// after startSessionDelay seconds with the new-customer screen's delay, opening the background sphere as that
/// button does. Remove it from the scene once the phone screens drive the session.
class LobbyAutoStart final : public engine::MonoBehaviour {
public:
    float newCustomerDelay = 1.8f;          ///< seconds in the lobby before the first customer
    float startSessionDelay = 2.0f;         ///< seconds a new customer waits before the session starts
    float delayBeforeShowCharacter = 0.1f;  ///< the new-customer screen's delay

    void OnStarted() override;

    ENGINE_FIELDS(LobbyAutoStart, newCustomerDelay, startSessionDelay, delayBeforeShowCharacter)

private:
    engine::Routine Run();
};

}  // namespace Game
