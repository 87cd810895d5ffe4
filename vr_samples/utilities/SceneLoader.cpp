/*
 * Stores the requested scene name, then loads at once or through a coroutine that starts a fade
 * and waits first.
 */
#include "vr_samples/utilities/SceneLoader.h"

#include "engine/routine/Wait.h"
#include "vr_framework/locomotion/ScreenFader.h"

namespace Voq::Samples {

void SceneLoader::LoadScene(const std::string& SceneName) {
    _loadSceneName = SceneName;
    if (UseSceenFader)
        StartCoroutine(FadeThenLoadScene());
    else
        engine::SceneManager::LoadScene(_loadSceneName, loadSceneMode);
}

engine::Routine SceneLoader::FadeThenLoadScene() {
    // When no fader was found sf stays empty, so the next load searches again; the wait below
    // applies either way.
    if (UseSceenFader && !sf) {
        sf = engine::Object::FindObjectOfType<ScreenFader>();
        if (ScreenFader* fader = sf.Get()) fader->DoFadeIn();
    }
    if (ScreenFadeTime > 0.0f) co_await engine::Wait::Seconds(ScreenFadeTime);
    engine::SceneManager::LoadScene(_loadSceneName, loadSceneMode);
}

}  // namespace Voq::Samples
