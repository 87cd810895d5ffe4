#pragma once

#include "engine/math/Matrix4x4.h"

namespace engine {
class Material;
class Mesh;
}  // namespace engine

namespace engine::detail {

class PixelBuffer;

/// Draws a sub-mesh (-1: all) into pixels on the CPU with the material's fragment function: clip-space
/// transform, perspective-correct attributes, top-left fill rule (pixel centres at i + 0.5), no depth test.
/// Returns the number of pixels written.
long RasterizeMesh(PixelBuffer& target, const Mesh& mesh, int subMesh, const Matrix4x4& clipFromObject,
                   const Material& material, bool invertCulling);

}  // namespace engine::detail
