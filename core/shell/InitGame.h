#pragma once

#include <string>

#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"

namespace Game {

/// The start-up sequence of the first scene: creates the start-up content, starts the background load of the
/// main scene, shows the logo while GlobalManager boots, then lets the main scene activate.
class InitGame final : public engine::MonoBehaviour {
public:
    float sceneLoadDelay = 5.0f;  ///< seconds of game time after the logo starts to fade in
    int preloadShaders = 0;       ///< shader collections warmed up one per frame (none are authored here)

    void OnCreated() override;
    void OnStarted() override;

    /// The scene the start-up sequence loads behind the logo: the main scene unless an edition set another (the
    /// headset edition starts in its menu scene). Process-wide; an empty name goes back to the main scene.
    static void SetFirstScene(std::string sceneName);
    /// The scene the next start-up loads.
    static const std::string& FirstScene();

    ENGINE_FIELDS(InitGame, sceneLoadDelay, preloadShaders)

private:
    engine::Routine StartRoutine();
};

}  // namespace Game
