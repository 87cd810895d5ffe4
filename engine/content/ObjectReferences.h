#pragma once

#include <functional>

#include "engine/content/JsonMapper.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

/// How a content read or write turns object references into JSON and back. The scene and template loaders and
/// the deep copy of Instantiate each provide one.
class ObjectReferenceHooks {
public:
    virtual ~ObjectReferenceHooks() = default;
    /// JSON for a live object (game object or component).
    virtual Json Write(const Object& target) = 0;
    /// Takes a reference to resolve once every object of the tree exists; assign gets the object the JSON names
    /// and returns false when it is not of the field's type (the hook then warns).
    virtual void Read(const Json& reference, std::function<bool(Object*)> assign, JsonReadContext& context) = 0;
    /// Runs work once every reference taken so far is resolved (values that need their references complete).
    virtual void Defer(std::function<void()> work) = 0;
};

namespace detail {
/// The T a referenced object stands for: itself, the first T on a referenced game object, or a component's game
/// object when T is GameObject; nullptr when there is none.
template <class T>
T* ReferencedAs(Object* object) {
    if (!object) return nullptr;
    if constexpr (std::is_same_v<T, GameObject>) {
        if (auto* go = dynamic_cast<GameObject*>(object)) return go;
        if (auto* component = dynamic_cast<Component*>(object)) return component->GetGameObject();
        return nullptr;
    } else if constexpr (std::is_same_v<T, Object>) {
        return object;
    } else if constexpr (std::is_same_v<T, Transform>) {
        if (auto* go = dynamic_cast<GameObject*>(object)) return go->GetTransform();
        if (auto* component = dynamic_cast<Component*>(object)) return component->GetTransform();
        return nullptr;
    } else {
        if (T* direct = dynamic_cast<T*>(object)) return direct;
        if (auto* go = dynamic_cast<GameObject*>(object)) return go->GetComponent<T>();
        return nullptr;
    }
}
}  // namespace detail

/// Object references in serialized fields: {"path": "Root/Child"} for an object of the same scene or template
/// (optionally with "component": type), {"asset": "Prefabs/Name"} for a template; null for none.
template <class T>
struct JsonCodec<Ref<T>> {
    static void Write(Json& out, const Ref<T>& value, JsonWriteContext& context) {
        Object* target = value.LiveObject();
        if (target && context.references)
            out = context.references->Write(*target);
        else
            out = nullptr;
    }
    static void Read(const Json& in, Ref<T>& value, JsonReadContext& context) {
        if (in.is_null()) {
            value.Reset();
            return;
        }
        if (!context.references) {
            context.Warn("object references are only resolved when loading content; left unset");
            return;
        }
        // The field lives in a heap-allocated component (or a container already at its final size), so its
        // address holds until the loader resolves the references at the end of the load.
        Ref<T>* field = &value;
        context.references->Read(
                in,
                [field](Object* object) {
                    T* target = detail::ReferencedAs<T>(object);
                    *field = Ref<T>(target);
                    return target != nullptr || object == nullptr;
                },
                context);
    }
};

}  // namespace engine
