/*
 * Reloads the active scene through the scene manager and logs a warning when that fails.
 */
#include "dev_tools/debug/GameDebugFeatures.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/io/Log.h"

namespace DevTools {

void GameDebugFeatures::ResetScene() {
    engine::Scene* active = engine::SceneManager::GetActiveScene();
    if (!active) return;
    const int index = engine::SceneManager::BuildIndexOf(active->Name());
    // The short circuit keeps a negative index from reaching LoadScene; both failures share the
    // warning.
    if (index < 0 || !engine::SceneManager::LoadScene(index))
        engine::Log::Warning("ResetScene: the active scene '" + active->Name() + "' is not in the build list");
}

}  // namespace DevTools
