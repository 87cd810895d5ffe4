#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Scene.h"
#include "engine/events/Event.h"

namespace engine {

/// Scene loading of the current engine. The content of a scene comes from the installed scene builder; the
/// build list gives the names and build indices the game knows. Loads with an unknown name or without a builder
/// log an error and fail without touching the loaded scenes.
class SceneManager {
public:
    /// Fills scene with the objects of the scene called name; returns false and sets error when it cannot.
    /// Called inside a ConstructionScope with scene as the target of GameObject::Create.
    using SceneBuilder = std::function<bool(Scene& scene, const std::string& name, std::string& error)>;

    /// Installs the scene builder (process-wide; pass nullptr to remove).
    static void SetSceneBuilder(SceneBuilder builder);
    /// True when a builder is installed.
    static bool HasSceneBuilder();
    /// Sets the build list (process-wide): scene names in build-index order. When empty, any name is tried.
    static void SetBuildScenes(std::vector<std::string> names);
    /// The build list.
    static const std::vector<std::string>& BuildScenes();
    /// Length of the build list.
    static int SceneCountInBuildSettings();
    /// Build index of a name, -1 when absent.
    static int BuildIndexOf(const std::string& name);

    /// Loads now. Single destroys the objects of every loaded scene except the persistent one, makes the new
    /// scene active, then fires OnActiveSceneChanged and OnSceneLoaded. Returns false (and logs) on failure; a
    /// scene that fails to build changes nothing: the loaded scenes stay, active as before, and no event fires.
    static bool LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    /// Loads by build index.
    static bool LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    /// Starts a load that finishes at a frame start (see AsyncOperation). Never null; a bad name gives a failed,
    /// done operation.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name,
                                                          LoadSceneMode mode = LoadSceneMode::Single);
    /// Starts a load by build index.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    /// Unloads a loaded scene (not the persistent one): destroys its objects now. False when not loaded.
    static bool UnloadScene(Scene* scene);

    /// Scene that new objects go to.
    static Scene* GetActiveScene();
    /// Makes a loaded scene active; fires OnActiveSceneChanged. False when it is not loaded.
    static bool SetActiveScene(Scene* scene);
    /// Loaded scene with that name, or nullptr.
    static Scene* GetSceneByName(const std::string& name);
    /// Loaded scene with that build index, or nullptr.
    static Scene* GetSceneByBuildIndex(int buildIndex);
    /// Number of loaded scenes (not counting the persistent one).
    static int SceneCount();
    /// Loaded scene by index in load order.
    static Scene* GetSceneAt(int index);
    /// Scene of the objects that survive loads.
    static Scene* DontDestroyOnLoadScene();
    /// Holding scene for templates: objects there are never active in the hierarchy and never found by look-ups.
    static Scene* TemplateScene();

    /// (previous, next) active scene.
    static Event<Scene*, Scene*>& OnActiveSceneChanged();
    /// A scene finished loading.
    static Event<Scene*, LoadSceneMode>& OnSceneLoaded();
    /// A scene was unloaded.
    static Event<Scene*>& OnSceneUnloaded();
};

}  // namespace engine
