/*
 * Declares components that hold authored values or nothing but their type, so content that names
 * them can still create them; none of them acts on its own.
 */
#pragma once

#include "engine/content/ComponentRegistry.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/math/Color.h"

namespace DevTools {

// Authored settings holders of debug helpers: the game gives them no behaviour.

class DebugDrawBounds final : public engine::MonoBehaviour {
public:
    // Red, green, blue and alpha: opaque blue until content sets another colour.
    engine::Color boundsColor{0, 0, 1, 1};
    float duration = 1.0f;
    ENGINE_FIELDS(DebugDrawBounds, boundsColor, duration)
};
class DebugLineBetweenTransforms final : public engine::MonoBehaviour {};
class DebugPlaceBetween final : public engine::MonoBehaviour {};
class DebugPlaceChildrenBetween final : public engine::MonoBehaviour {};
class IgnoreRendererTag final : public engine::MonoBehaviour {};
class InEditorAnimation final : public engine::MonoBehaviour {};
class VRDebugConsole final : public engine::MonoBehaviour {};

}  // namespace DevTools
