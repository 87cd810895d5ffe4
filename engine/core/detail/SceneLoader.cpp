#include "engine/core/detail/SceneLoader.h"

#include "engine/core/SceneManager.h"
#include "engine/core/detail/TimeState.h"
#include "engine/core/detail/World.h"

namespace engine::detail {

std::string SceneLoader::Refusal(const std::string& name) {
    if (!InstalledSceneBuilder()) {
        return "Scene '" + name +
               "' couldn't be loaded: no scene builder is installed (the content module installs it)";
    }
    if (!SceneManager::BuildScenes().empty() && SceneManager::BuildIndexOf(name) < 0) {
        return "Scene '" + name + "' couldn't be loaded because it is not in the build list";
    }
    return {};
}

bool SceneLoader::LoadNow(const std::string& name, LoadSceneMode mode, Scene*& loaded, std::string& error) {
    loaded = nullptr;
    error = Refusal(name);
    if (!error.empty()) return false;
    World& w = _world;
    const auto& builder = InstalledSceneBuilder();
    const int buildIndex = SceneManager::BuildIndexOf(name);
    Scene* previous = w._active;
    // The new scene is built first, with every hook held back, so a scene that fails to build (missing,
    // malformed, not a scene) leaves the current scenes as they are; only a built scene replaces them.
    Scene* scene = w.NewScene(name, buildIndex);
    Scene* outerTarget = w._creationTarget;
    w._creationTarget = scene;
    bool ok = false;
    w.BeginConstruction();
    try {
        ok = builder(*scene, name, error);
    } catch (const std::exception& e) {
        error = e.what();
    }
    w._creationTarget = outerTarget;
    if (!ok) {
        // Nothing of it has run a hook yet: what it made goes without a trace.
        w.DestroyAllIn(scene);
        w.EndConstruction();
        error = "Scene '" + name + "' failed to build: " + (error.empty() ? "no reason given" : error);
        return false;
    }
    if (mode == LoadSceneMode::Single) {
        for (Scene* old : w.LoadedScenes()) {
            w.DestroyAllIn(old);
            old->_loaded = false;
            SafeCall(nullptr, [&w, old] { w.sceneUnloaded.Invoke(old); });
        }
        w._active = scene;
        TimeState::Get().levelLoadTime = TimeState::Get().time;
    }
    scene->_loaded = true;
    // The new objects are created once the old scenes are gone, as if they had been built after them.
    w._creationTarget = scene;
    w.EndConstruction();
    w._creationTarget = outerTarget;
    loaded = scene;
    if (mode == LoadSceneMode::Single) SafeCall(nullptr, [&] { w.activeSceneChanged.Invoke(previous, scene); });
    SafeCall(nullptr, [&] { w.sceneLoaded.Invoke(scene, mode); });
    return ok;
}

bool SceneLoader::Load(const std::string& name, LoadSceneMode mode) {
    Scene* scene = nullptr;
    std::string error;
    const bool ok = LoadNow(name, mode, scene, error);
    if (!ok) Log::Error(error);
    return ok;
}

std::shared_ptr<AsyncOperation> SceneLoader::LoadAsync(const std::string& name, LoadSceneMode mode) {
    auto op = std::make_shared<AsyncOperation>(name, mode);
    std::string error = Refusal(name);
    if (!error.empty()) {
        Log::Error(error);
        op->_error = error;
        op->_done = true;
        op->_progress = 1.0f;
        return op;
    }
    _pending.push_back(op);
    return op;
}

void SceneLoader::ActivatePending() {
    const std::size_t count = _pending.size();
    for (std::size_t i = 0; i < count; ++i) {
        std::shared_ptr<AsyncOperation> op = _pending[i];
        if (op->_done) continue;
        if (!op->_loaded) {
            op->_loaded = true;
            op->_progress = 0.9f;
        }
        if (!op->_allowActivation) continue;
        Scene* scene = nullptr;
        std::string error;
        if (!LoadNow(op->_sceneName, op->_mode, scene, error)) {
            op->_error = error.empty() ? "scene load failed" : error;
            Log::Error(op->_error);
        }
        op->_scene = scene;
        op->_progress = 1.0f;
        op->_done = true;
        SafeCall(nullptr, [&op] { op->_completed.Invoke(*op); });
    }
    std::erase_if(_pending, [](const auto& op) { return op->_done; });
}

}  // namespace engine::detail
