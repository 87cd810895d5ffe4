#pragma once

#include "engine/math/Color.h"

namespace engine {
class GameObject;
}

namespace Game {

/// The one way to show, hide and tint an object's pre-baked outline (its QelOutline).
class OutlineHelper {
public:
    /// Shows the outline; an object without QelOutline is warned about by name.
    static void AddOutline(engine::GameObject* target);
    /// Shows the outline, then tints it.
    static void AddOutline(engine::GameObject* target, const engine::Color& color);
    /// Hides the outline and, with resetColor, tints it white; silent for an object without QelOutline.
    static void RemoveOutline(engine::GameObject* target, bool resetColor);
};

}  // namespace Game
