#pragma once

#include <string>

#include "engine/math/RectInt.h"
#include "engine/render/IRenderBackend.h"
#include "engine/render/gl/detail/GlPrograms.h"

namespace engine::detail {

/// The GL ES back end's full-screen passes of a camera: the built-in skies behind the scene and the colour grading
/// after it, the same steps as the CPU's. Needs a current GL ES 3.1 context for every call.
class GlScreenPasses {
public:
    /// The skies the GPU draws.
    enum class Sky { None, Gradient, Panoramic };

    /// Compiles the programs and makes the full-screen triangle; on a failure fills error and returns false.
    bool Build(std::string& error);
    /// Deletes what Build made (and the grading copy).
    void Delete();

    /// The GPU sky of a sky material's shader (None: the GPU has no program for it).
    static Sky SkyOf(const Material& material);
    /// Draws the view's sky over the bound framebuffer's viewport (already set); a panoramic sky's texture must be
    /// bound to unit 0. Depth is neither tested nor written.
    void DrawSky(Sky sky, const CameraView& view);
    /// Grades a part (inside it) of the bound framebuffer (framebuffer: its id, 0 for the window): copies the part
    /// into a texture of the same kind (float or 8-bit) and draws it back graded. Leaves the framebuffer bound, the
    /// viewport and scissor set to the part, blending and depth off.
    void ApplyColorGrading(const ColorGrading& grading, unsigned framebuffer, const RectInt& viewport,
                           bool floatTarget);

private:
    struct SkyProgram {
        GpuProgram program;
        int skyRay = -1, colors[3] = {-1, -1, -1}, exponent = -1, exposure = -1, rotation = -1;
    };
    SkyProgram _gradient, _panoramic;
    GpuProgram _grading;
    int _origin = -1, _exposureScale = -1, _contrastScale = -1, _filter = -1, _hueTurns = -1, _saturationScale = -1;
    unsigned _vao = 0, _vbo = 0;
    // The copy of the viewport the grading reads.
    unsigned _copy = 0, _copyFramebuffer = 0;
    int _copyWidth = 0, _copyHeight = 0;
    bool _copyFloat = false;

    void DrawTriangle();
};

}  // namespace engine::detail
