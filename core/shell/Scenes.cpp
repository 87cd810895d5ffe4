/*
 * The name is read afresh on each call, so a scene change needs no notification here.
 */
#include "core/shell/Scenes.h"

#include "engine/core/SceneManager.h"

namespace Game {

std::string Scenes::ActiveSceneName() {
    const engine::Scene* scene = engine::SceneManager::GetActiveScene();
    return scene ? scene->Name() : std::string();
}

}  // namespace Game
