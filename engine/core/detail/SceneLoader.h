#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Scene.h"

namespace engine::detail {

class World;

/// Loads scenes into one world through the installed scene builder: at once, or queued and activated at the
/// start of a frame.
class SceneLoader {
public:
    explicit SceneLoader(World& world) : _world(world) {}

    /// Loads now; a failure is logged and returns false, and the scenes loaded before stay as they were.
    bool Load(const std::string& name, LoadSceneMode mode);
    /// Queues a load; a scene that cannot be loaded gives an operation that is already done and failed, one that
    /// fails to build an operation that ends failed without a scene.
    std::shared_ptr<AsyncOperation> LoadAsync(const std::string& name, LoadSceneMode mode);
    /// Marks queued loads as loaded and activates those allowed to.
    void ActivatePending();
    /// Drops the queued loads.
    void Clear() { _pending.clear(); }

private:
    /// Why the scene cannot be loaded, or empty when it can.
    static std::string Refusal(const std::string& name);
    bool LoadNow(const std::string& name, LoadSceneMode mode, Scene*& loaded, std::string& error);

    World& _world;
    std::vector<std::shared_ptr<AsyncOperation>> _pending;
};

}  // namespace engine::detail
