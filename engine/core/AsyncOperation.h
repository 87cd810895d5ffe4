#pragma once

#include <string>

#include "engine/core/Scene.h"
#include "engine/events/Event.h"

namespace engine {

/// Progress of an asynchronous scene load. Loading takes one frame and leaves Progress() at 0.9; the scene is
/// then activated at the start of the first frame in which AllowSceneActivation() is true, and Progress() is 1.
class AsyncOperation {
public:
    /// 0 when queued, 0.9 when loaded and waiting for activation, 1 when done.
    float Progress() const { return _progress; }
    /// True once activated (or failed).
    bool IsDone() const { return _done; }
    /// True when the load failed; Error() says why. A failed load is also done.
    bool Failed() const { return !_error.empty(); }
    /// Why the load failed, empty otherwise.
    const std::string& Error() const { return _error; }
    /// Whether the scene may activate once loaded (true by default).
    bool AllowSceneActivation() const { return _allowActivation; }
    /// Holds (false) or releases (true) the activation.
    void SetAllowSceneActivation(bool allow) { _allowActivation = allow; }
    /// Name of the scene being loaded.
    const std::string& SceneName() const { return _sceneName; }
    /// The loaded scene once done, else nullptr.
    Scene* GetScene() const { return _scene; }
    /// Fires once when done (also on failure), with this operation.
    Event<AsyncOperation&>& OnCompleted() { return _completed; }

    /// Built by SceneManager::LoadSceneAsync.
    AsyncOperation(std::string sceneName, LoadSceneMode mode) : _sceneName(std::move(sceneName)), _mode(mode) {}

private:
    friend class detail::World;
    friend class detail::SceneLoader;

    std::string _sceneName;
    LoadSceneMode _mode;
    std::string _error;
    Scene* _scene = nullptr;
    float _progress = 0.0f;
    bool _loaded = false;
    bool _done = false;
    bool _allowActivation = true;
    Event<AsyncOperation&> _completed;
};

}  // namespace engine
