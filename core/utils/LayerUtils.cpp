#include "core/utils/LayerUtils.h"

#include "engine/core/GameObject.h"

bool LayerUtils::IsInLayerMask(const engine::GameObject& object, int mask) { return IsInLayerMask(object.Layer(), mask); }

bool LayerUtils::IsObjectLayer(const engine::GameObject& object, int layer) { return object.Layer() == layer; }
