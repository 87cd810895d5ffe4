/*
 * Turns world points into cube coordinates, where 0 to 1 on each axis is inside the cube.
 */
#include "dreads/evaluation/DreadEvalArea.h"

#include "engine/core/Transform.h"

namespace Game {

engine::Matrix4x4 DreadEvalArea::WorldToUnitCubeMatrix() const {
    const float half = cubeSide * 0.5f;
    // The rightmost factor applies first. With a side of 0.7, local -0.35 becomes 0 and local 0.35
    // becomes 1.
    return engine::Matrix4x4::Scale(engine::Vector3(1.0f / cubeSide, 1.0f / cubeSide, 1.0f / cubeSide)) *
           engine::Matrix4x4::Translate(engine::Vector3(half, half, half)) * GetTransform()->WorldToLocalMatrix();
}

}  // namespace Game
