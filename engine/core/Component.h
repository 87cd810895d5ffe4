#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;

namespace detail {
template <class X, class>
struct DependentType {
    using type = X;
};
}  // namespace detail

/// Part of a game object. The life-cycle hooks below are called by the engine on the main thread, never
/// re-entrantly for the same component, and an exception thrown from one is logged and the frame goes on.
class Component : public Object {
public:
    /// Name of its object.
    const std::string& Name() const override;
    /// Renames its object.
    void SetName(std::string name) override;
    /// Object this component belongs to.
    GameObject* GetGameObject() const { return _gameObject; }
    /// Transform of that object.
    Transform* GetTransform() const;
    /// Tag of that object.
    const std::string& Tag() const;
    /// True when that object's tag equals tag.
    bool CompareTag(std::string_view tag) const;

    /// First component of type T on the same object.
    template <class T>
    T* GetComponent() const {
        return Owner<T>()->template GetComponent<T>();
    }
    /// All components of type T on the same object.
    template <class T>
    std::vector<T*> GetComponents() const {
        return Owner<T>()->template GetComponents<T>();
    }
    /// All components of type T on the same object into out (cleared first; its storage is reused).
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        Owner<T>()->template GetComponents<T>(out);
    }
    /// First T on the object or its descendants (depth-first).
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        return Owner<T>()->template GetComponentInChildren<T>(includeInactive);
    }
    /// All T on the object and its descendants (depth-first).
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        return Owner<T>()->template GetComponentsInChildren<T>(includeInactive);
    }
    /// All T on the object and its descendants into out (cleared first; its storage is reused).
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        Owner<T>()->template GetComponentsInChildren<T>(out, includeInactive);
    }
    /// First T on the object or its ancestors.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const {
        return Owner<T>()->template GetComponentInParent<T>(includeInactive);
    }
    /// All T on the object and its ancestors.
    template <class T>
    std::vector<T*> GetComponentsInParent(bool includeInactive = false) const {
        return Owner<T>()->template GetComponentsInParent<T>(includeInactive);
    }
    /// Writes the first T into out; false when there is none.
    template <class T>
    bool TryGetComponent(T*& out) const {
        out = GetComponent<T>();
        return out != nullptr;
    }

    /// Once, when the object is first active in the hierarchy (at creation, or later at its first activation).
    virtual void OnCreated() {}
    /// Each time the component becomes active and enabled; the first call comes right after OnCreated.
    virtual void OnEnabled() {}
    /// Once, at the start of the first frame in which the component is active and enabled, before its first step.
    virtual void OnStarted() {}
    /// Each time the component stops being active and enabled, and before OnDestroyed.
    virtual void OnDisabled() {}
    /// Once, when destroyed, if OnCreated was called.
    virtual void OnDestroyed() {}

protected:
    Component() = default;

private:
    friend class detail::World;
    friend class GameObject;

    // GameObject is incomplete here; making the type depend on T defers the member look-up to instantiation.
    template <class T>
    typename detail::DependentType<GameObject, T>::type* Owner() const {
        return _gameObject;
    }

    friend class Behaviour;

    GameObject* _gameObject = nullptr;
    std::uint64_t _sequence = 0;  // order of addition, ties execution order
    std::uint32_t _hookMask = 0;  // per-frame hooks the class overrides
    int _executionOrder = 0;
    bool _enabled = true;   // only Behaviour lets this change
    bool _created = false;  // OnCreated ran
    bool _live = false;     // active and enabled as last notified (OnEnabled without OnDisabled)
    bool _started = false;
    bool _startQueued = false;
    bool _destroying = false;  // OnDisabled/OnDestroyed under way
    bool _isMonoBehaviour = false;
};

}  // namespace engine
