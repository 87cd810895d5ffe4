/*
 * Implements the parts of GameObject that need Transform or World. Creation, activation and
 * component registration go through the World, which owns the objects, while this code checks
 * arguments and fills in the component's fields first. The searches by name and tag pass over
 * inactive objects, and the detail helpers let the header's templates walk the hierarchy without
 * knowing Transform.
 */
#include "engine/core/GameObject.h"

#include <stdexcept>
#include <string>

#include "engine/core/Transform.h"
#include "engine/core/detail/World.h"

namespace engine {

namespace detail {

// Returns a copy of the child list, so a caller can keep iterating while children are added, moved
// or destroyed.
std::vector<GameObject*> ChildrenOf(const GameObject* object) {
    std::vector<GameObject*> out;
    const Transform* t = object->GetTransform();
    out.reserve(static_cast<std::size_t>(t->ChildCount()));
    for (int i = 0; i < t->ChildCount(); ++i) out.push_back(t->GetChild(i)->GetGameObject());
    return out;
}

int ChildCountOf(const GameObject* object) { return object->GetTransform()->ChildCount(); }

GameObject* ChildOf(const GameObject* object, int index) {
    return object->GetTransform()->GetChild(index)->GetGameObject();
}

GameObject* ParentOf(const GameObject* object) {
    const Transform* parent = object->GetTransform()->Parent();
    return parent ? parent->GetGameObject() : nullptr;
}

}  // namespace detail

GameObject::GameObject(std::string name) : Object(std::move(name)) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent) {
    return detail::World::Require().CreateGameObject(std::move(name), parent, nullptr);
}

GameObject* GameObject::CreateIn(Scene& scene, std::string name) {
    return detail::World::Require().CreateGameObject(std::move(name), nullptr, &scene);
}

void GameObject::SetActive(bool active) { detail::World::Require().SetActive(this, active); }

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::Error("A game object can only be in one layer, and the layer must be in 0..31 (got " +
                           std::to_string(layer) + ")",
                   this);
        return;
    }
    // Setting the same layer again stops here, so it does not mark the object as changed.
    if (_layer == layer) return;
    _layer = layer;
    if (_transform != nullptr) _transform->NoteWatchedChange();  // the physics records keep the layer
}

std::size_t GameObject::ComponentCount() const {
    std::size_t count = 0;
    // Destroyed components can stay in the list for a while, so its size would count too many;
    // GetComponentAt skips them too, which keeps its indices below this count.
    for (const auto& c : _components) count += c->IsDestroyed() ? 0 : 1;
    return count;
}

Component* GameObject::GetComponentAt(std::size_t index) const {
    for (const auto& c : _components) {
        if (c->IsDestroyed()) continue;
        if (index == 0) return c.get();
        --index;
    }
    return nullptr;
}

// Takes ownership; if a check throws, the component is freed with the argument. The hook mask and
// order come from the AddComponent template, where the concrete type is known.
Component* GameObject::AddComponentInternal(std::unique_ptr<Component> component, std::uint32_t hookMask, int order) {
    if (IsDestroyed()) throw std::runtime_error("AddComponent: the game object '" + Name() + "' is destroyed");
    if (component == nullptr) throw std::invalid_argument("AddComponent: no component was given");
    Component* raw = component.get();
    // The first Transform passes because _transform is still null then.
    if (_transform && dynamic_cast<Transform*>(raw)) {
        throw std::runtime_error("AddComponent: a game object has exactly one Transform");
    }
    raw->_gameObject = this;
    raw->_hookMask = hookMask;
    raw->_executionOrder = order;
    raw->_isMonoBehaviour = dynamic_cast<MonoBehaviour*>(raw) != nullptr;
    _components.push_back(std::move(component));
    // Comes last: the World must see a component that is already owned, linked to its object and
    // carrying its mask and order.
    detail::World::Require().OnComponentAdded(raw);
    return raw;
}

namespace {

bool Searchable(const GameObject* o) { return o && !o->IsDestroyed() && o->ActiveInHierarchy(); }

}  // namespace

GameObject* GameObject::Find(std::string_view name) {
    detail::World* world = detail::World::Find();
    if (!world) return nullptr;
    if (name.find('/') != std::string_view::npos) {
        // A leading slash limits the start to objects without a parent; otherwise an object at any
        // depth may be the start. "/root/b" becomes first "root" and rest "b".
        const bool rootOnly = name.front() == '/';
        if (rootOnly) name.remove_prefix(1);
        const std::size_t slash = name.find('/');
        const std::string_view first = name.substr(0, slash);
        const std::string_view rest = slash == std::string_view::npos ? std::string_view{} : name.substr(slash + 1);
        for (const auto& owned : world->Objects()) {
            GameObject* o = owned.get();
            if (!Searchable(o) || o->GetScene() == world->TemplateScene() || o->Name() != first) continue;
            if (rootOnly && o->GetTransform()->Parent()) continue;
            // Nothing is left to walk, as with "/root", so the start itself is the answer.
            if (rest.empty()) return o;
            Transform* found = o->GetTransform()->Find(rest);
            // When the path leads nowhere from this start, the loop tries the next object with the
            // same first name.
            if (found && Searchable(found->GetGameObject())) return found->GetGameObject();
        }
        return nullptr;
    }
    GameObject* found = nullptr;
    // The callback returns true to go on and false to stop, so the first match is kept. The false
    // argument leaves inactive objects out.
    detail::ForEachSceneObject(false, [&](GameObject* o) {
        if (o->Name() != name) return true;
        found = o;
        return false;
    });
    return found;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    GameObject* found = nullptr;
    detail::ForEachSceneObject(false, [&](GameObject* o) {
        if (o->Tag() != tag) return true;
        found = o;
        return false;
    });
    return found;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> found;
    detail::ForEachSceneObject(false, [&](GameObject* o) {
        if (o->Tag() == tag) found.push_back(o);
        return true;
    });
    return found;
}

}  // namespace engine
