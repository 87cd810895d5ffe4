/*
 * Forwards mask and layer-name tests to SceneObjectExtensions, so both classes give the same
 * answers, and compares plain layer numbers itself. It keeps no state.
 */
#include "core/utils/LayerUtils.h"

#include "core/utils/SceneObjectExtensions.h"
#include "engine/core/GameObject.h"

using Quendal::Utils::SceneObjectExtensions;

bool LayerUtils::IsInLayerMask(int layer, int mask) { return SceneObjectExtensions::IsInLayerMask(layer, mask); }

bool LayerUtils::IsInLayerMask(const engine::GameObject& object, int mask) {
    return SceneObjectExtensions::IsInLayerMask(object, mask);
}

bool LayerUtils::IsObjectLayer(const engine::GameObject& object, std::string_view layerName) {
    return SceneObjectExtensions::IsObjectLayer(object, layerName);
}

// Compares the numbers as they are, without the modulo 32 that mask tests apply.
bool LayerUtils::IsObjectLayer(const engine::GameObject& object, int layer) { return object.Layer() == layer; }
