#pragma once

#include <functional>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/RectInt.h"

namespace engine {
class Material;
class Mesh;
class PixelBuffer;
struct FragmentInput;
}  // namespace engine

namespace engine::detail {

/// Depth buffer of a CPU draw: one value per target pixel, normalised device depth -1 (near) to 1 (far).
struct DepthTarget {
    float* depth = nullptr;  ///< width x height values, row 0 at the bottom
    bool write = true;       ///< store the depth of drawn pixels
};

/// Changes the fragment colour after the shader's function (lighting of a camera view); null: none.
using FragmentPost = std::function<Color(const FragmentInput&, const Color&)>;

/// Draws a sub-mesh (-1: all) into pixels on the CPU with the material's fragment function: clip-space
/// transform, perspective-correct attributes, top-left fill rule (pixel centres at i + 0.5). Without a depth
/// target there is no depth test; with one, pixels outside the near and far planes or behind what is drawn
/// are skipped. A viewport (pixels, row 0 at the bottom; null: the whole target) takes the clip space and bounds
/// what is drawn, as a GPU's viewport and scissor do. Returns the number of pixels written.
/// With parallelRows, a large target's rows are drawn in bands on the job system, every band taking the triangles in
/// mesh order, so each pixel sees the same draws in the same order and the bytes are those of one thread; the
/// material's fragment function, the post step and the textures they read must then be safe to call from several
/// threads at once (they only read).
long RasterizeMesh(PixelBuffer& target, const Mesh& mesh, int subMesh, const Matrix4x4& clipFromObject,
                   const Material& material, bool invertCulling, const DepthTarget* depth = nullptr,
                   const FragmentPost* post = nullptr, const RectInt* viewport = nullptr, bool parallelRows = false);

}  // namespace engine::detail
