#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"

namespace Game {

/// An object shown only in the mixed-reality mode.
class MREnvironmentObject final : public engine::MonoBehaviour {
public:
    /// Changes the object's active state only when it differs.
    void SetVisible(bool visible) {
        if (GetGameObject()->ActiveSelf() != visible) GetGameObject()->SetActive(visible);
    }
};

}  // namespace Game
