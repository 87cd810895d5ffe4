/*
 * Resolves layer names to indices and applies layers or active flags to scene objects, with the
 * name overload handing its looked-up index to the overload that walks the hierarchy parent first.
 */
#include "core/utils/SceneObjectExtensions.h"

#include <stdexcept>

#include "engine/core/LayerMask.h"
#include "engine/core/Transform.h"

namespace Quendal::Utils {

void SceneObjectExtensions::SetLayerRecursively(engine::GameObject* object, std::string_view layerName) {
    SetLayerRecursively(object, engine::LayerMask::NameToLayer(layerName));
}

void SceneObjectExtensions::SetLayerRecursively(engine::GameObject* object, int layer) {
    // A destroyed child also ends the walk here, so nothing below it is visited.
    if (!object || object->IsDestroyed()) return;
    object->SetLayer(layer);
    const engine::Transform* transform = object->GetTransform();
    for (int i = 0; i < transform->ChildCount(); ++i) {  // the count is read again before each child
        SetLayerRecursively(transform->GetChild(i)->GetGameObject(), layer);
    }
}

bool SceneObjectExtensions::IsObjectLayer(const engine::GameObject& object, std::string_view layerName) {
    return object.Layer() == engine::LayerMask::NameToLayer(layerName);
}

void SceneObjectExtensions::EnableObjects(std::span<engine::GameObject* const> objects, bool flag) {
    for (engine::GameObject* object : objects) {
        // Entries before the null one stay switched: {a, null, b} changes a and leaves b alone.
        if (!object) throw std::invalid_argument("objects: every entry must be a scene object");
        object->SetActive(flag);
    }
}

}  // namespace Quendal::Utils
