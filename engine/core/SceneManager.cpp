/*
 * Forwards scene loads, unloads and look-ups to the current World and keeps just two things
 * itself: the installed scene builder and the build list. Both are process-wide, so they do not
 * depend on which World is current. Calls by build index first turn the index into a name through
 * the list, then continue as calls by name. The World is fetched again on each call, so no pointer
 * to it is held here.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>

#include "engine/core/detail/World.h"
#include "engine/io/Log.h"

namespace engine {

namespace {

// A function-local static is built on first use, so a builder installed during another file's
// static initialisation still finds its storage ready.
SceneManager::SceneBuilder& Builder() {
    static SceneManager::SceneBuilder builder;
    return builder;
}

std::vector<std::string>& BuildList() {
    static std::vector<std::string> names;
    return names;
}

}  // namespace

namespace detail {
// The spelled-out type is the same as SceneBuilder, so the reference binds to the stored builder
// itself and sees later changes by SetSceneBuilder.
const std::function<bool(Scene&, const std::string&, std::string&)>& InstalledSceneBuilder() { return Builder(); }
}  // namespace detail

void SceneManager::SetSceneBuilder(SceneBuilder builder) { Builder() = std::move(builder); }

bool SceneManager::HasSceneBuilder() { return static_cast<bool>(Builder()); }

void SceneManager::SetBuildScenes(std::vector<std::string> names) { BuildList() = std::move(names); }

const std::vector<std::string>& SceneManager::BuildScenes() { return BuildList(); }

int SceneManager::SceneCountInBuildSettings() { return static_cast<int>(BuildList().size()); }

// Exact match, first one wins: with {"A", "B", "A"} the name "A" gives 0.
int SceneManager::BuildIndexOf(const std::string& name) {
    const auto& names = BuildList();
    const auto it = std::find(names.begin(), names.end(), name);
    return it == names.end() ? -1 : static_cast<int>(it - names.begin());
}

namespace {

// Turns an index into a name, logging an error and returning nullptr when out of range: with three
// names, 0 to 2 pass while -1 and 3 fail. The pointer refers into the build list, so it holds only
// until SetBuildScenes replaces the list.
const std::string* NameAt(int buildIndex) {
    const auto& names = BuildList();
    if (buildIndex < 0 || buildIndex >= static_cast<int>(names.size())) {
        Log::Error("Scene with build index " + std::to_string(buildIndex) + " couldn't be loaded: the build list has " +
                   std::to_string(names.size()) + " scenes");
        return nullptr;
    }
    return &names[static_cast<std::size_t>(buildIndex)];
}

}  // namespace

bool SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
    return detail::World::Require().LoadScene(name, mode);
}

bool SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
    const std::string* name = NameAt(buildIndex);
    // A bad index stops here, already logged by NameAt, before the World is asked for.
    return name && LoadScene(*name, mode);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
    return detail::World::Require().LoadSceneAsync(name, mode);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
    if (const std::string* name = NameAt(buildIndex)) return LoadSceneAsync(*name, mode);
    // Still hand back an operation, failed and done, so callers never get null.
    std::string unknown = "build index ";
    unknown += std::to_string(buildIndex);
    return LoadSceneAsync(unknown, mode);
}

bool SceneManager::UnloadScene(Scene* scene) { return detail::World::Require().UnloadScene(scene); }

Scene* SceneManager::GetActiveScene() { return detail::World::Require().ActiveScene(); }

bool SceneManager::SetActiveScene(Scene* scene) { return detail::World::Require().SetActiveScene(scene); }

// When several loaded scenes share the name, the first in LoadedScenes() is returned.
Scene* SceneManager::GetSceneByName(const std::string& name) {
    for (Scene* s : detail::World::Require().LoadedScenes()) {
        if (s->Name() == name) return s;
    }
    return nullptr;
}

Scene* SceneManager::GetSceneByBuildIndex(int buildIndex) {
    for (Scene* s : detail::World::Require().LoadedScenes()) {
        if (s->BuildIndex() == buildIndex) return s;
    }
    return nullptr;
}

int SceneManager::SceneCount() { return static_cast<int>(detail::World::Require().LoadedScenes().size()); }

Scene* SceneManager::GetSceneAt(int index) {
    const auto scenes = detail::World::Require().LoadedScenes();
    // The range check is done on signed values, because the cast below would turn -1 into a huge
    // index.
    if (index < 0 || index >= static_cast<int>(scenes.size())) return nullptr;
    return scenes[static_cast<std::size_t>(index)];
}

Scene* SceneManager::DontDestroyOnLoadScene() { return detail::World::Require().PersistentScene(); }

Scene* SceneManager::TemplateScene() { return detail::World::Require().TemplateScene(); }

// Hands out the World's own event by reference, so a subscription made through it lands directly
// on that event.
Event<Scene*, Scene*>& SceneManager::OnActiveSceneChanged() { return detail::World::Require().activeSceneChanged; }

Event<Scene*, LoadSceneMode>& SceneManager::OnSceneLoaded() { return detail::World::Require().sceneLoaded; }

Event<Scene*>& SceneManager::OnSceneUnloaded() { return detail::World::Require().sceneUnloaded; }

}  // namespace engine
