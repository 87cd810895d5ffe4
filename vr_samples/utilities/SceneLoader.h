#pragma once

#include <string>

#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"

namespace Voq {
class ScreenFader;
}

namespace Voq::Samples {

/// Loads a scene by name, after fading the screen out when a fader is in the scene. The fader is looked up once;
/// a later load on the same loader goes without a fade.
class SceneLoader : public engine::MonoBehaviour {
public:
    engine::LoadSceneMode loadSceneMode = engine::LoadSceneMode::Single;
    bool UseSceenFader = true;
    float ScreenFadeTime = 0.5f;  ///< seconds waited before loading

    /// Wired to authored buttons.
    void LoadScene(const std::string& SceneName);

    ENGINE_FIELDS(SceneLoader, loadSceneMode, UseSceenFader, ScreenFadeTime)

private:
    engine::Routine FadeThenLoadScene();

    engine::Ref<ScreenFader> sf;
    std::string _loadSceneName;
};

}  // namespace Voq::Samples
