#pragma once

#include <string_view>

namespace engine {
class GameObject;
}

/// Layer and layer-mask tests, the same as SceneObjectExtensions'.
class LayerUtils {
public:
    /// True when mask holds the bit of layer, taken modulo 32.
    static bool IsInLayerMask(int layer, int mask);
    /// True when mask holds the bit of the object's layer.
    static bool IsInLayerMask(const engine::GameObject& object, int mask);
    /// True when the object's layer is the layer of that name (see engine::LayerMask).
    static bool IsObjectLayer(const engine::GameObject& object, std::string_view layerName);
    /// True when the object's layer is layer.
    static bool IsObjectLayer(const engine::GameObject& object, int layer);
};
