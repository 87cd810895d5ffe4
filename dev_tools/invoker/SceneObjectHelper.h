#pragma once

#include <vector>

#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

namespace DevTools {

/// Scene-object views of engine objects.
class SceneObjectHelper {
public:
    /// For a scene object or a component: the scene object followed by all its components in order; else empty.
    static std::vector<engine::Object*> GetObjectComponents(engine::Object* object);
    /// The scene object of a scene object or of a component; null otherwise.
    static engine::GameObject* TryToGetSceneObject(engine::Object* object);
};

}  // namespace DevTools
