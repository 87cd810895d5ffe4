/*
 * Runs the start-up: OnCreated instantiates the content template, and OnStarted launches a
 * coroutine that loads the first scene behind the logo. Scene switching is blocked before the load
 * begins and allowed again only after the logo has faded out. The scene name is process-wide
 * state, read when the coroutine starts, so an edition has to set it earlier.
 */
#include "core/shell/InitGame.h"

#include "core/shell/GlobalManager.h"
#include "core/shell/InitLogo.h"
#include "core/shell/Scenes.h"
#include "engine/content/ContentLoader.h"
#include "engine/content/Resources.h"
#include "engine/io/Log.h"
#include "engine/routine/Wait.h"

#include <string>
#include <utility>

namespace Game {

namespace {
std::string& FirstSceneName() {
    // Built on first use, so SetFirstScene works before any InitGame exists.
    static std::string name = Scenes::Chapter1;
    return name;
}
}  // namespace

void InitGame::SetFirstScene(std::string sceneName) {
    FirstSceneName() = sceneName.empty() ? std::string(Scenes::Chapter1) : std::move(sceneName);
}

const std::string& InitGame::FirstScene() { return FirstSceneName(); }

void InitGame::OnCreated() {
    auto content = engine::Resources::Load<engine::GameObject>("Prefabs/InitSceneContent");
    if (!content) {
        engine::Log::Error("InitGame. The start-up template Prefabs/InitSceneContent is missing");
        return;
    }
    engine::Object::Instantiate(content.get());
}

void InitGame::OnStarted() { StartCoroutine(StartRoutine()); }

engine::Routine InitGame::StartRoutine() {
    GlobalManager* manager = GlobalManager::Instance();
    InitLogo* logo = engine::Object::FindObjectOfType<InitLogo>();
    if (!manager || !logo) {
        engine::Log::Error("InitGame. The start-up scene needs a GlobalManager and an InitLogo");
        co_return;
    }
    // Must precede LoadScene, otherwise a quick load could replace the scene while the logo is
    // still showing.
    manager->SetCanSwitchScene(false);
    manager->LoadScene(FirstScene(), true, false);
    logo->FadeIn();
    // With the defaults the logo is fully opaque after 0.5 + 0.75 = 1.25 s, well within these 5 s.
    co_await engine::Wait::Seconds(sceneLoadDelay);
    for (int i = 0; i < preloadShaders; ++i) co_await engine::Wait::NextFrame();
    co_await engine::Wait::Until([] { return GlobalManager::IsReady(); });
    logo->FadeOut();
    co_await engine::Wait::Until([logo] { return logo->Completed(); });
    engine::Log::Info("InitGame. Logo hidden; the main scene may activate");
    // Looked up again because the registered manager may have changed or gone during the waits
    // above.
    if (GlobalManager* registered = GlobalManager::Instance()) registered->SetCanSwitchScene(true);
}

}  // namespace Game
