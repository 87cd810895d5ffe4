/*
 * Fills the part of a CPU pixel buffer that a viewport covers with sky, or colour-grades the
 * pixels already there. The sky pass turns the view's matrices into three world-space vectors,
 * combines them into one direction per pixel centre and asks the sky for the colour along it.
 * Grading reads a pixel and writes it back in place, so it has to follow everything that should be
 * graded. Both passes clip the viewport to the target first, because pixels are then addressed by
 * an unchecked linear index.
 */
#include "engine/render/detail/ScreenPasses.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Material.h"
#include "engine/render/PixelBuffer.h"
#include "engine/render/Shader.h"
#include "engine/render/detail/SkyShaders.h"

namespace engine::detail {

namespace {

// Sets every pixel of the viewport inside the target to the colour of its direction.
template <class ColorOf>
void ForEachSkyPixel(PixelBuffer& target, const RectInt& viewport, const SkyRays& rays, ColorOf&& colorOf) {
    // The loop runs over the clipped rectangle, but device coordinates are measured from the
    // unclipped viewport. A viewport hanging over the edge therefore shows a cut-off sky, not a
    // squeezed one.
    const RectInt inside = InsideTarget(viewport, target.Width(), target.Height());
    const int x0 = inside.x, x1 = inside.x + inside.width, y0 = inside.y, y1 = inside.y + inside.height;
    const float sx = 2.0f / static_cast<float>(viewport.width), sy = 2.0f / static_cast<float>(viewport.height);
    for (int y = y0; y < y1; ++y) {
        // Half a pixel is added to hit the pixel centre. In a viewport 4 pixels high, row 0 gives
        // 0.5 * 0.5 - 1 = -0.75 and row 3 gives 3.5 * 0.5 - 1 = 0.75.
        const float ndcY = (static_cast<float>(y - viewport.y) + 0.5f) * sy - 1.0f;
        for (int x = x0; x < x1; ++x) {
            const float ndcX = (static_cast<float>(x - viewport.x) + 0.5f) * sx - 1.0f;
            target.Set(y * target.Width() + x, colorOf(rays.Through(ndcX, ndcY).Normalized()));
        }
    }
}

}  // namespace

RectInt ViewportPixels(const Rect& viewport, int width, int height) {
    // Position and size are rounded separately, halves away from zero. With x = 0.5 and width =
    // 0.5 on a 101 pixel target both become 51, so the rectangle ends at 102, one pixel outside;
    // callers clip it before touching pixels.
    return RectInt(static_cast<int>(std::lround(viewport.x * width)),
                   static_cast<int>(std::lround(viewport.y * height)),
                   std::max(1, static_cast<int>(std::lround(viewport.width * width))),
                   std::max(1, static_cast<int>(std::lround(viewport.height * height))));
}

// Intersects the rectangle with the target. For x = -2 and width 5 on a target 4 wide, x0 is 0, x1
// is 3 and the width 3. Without overlap the difference is negative and is raised to 0, so loops
// over the result do nothing.
RectInt InsideTarget(const RectInt& rect, int width, int height) {
    const int x0 = std::max(0, rect.x), x1 = std::min(width, rect.x + rect.width);
    const int y0 = std::max(0, rect.y), y1 = std::min(height, rect.y + rect.height);
    return RectInt(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
}

SkyRays SkyRays::Of(const CameraView& view) {
    const Matrix4x4& p = view.projection;
    const Matrix4x4 cameraToWorld = view.worldToCamera.Inverse();
    SkyRays rays;
    // Camera space looks along -z. A perspective projection maps the view point (x, y, -1) to the device point
    // (m00 x - m02, m11 y - m12); an orthographic one (m33 = 1) has every ray along -z.
    const bool perspective = p.m33 == 0.0f && p.m00 != 0.0f && p.m11 != 0.0f;
    // An orthographic view leaves all four factors at zero, which makes right and up zero vectors
    // and gives every pixel the same direction. The test above also keeps the divisions away from
    // zero.
    const float ax = perspective ? 1.0f / p.m00 : 0.0f, ay = perspective ? 1.0f / p.m11 : 0.0f;
    const float bx = perspective ? p.m02 / p.m00 : 0.0f, by = perspective ? p.m12 / p.m11 : 0.0f;
    rays.right = cameraToWorld.MultiplyVector(Vector3(ax, 0, 0));
    rays.up = cameraToWorld.MultiplyVector(Vector3(0, ay, 0));
    rays.forward = cameraToWorld.MultiplyVector(Vector3(bx, by, -1));
    return rays;
}

void DrawSky(PixelBuffer& target, const RectInt& viewport, const CameraView& view) {
    // Without a sky material or shader, or on a target with more than one slice, the pixels stay
    // as they are.
    if (!view.skybox || !view.skybox->GetShader() || target.Depth() != 1) return;
    const Material& material = *view.skybox;
    const Shader& shader = *material.GetShader();
    const SkyRays rays = SkyRays::Of(view);
    // The built-in skies read their material once; another sky shader is asked per pixel.
    if (shader.Name() == kGradientSky) {
        const GradientSky sky = GradientSky::Of(material);
        ForEachSkyPixel(target, viewport, rays, [&](const Vector3& d) { return sky.Evaluate(d); });
    } else if (shader.Name() == kPanoramicSky) {
        const auto texture = material.MainTexture();  // held for the draw
        const PanoramicSky sky = PanoramicSky::Of(material);
        ForEachSkyPixel(target, viewport, rays, [&](const Vector3& d) { return sky.Evaluate(d); });
    } else if (const auto& colorOf = shader.Program().sky) {
        ForEachSkyPixel(target, viewport, rays, [&](const Vector3& d) { return colorOf(d, material); });
    }
}

void ApplyColorGrading(PixelBuffer& target, const RectInt& viewport, const ColorGrading& grading) {
    // An identity grading returns early, so the pixels are not read, converted and stored again
    // for nothing.
    if (grading.IsIdentity() || target.Depth() < 1) return;
    const ColorGrading::Factors factors = grading.ToFactors();
    const RectInt inside = InsideTarget(viewport, target.Width(), target.Height());
    for (int y = inside.y; y < inside.y + inside.height; ++y)
        for (int x = inside.x; x < inside.x + inside.width; ++x) {
            const int index = y * target.Width() + x;
            // The result replaces its own input, so a second call grades the already graded
            // colour.
            target.Set(index, factors.Apply(target.Get(index)));
        }
}

}  // namespace engine::detail
