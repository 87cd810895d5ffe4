#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"

namespace Quendal::Utils {

/// Layers, activation and component look-ups over scene objects.
class SceneObjectExtensions {
public:
    /// Sets the layer named layerName (see engine::LayerMask) on object and all its descendants.
    static void SetLayerRecursively(engine::GameObject* object, std::string_view layerName);
    /// Sets layer on object, then on each child in child order, depth-first; a null object does nothing.
    static void SetLayerRecursively(engine::GameObject* object, int layer);
    /// True when mask already holds the bit of the object's layer.
    static bool IsInLayerMask(const engine::GameObject& object, int mask) {
        return IsInLayerMask(object.Layer(), mask);
    }
    /// True when mask already holds the bit of layer, taken modulo 32 (layer 33 tests bit 1).
    static bool IsInLayerMask(int layer, int mask) {
        const unsigned bits = static_cast<unsigned>(mask);
        return (bits | (1u << (static_cast<unsigned>(layer) & 31u))) == bits;
    }
    /// True when the object's layer is the layer of that name.
    static bool IsObjectLayer(const engine::GameObject& object, std::string_view layerName);
    /// Sets the active flag of each object, in order; stops at a null entry with std::invalid_argument ("objects").
    static void EnableObjects(std::span<engine::GameObject* const> objects, bool flag);

    /// The object's T, or a new T added to it.
    template <class T>
    static T* GetOrAddComponent(engine::GameObject& object) {
        if (T* existing = object.GetComponent<T>()) return existing;
        return object.AddComponent<T>();
    }
    /// The object's own T components followed by the in-children query (which starts with the object itself, so an
    /// active object's own components appear twice).
    template <class T>
    static std::vector<T*> GetThisAndChildrenComponents(const engine::GameObject& object) {
        std::vector<T*> out = object.GetComponents<T>();
        for (T* t : object.GetComponentsInChildren<T>()) out.push_back(t);
        return out;
    }
};

}  // namespace Quendal::Utils
