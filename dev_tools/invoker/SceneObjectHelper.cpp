/*
 * Resolves an engine object to the scene object it belongs to, and builds the component list on
 * top of that result.
 */
#include "dev_tools/invoker/SceneObjectHelper.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace DevTools {

engine::GameObject* SceneObjectHelper::TryToGetSceneObject(engine::Object* object) {
    // dynamic_cast of a null pointer gives null, so a null object falls through both tests and
    // GetObjectComponents() then returns an empty list.
    if (auto* sceneObject = dynamic_cast<engine::GameObject*>(object)) return sceneObject;
    if (auto* component = dynamic_cast<engine::Component*>(object)) return component->GetGameObject();
    return nullptr;
}

std::vector<engine::Object*> SceneObjectHelper::GetObjectComponents(engine::Object* object) {
    std::vector<engine::Object*> items;
    engine::GameObject* sceneObject = TryToGetSceneObject(object);
    if (!sceneObject) return items;
    items.push_back(sceneObject);
    for (engine::Component* component : sceneObject->GetComponents<engine::Component>()) items.push_back(component);
    return items;
}

}  // namespace DevTools
