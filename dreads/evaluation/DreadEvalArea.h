#pragma once

#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/math/Matrix4x4.h"

namespace Game {

/// Places the dread evaluation cube: centred on this transform, following its rotation and scale.
class DreadEvalArea : public engine::MonoBehaviour {
public:
    float cubeSide = 0.7f;  ///< side of the cube, metres

    float CubeSide() const { return cubeSide; }
    /// Maps the cube onto the unit cube [0, 1]^3: Scale(1 / side) x Translate(side / 2) x world-to-local.
    engine::Matrix4x4 WorldToUnitCubeMatrix() const;

    ENGINE_FIELDS(DreadEvalArea, cubeSide)
};

}  // namespace Game
