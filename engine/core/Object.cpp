/*
 * Gives each Object an instance id and a slot in the handle table, and passes destruction and
 * cloning on to the World. A slot's generation changes on release, so an old index and generation
 * pair can be told from a later object in the same slot. The slot is given back once, by
 * MarkDestroyed or, for an object never marked, by the destructor. The scene walkers skip
 * destroyed objects and those in the template scene.
 */
#include "engine/core/Object.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/detail/HandleTable.h"
#include "engine/core/detail/World.h"

namespace engine {

namespace detail {

std::uint32_t HandleTable::Acquire(Object* object, std::uint32_t& generation) {
    // Slot 0 is filled with a placeholder, so real objects get index 1 or higher and Release can
    // ignore 0.
    if (_slots.empty()) _slots.push_back(Slot{});
    std::uint32_t index;
    if (!_free.empty()) {
        index = _free.back();
        _free.pop_back();
    } else {
        index = static_cast<std::uint32_t>(_slots.size());
        _slots.push_back(Slot{});
    }
    _slots[index].object = object;
    generation = _slots[index].generation;
    return index;
}

void HandleTable::Release(std::uint32_t index) {
    if (index == 0 || index >= _slots.size()) return;
    Slot& slot = _slots[index];
    slot.object = nullptr;
    // The generation changes before the index can be reused: a handle holding generation 3 no
    // longer matches once the slot is at 4.
    if (++slot.generation == 0) slot.generation = 1;  // 0 is the generation of a never-set handle
    _free.push_back(index);
}

// When visit returns false, the inner loop passes it on and the whole walk ends, not just the
// current object.
void ForEachSceneComponent(bool includeInactive, const std::function<bool(Component*)>& visit) {
    ForEachSceneObject(includeInactive, [&](GameObject* o) {
        for (std::size_t k = 0; k < o->ComponentCount(); ++k) {
            if (!visit(o->GetComponentAt(k))) return false;
        }
        return true;
    });
}

void ForEachSceneObject(bool includeInactive, const std::function<bool(GameObject*)>& visit) {
    World* world = World::Find();
    if (!world) return;
    const auto& objects = world->Objects();
    // The count is taken once, so objects that visit appends are not walked. Indexing instead of
    // iterators tolerates growth, but visit must not shrink the list.
    const std::size_t count = objects.size();
    for (std::size_t i = 0; i < count; ++i) {
        GameObject* o = objects[i].get();
        if (o->IsDestroyed() || o->GetScene() == world->TemplateScene()) continue;
        if (!includeInactive && !o->ActiveInHierarchy()) continue;
        if (!visit(o)) return;
    }
}

std::size_t ComponentIndex(const Component* component) {
    const GameObject* owner = component->GetGameObject();
    for (std::size_t i = 0; i < owner->ComponentCount(); ++i) {
        if (owner->GetComponentAt(i) == component) return i;
    }
    // The component count stands for "not found", as it is one past the last valid index.
    return owner->ComponentCount();
}

Component* ComponentAt(const GameObject* object, std::size_t index) {
    return object ? object->GetComponentAt(index) : nullptr;
}

GameObject* OwnerOf(const Component* component) { return component->GetGameObject(); }

}  // namespace detail

namespace {
int g_lastInstanceId = 0;
}

// The counter is raised before use, so the first id is 1.
Object::Object(std::string name) : _name(std::move(name)), _instanceId(++g_lastInstanceId) {
    _handleIndex = detail::HandleTable::Acquire(this, _handleGeneration);
}

Object::~Object() {
    // Releasing twice would put the index on the free list twice and give one slot to two objects.
    if (!_destroyed) detail::HandleTable::Release(_handleIndex);
}

void Object::MarkDestroyed() {
    if (_destroyed) return;
    _destroyed = true;
    detail::HandleTable::Release(_handleIndex);
}

void Object::Destroy(Object* object, float delaySeconds) {
    if (!object || object->IsDestroyed()) return;
    if (detail::World* world = detail::World::Find()) {
        // With a World, destruction is deferred; without one, an object that is neither a
        // GameObject nor a Component is destroyed at once and the delay is ignored.
        world->DestroyDeferred(object, delaySeconds);
    } else if (!dynamic_cast<GameObject*>(object) && !dynamic_cast<Component*>(object)) {
        object->MarkDestroyed();
        object->OnObjectDestroyed();
    }
}

void Object::DestroyImmediate(Object* object) {
    if (!object || object->IsDestroyed()) return;
    if (detail::World* world = detail::World::Find()) {
        world->DestroyNow(object);
    } else if (!dynamic_cast<GameObject*>(object) && !dynamic_cast<Component*>(object)) {
        object->MarkDestroyed();
        object->OnObjectDestroyed();
    }
}

void Object::DontDestroyOnLoad(Object* object) { detail::World::Require().DontDestroyOnLoad(object); }

GameObject* Object::Instantiate(const GameObject* original) {
    return detail::World::Require().Instantiate(original, nullptr, false, nullptr, nullptr);
}

GameObject* Object::Instantiate(const GameObject* original, Transform* parent, bool worldPositionStays) {
    return detail::World::Require().Instantiate(original, parent, worldPositionStays, nullptr, nullptr);
}

GameObject* Object::Instantiate(const GameObject* original, Vector3 position, Quaternion rotation, Transform* parent) {
    // The pose is passed as pointers to the parameters, which live until the call returns; the
    // other overloads pass null instead.
    return detail::World::Require().Instantiate(original, parent, false, &position, &rotation);
}

}  // namespace engine
