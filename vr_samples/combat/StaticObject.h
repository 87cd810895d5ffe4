#pragma once

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"

namespace Voq::Samples {

/// Whether an object counts as level geometry that never moves: it has no rigid body of its own or above it.
/// The engine has no authored "static" flag, so the samples read the absence of a body as one.
inline bool IsMarkedStatic(const engine::GameObject* go) {
    return go && !go->GetComponentInParent<engine::Rigidbody>(true);
}

}  // namespace Voq::Samples
