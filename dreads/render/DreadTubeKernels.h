#pragma once

#include <cstdint>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Game {

/// One side of the tube's cross-section: its direction in the ring plane and its share of the turn.
struct SideData {
    engine::Vector2 normal;  ///< (cos, sin) of the side angle
    float percent = 0.0f;    ///< 0 at the first side, 1 at the duplicated seam side
};

/// One ring of the tube as the CPU describes it.
struct InCurvePointData {
    float t = 0.0f;             ///< curve parameter of the ring centre
    float radius = 0.0f;        ///< ring radius
    float tangentShift = 0.0f;  ///< offset of the ring centre along the curve tangent (rounded ends)
    float extraU = 0.0f;        ///< texture coordinate beyond the curve, in curve parameter
};

/// One ring frame written by "ComputeCurvePoints": columns 0 and 1 span the ring (scaled by its radius), column 2
/// is the tangent scaled by the ring's shift along it (so a side's normal is column0 cos + column1 sin + column2)
/// with the twist compensation in its last row,
/// column 3 the ring centre.
struct CurvePointData {
    engine::Matrix4x4 baseMatrix;
    float t = 0.0f;  ///< texture coordinate along the tube: curve parameter plus the ring's extraU
    std::uint32_t vertexStartIdx = 0;
};

/// One tube vertex as "ComputeSideVertices" writes it.
struct VertexData {
    engine::Vector3 position;
    engine::Vector3 normal;
    engine::Vector2 uv;  ///< (along the tube, around it)
};

static_assert(sizeof(SideData) == 12 && sizeof(InCurvePointData) == 16 && sizeof(CurvePointData) == 72 &&
              sizeof(VertexData) == 32 && sizeof(engine::Vector3) == 12);

/// Registers the tube kernel functions "Dreads/ComputeCurvePoints" and "Dreads/ComputeSideVertices" that the
/// dread tube's compute shader asset names. Safe to call more than once.
void RegisterDreadTubeKernels();

}  // namespace Game
