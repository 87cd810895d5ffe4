#pragma once

#include "engine/core/MonoBehaviour.h"

namespace Voq {

/// Holds its object one metre below its parent's offset: every frame, after the rig has moved, its local height
/// becomes -1 minus the parent's local height.
class CharacterYOffset : public engine::MonoBehaviour {
public:
    void OnLateFrame() override;
};

}  // namespace Voq
