#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ExecutionOrder.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Object.h"

namespace engine {

class Scene;
class Transform;

/// A scene object: active flag, layer, tag, a Transform and an ordered list of components. Created with
/// GameObject::Create and owned by its scene; hold it through Ref<GameObject>.
class GameObject final : public Object {
public:
    ~GameObject() override;

    /// New object in the active scene (or under parent, in the parent's scene). Its components get OnCreated
    /// as they are added when it is active in the hierarchy.
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
    /// New root object in the given scene.
    static GameObject* CreateIn(Scene& scene, std::string name = "GameObject");

    /// Own active flag.
    bool ActiveSelf() const { return _activeSelf; }
    /// Active flag combined with every ancestor's (templates are never active in the hierarchy).
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    /// Activates or deactivates; children follow, and OnEnabled/OnDisabled fire on real transitions only.
    void SetActive(bool active);
    /// Layer 0..31.
    int Layer() const { return _layer; }
    /// Sets the layer; a value outside 0..31 logs an error and is ignored.
    void SetLayer(int layer);
    /// Tag ("Untagged" by default).
    const std::string& Tag() const { return _tag; }
    /// Sets the tag.
    void SetTag(std::string tag) { _tag = std::move(tag); }
    /// True when the tag equals tag.
    bool CompareTag(std::string_view tag) const { return _tag == tag; }
    /// The object's transform (never null while alive).
    Transform* GetTransform() const { return _transform; }
    /// Scene the object belongs to.
    Scene* GetScene() const { return _scene; }

    /// Adds a component of type T built from args. OnCreated and OnEnabled run now when the object is active in
    /// the hierarchy (later inside a ConstructionScope); OnStarted at the start of the next frame.
    template <class T, class... Args>
    T* AddComponent(Args&&... args);
    /// First component of type T (class or interface), or nullptr.
    template <class T>
    T* GetComponent() const;
    /// All components of type T.
    template <class T>
    std::vector<T*> GetComponents() const;
    /// All components of type T into out (cleared first; its storage is reused, so a kept list allocates nothing).
    template <class T>
    void GetComponents(std::vector<T*>& out) const;
    /// First T on this object, then on its descendants depth-first; inactive descendants only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    /// All T on this object and its descendants, depth-first.
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    /// All T on this object and its descendants into out (cleared first; its storage is reused).
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    /// First T on this object, then on its ancestors.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;
    /// All T on this object and its ancestors, nearest first.
    template <class T>
    std::vector<T*> GetComponentsInParent(bool includeInactive = false) const;
    /// Writes the first T into out; false when there is none.
    template <class T>
    bool TryGetComponent(T*& out) const {
        out = GetComponent<T>();
        return out != nullptr;
    }
    /// Number of components (destroyed ones are gone once their destruction takes effect).
    std::size_t ComponentCount() const;
    /// Component by index in the list, or nullptr.
    Component* GetComponentAt(std::size_t index) const;

    /// First active object with that name; "a/b/c" walks from a root object named a. nullptr if none.
    static GameObject* Find(std::string_view name);
    /// First active object with that tag, or nullptr.
    static GameObject* FindWithTag(std::string_view tag);
    /// Every active object with that tag.
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

private:
    friend class detail::World;
    friend class Transform;
    explicit GameObject(std::string name);

    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const;
    template <class T>
    T* FindInChildren(bool includeInactive) const;
    Component* AddComponentInternal(std::unique_ptr<Component> component, std::uint32_t hookMask, int order);

    std::vector<std::unique_ptr<Component>> _components;
    Transform* _transform = nullptr;
    Scene* _scene = nullptr;
    std::string _tag = "Untagged";
    int _layer = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = false;
    bool _destroying = false;
};

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    AddComponentInternal(std::move(component), detail::HookMaskOf<T>(), ExecutionOrderOf<T>());
    return raw;
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : _components) {
        if (c->IsDestroyed()) continue;
        if (T* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    GetComponents(out);
    return out;
}

template <class T>
void GameObject::GetComponents(std::vector<T*>& out) const {
    out.clear();
    for (const auto& c : _components) {
        if (c->IsDestroyed()) continue;
        if (T* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
}

namespace detail {
/// Children of an object's transform, in sibling order.
std::vector<GameObject*> ChildrenOf(const GameObject* object);
/// Number of children of an object's transform.
int ChildCountOf(const GameObject* object);
/// Child by sibling index (0..ChildCountOf-1).
GameObject* ChildOf(const GameObject* object, int index);
/// Parent object, or nullptr for a root.
GameObject* ParentOf(const GameObject* object);
}  // namespace detail

// The searches below call no user code, so they walk the live child lists without copying them.
template <class T>
void GameObject::CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !_activeInHierarchy) return;
    for (const auto& c : _components) {
        if (c->IsDestroyed()) continue;
        if (T* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    const int children = detail::ChildCountOf(this);
    for (int i = 0; i < children; ++i) detail::ChildOf(this, i)->CollectInChildren(out, includeInactive);
}

template <class T>
T* GameObject::FindInChildren(bool includeInactive) const {
    if (!includeInactive && !_activeInHierarchy) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    const int children = detail::ChildCountOf(this);
    for (int i = 0; i < children; ++i)
        if (T* t = detail::ChildOf(this, i)->template FindInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    return FindInChildren<T>(includeInactive);
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive);
    return out;
}

template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    out.clear();
    CollectInChildren(out, includeInactive);
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
    for (const GameObject* o = this; o; o = detail::ParentOf(o)) {
        if (!includeInactive && !o->_activeInHierarchy) continue;
        if (T* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInParent(bool includeInactive) const {
    std::vector<T*> out;
    for (const GameObject* o = this; o; o = detail::ParentOf(o)) {
        if (!includeInactive && !o->_activeInHierarchy) continue;
        for (const auto& c : o->_components) {
            if (c->IsDestroyed()) continue;
            if (T* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        }
    }
    return out;
}

}  // namespace engine
