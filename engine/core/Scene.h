#pragma once

#include <string>
#include <vector>

namespace engine {

class GameObject;
class Transform;
namespace detail {
class World;
class SceneLoader;
}  // namespace detail

/// How a load treats the scenes already loaded.
enum class LoadSceneMode { Single = 0, Additive = 1 };

/// A loaded (or once loaded) scene. Owned by the engine for its whole life, so a Scene* stays valid; an unloaded
/// scene reports IsLoaded() false and has no objects.
class Scene {
public:
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    /// Scene name (the build list name; "DontDestroyOnLoad" for the persistent scene).
    const std::string& Name() const { return _name; }
    /// Index in the build list, -1 when it is not in it.
    int BuildIndex() const { return _buildIndex; }
    /// True from the end of its load until it is unloaded.
    bool IsLoaded() const { return _loaded; }
    /// Root objects in sibling order.
    std::vector<GameObject*> GetRootGameObjects() const { return _roots; }
    /// Number of root objects.
    int RootCount() const { return static_cast<int>(_roots.size()); }
    /// Unique id of this scene within the engine.
    int Handle() const { return _handle; }

private:
    friend class detail::World;
    friend class detail::SceneLoader;
    friend class Transform;
    Scene(std::string name, int buildIndex, int handle)
        : _name(std::move(name)), _buildIndex(buildIndex), _handle(handle) {}

    std::string _name;
    int _buildIndex = -1;
    int _handle = 0;
    bool _loaded = false;
    bool _isTemplateStore = false;  // objects here are never active in the hierarchy
    std::vector<GameObject*> _roots;
};

}  // namespace engine
