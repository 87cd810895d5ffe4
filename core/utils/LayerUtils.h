#pragma once

namespace engine {
class GameObject;
}

/// Layer and layer-mask tests.
class LayerUtils {
public:
    /// True when bit layer of mask is set; false for layers outside 0..31.
    static bool IsInLayerMask(int layer, int mask) {
        return layer >= 0 && layer < 32 && (static_cast<unsigned>(mask) & (1u << layer)) != 0;
    }
    /// True when the object's layer is in mask.
    static bool IsInLayerMask(const engine::GameObject& object, int mask);
    /// True when the object's layer is layer.
    static bool IsObjectLayer(const engine::GameObject& object, int layer);
};
