#pragma once

#include "engine/core/MonoBehaviour.h"

namespace Game {

/// Builds the concave paint collider of a hair or eyebrow mesh: a child object with a non-convex mesh collider
/// on the mesh of this object's collider, on the concave layer that matches the object's own layer.
class HairAutoConcaveCollider : public engine::MonoBehaviour {
public:
    /// Creates the child "<name>_ConcaveCollider"; nothing (with a warning) without a mesh collider here.
    void Init();
};

}  // namespace Game
