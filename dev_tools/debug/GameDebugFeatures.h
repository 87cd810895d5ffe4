#pragma once

#include "engine/core/MonoBehaviour.h"

namespace DevTools {

/// Developer actions authored buttons can call.
class GameDebugFeatures final : public engine::MonoBehaviour {
public:
    /// Reloads the active scene by its build index (synchronously).
    void ResetScene();
};

}  // namespace DevTools
