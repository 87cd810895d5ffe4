#pragma once

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class Component;
class GameObject;
class Transform;

namespace detail {
class World;
/// Visits the components of every scene object in creation order; stops when visit returns false.
void ForEachSceneComponent(bool includeInactive, const std::function<bool(Component*)>& visit);
/// Visits every scene object in creation order; stops when visit returns false.
void ForEachSceneObject(bool includeInactive, const std::function<bool(GameObject*)>& visit);
/// Index of component in its object's component list.
std::size_t ComponentIndex(const Component* component);
/// Component at index of object, or nullptr.
Component* ComponentAt(const GameObject* object, std::size_t index);

/// Makes the deep copy behind Instantiate: copies original's tree (active flags, layers, tags, local poses,
/// components with their fields, references inside the tree remapped to the copy) under parent, or as a root of
/// the active scene when parent is null, and returns the copy's root. Runs inside a ConstructionScope.
using InstantiateHook = std::function<GameObject*(const GameObject& original, Transform* parent)>;
/// Installs the copy hook (process-wide; the content registry does this).
void SetInstantiateHook(InstantiateHook hook);
/// True when a copy hook is installed.
bool HasInstantiateHook();
}  // namespace detail

/// Base of everything the engine can destroy and hand out weak handles to: scene objects, components, assets.
/// Not copyable; scene objects are owned by their scene, components by their object.
class Object {
public:
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    /// Display name (a component reports its object's name).
    virtual const std::string& Name() const { return _name; }
    /// Renames (renaming a component renames its object).
    virtual void SetName(std::string name) { _name = std::move(name); }
    /// Id unique among all objects of the process (never 0).
    int GetInstanceID() const { return _instanceId; }
    /// True once the destruction has taken effect; handles read as null from then on.
    bool IsDestroyed() const { return _destroyed; }

    /// Destroys at the end of the current frame, or once delaySeconds of scaled time have passed. A component
    /// goes alone; a game object takes its children and components. nullptr and destroyed objects are ignored.
    static void Destroy(Object* object, float delaySeconds = 0.0f);
    /// Destroys now: OnDisabled and OnDestroyed run before this returns. Memory is released at the end of the frame.
    static void DestroyImmediate(Object* object);
    /// Moves a root object (with its children) to the scene that survives scene loads; a child only warns.
    static void DontDestroyOnLoad(Object* object);

    /// First component of type T (class or interface) in the loaded scenes, in creation order; nullptr if none.
    template <class T>
    static T* FindObjectOfType(bool includeInactive = false);
    /// Every component of type T in the loaded scenes, in creation order.
    template <class T>
    static std::vector<T*> FindObjectsOfType(bool includeInactive = false);

    /// Deep copy of original (children, components, fields) in the active scene at original's local pose, named
    /// "<name>(Clone)". The copy is made by the content registry's hook; without one this throws std::runtime_error.
    static GameObject* Instantiate(const GameObject* original);
    /// Copy under parent keeping original's local pose (or its world pose when worldPositionStays).
    static GameObject* Instantiate(const GameObject* original, Transform* parent, bool worldPositionStays = false);
    /// Copy placed at a world position and rotation, optionally under parent.
    static GameObject* Instantiate(const GameObject* original, Vector3 position, Quaternion rotation,
                                   Transform* parent = nullptr);
    /// Copies the component's object and returns the copy's matching component.
    template <class T>
    requires std::is_base_of_v<Component, T>
    static T* Instantiate(const T* original);
    /// Copies the component's object under parent and returns the copy's matching component.
    template <class T>
    requires std::is_base_of_v<Component, T>
    static T* Instantiate(const T* original, Transform* parent, bool worldPositionStays = false);
    /// Copies the component's object at a pose and returns the copy's matching component.
    template <class T>
    requires std::is_base_of_v<Component, T>
    static T* Instantiate(const T* original, Vector3 position, Quaternion rotation, Transform* parent = nullptr);

protected:
    /// Registers the object for handles.
    explicit Object(std::string name = {});
    /// Called when an object that is neither a game object nor a component is destroyed; its owner keeps the memory.
    virtual void OnObjectDestroyed() {}

private:
    friend class detail::World;
    template <class>
    friend class Ref;

    void MarkDestroyed();

    std::string _name;
    int _instanceId = 0;
    std::uint32_t _handleIndex = 0;
    std::uint32_t _handleGeneration = 0;
    bool _destroyed = false;
};

template <class T>
T* Object::FindObjectOfType(bool includeInactive) {
    T* found = nullptr;
    if constexpr (std::is_same_v<T, GameObject>) {
        detail::ForEachSceneObject(includeInactive, [&](GameObject* o) {
            found = o;
            return false;
        });
    } else {
        detail::ForEachSceneComponent(includeInactive, [&](Component* c) {
            found = dynamic_cast<T*>(c);
            return found == nullptr;
        });
    }
    return found;
}

template <class T>
std::vector<T*> Object::FindObjectsOfType(bool includeInactive) {
    std::vector<T*> found;
    if constexpr (std::is_same_v<T, GameObject>) {
        detail::ForEachSceneObject(includeInactive, [&](GameObject* o) {
            found.push_back(o);
            return true;
        });
    } else {
        detail::ForEachSceneComponent(includeInactive, [&](Component* c) {
            if (T* t = dynamic_cast<T*>(c)) found.push_back(t);
            return true;
        });
    }
    return found;
}

namespace detail {
GameObject* OwnerOf(const Component* component);
}

template <class T>
requires std::is_base_of_v<Component, T> T* Object::Instantiate(const T* original) {
    if (!original) throw std::invalid_argument("Instantiate: the original is null");
    GameObject* copy = Instantiate(detail::OwnerOf(original));
    return dynamic_cast<T*>(detail::ComponentAt(copy, detail::ComponentIndex(original)));
}

template <class T>
requires std::is_base_of_v<Component, T> T* Object::Instantiate(const T* original, Transform* parent,
                                                                bool worldPositionStays) {
    if (!original) throw std::invalid_argument("Instantiate: the original is null");
    GameObject* copy = Instantiate(detail::OwnerOf(original), parent, worldPositionStays);
    return dynamic_cast<T*>(detail::ComponentAt(copy, detail::ComponentIndex(original)));
}

template <class T>
requires std::is_base_of_v<Component, T> T* Object::Instantiate(const T* original, Vector3 position,
                                                                Quaternion rotation, Transform* parent) {
    if (!original) throw std::invalid_argument("Instantiate: the original is null");
    GameObject* copy = Instantiate(detail::OwnerOf(original), position, rotation, parent);
    return dynamic_cast<T*>(detail::ComponentAt(copy, detail::ComponentIndex(original)));
}

}  // namespace engine
