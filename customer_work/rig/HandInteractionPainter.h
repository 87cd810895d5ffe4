#pragma once

#include "engine/core/MonoBehaviour.h"

namespace Game {

/// Marks an object of a hand that carries painting components, switched by HandInteractionPaintersController.
class HandInteractionPainter : public engine::MonoBehaviour {
public:
    /// Activates or deactivates this object, only when that changes its state.
    void SetActive(bool isActive);
};

}  // namespace Game
