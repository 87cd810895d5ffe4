#pragma once

#include "core/session/GameManager.h"
#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/routine/Coroutine.h"

namespace engine {
class LayoutGroup;
}

namespace Game::Mobile {

/// A HUD element for the chapter's stars: its texts' layout waits for the game to be ready, and it hides itself
/// for every new customer (nothing in the phone edition shows it again).
class InGameStarsCounter : public engine::MonoBehaviour {
public:
    engine::Ref<engine::LayoutGroup> starsTextsLayout;

    void OnStarted() override;
    void OnDestroyed() override;

    ENGINE_FIELDS(InGameStarsCounter, starsTextsLayout)

private:
    engine::Routine WaitForGame();
    void HandleGameState(GameManager::State state);

    engine::ScopedSubscription _gameState, _sessionScore;
};

}  // namespace Game::Mobile
