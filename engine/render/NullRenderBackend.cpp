/*
 * Draws on the CPU into the pixels of a render texture and counts the requests it gets.
 * RenderCamera takes a camera through a fixed order: count, clear, sky, draw items, colour
 * grading; DrawItems does the middle part by sorting the items and handing each to the software
 * rasterizer with a shared depth array and, for lit programs, a lighting function. The sort list
 * and the depth array are members only so that their storage is reused; both are refilled by each
 * DrawItems call and carry no meaning from one to the next. DrawMeshNow and Clear go straight to
 * the target's pixels and use neither.
 */
#include "engine/render/NullRenderBackend.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/detail/DrawOrder.h"
#include "engine/render/detail/ScreenPasses.h"
#include "engine/render/detail/SoftwareRasterizer.h"

namespace engine {

namespace {

// The GPU's lit programs: ambient plus one directional light on the world-space normal.
struct CpuLighting {
    Vector3 direction{0, 0, 1};
    Color color{0, 0, 0, 1};
    Color ambient{0.2f, 0.2f, 0.2f, 1};
};

// The first directional light in list order wins and the rest are ignored. Without one the colour
// stays black, so the default direction has no effect and only the ambient term remains.
CpuLighting LightingOf(const CameraView& view, const std::vector<LightView>& lights) {
    CpuLighting l;
    l.ambient = view.ambientLight;
    for (const LightView& light : lights)
        if (light.type == LightType::Directional) {
            l.direction = light.direction.Normalized();
            // Intensity is folded into the colour here, so the channels may exceed 1: a channel of
            // 0.8 at intensity 2 becomes 1.6.
            l.color = Color(light.color.r * light.intensity, light.color.g * light.intensity,
                            light.color.b * light.intensity, 1);
            break;
        }
    return l;
}

}  // namespace

// Both counters advance before the target is looked at, so a camera without a usable target still
// counts. Items count by mesh, material and layer alone, whether or not they end up covering a
// pixel.
void NullRenderBackend::RenderCamera(const CameraView& view, const std::vector<DrawItem>& items,
                                     const std::vector<LightView>& lights, RenderTexture* target) {
    ++_cameras;
    for (const DrawItem& item : items)
        if (item.mesh && item.material && (view.cullingMask & (1 << (item.layer & 31)))) ++_drawItems;
    if (!target || target->IsDestroyed()) return;
    PixelBuffer& pixels = target->EditPixels();
    const RectInt viewport = detail::ViewportPixels(view.viewport, pixels.Width(), pixels.Height());
    if (view.clearFlags == CameraClearFlags::SolidColor || view.clearFlags == CameraClearFlags::Skybox) {
        // A camera clears only its own viewport, as the GPU's scissored clear does.
        const RectInt inside = detail::InsideTarget(viewport, pixels.Width(), pixels.Height());
        // Fill writes the whole buffer, so it fits only when the viewport covers the full target
        // or the buffer has several slices. A partial viewport on a flat target is written pixel
        // by pixel, which leaves other cameras' areas intact.
        if (pixels.Depth() != 1 || (inside.width == pixels.Width() && inside.height == pixels.Height())) {
            pixels.Fill(view.backgroundColor);
        } else {
            for (int y = inside.y; y < inside.y + inside.height; ++y)
                for (int x = inside.x; x < inside.x + inside.width; ++x)
                    pixels.Set(y * pixels.Width() + x, view.backgroundColor);
        }
    }
    // Targets with more than one slice get the clear above and nothing else.
    if (pixels.Depth() != 1) return;
    // The sky goes in before the items so that they cover it, and grading comes last because it
    // works on the finished pixels.
    if (view.clearFlags == CameraClearFlags::Skybox && view.skybox) detail::DrawSky(pixels, viewport, view);
    DrawItems(view, items, lights, *target, viewport);
    detail::ApplyColorGrading(pixels, viewport, view.colorGrading);
}

void NullRenderBackend::DrawItems(const CameraView& view, const std::vector<DrawItem>& items,
                                  const std::vector<LightView>& lights, RenderTexture& target,
                                  const RectInt& viewport) {
    PixelBuffer& pixels = target.EditPixels();
    // The list holds pointers into the caller's items, so its contents are good only during this
    // call.
    detail::DrawOrder(view, items, _order);
    if (_order.empty()) return;
    // The CPU keeps no depth buffer between cameras: each camera starts with a cleared one, as most do.
    const bool hasDepth = target.Depth() > 0;
    std::vector<float>& depth = _depth;
    // Without a depth buffer the array shrinks to zero entries and the rasterizer gets a null
    // depth target below.
    depth.assign(hasDepth ? static_cast<std::size_t>(pixels.Width()) * pixels.Height() : 0, 2.0f);
    const CpuLighting lighting = LightingOf(view, lights);
    const Matrix4x4 clipFromWorld = view.projection * view.worldToCamera;
    for (const DrawItem* item : _order) {
        const ShaderProgram& program = item->material->GetShader()->Program();
        detail::FragmentPost lit;
        if (program.lit) {
            // Two pointers fit inside the function object; a copied matrix would be allocated for every item.
            const Matrix4x4* toWorld = &item->localToWorld;
            // The normal is normalised again because the object's scale can change its length. The
            // light direction points away from the light, hence the minus sign, and the clamp
            // leaves faces turned away with ambient only. With ambient 0.2, light 1 and d 0.5, an
            // albedo channel is multiplied by 0.7; alpha passes through unchanged.
            lit = [toWorld, &lighting](const FragmentInput& in, const Color& albedo) {
                const Vector3 n = toWorld->MultiplyVector(in.normal).Normalized();
                const float d = std::max(0.0f, Vector3::Dot(n, -lighting.direction));
                return Color(albedo.r * (lighting.ambient.r + lighting.color.r * d),
                             albedo.g * (lighting.ambient.g + lighting.color.g * d),
                             albedo.b * (lighting.ambient.b + lighting.color.b * d), albedo.a);
            };
        }
        detail::DepthTarget depthTarget{depth.data(), !program.alphaBlend};
        // Large targets (the target pictures, 512 x 512) draw their rows in bands on the job system: the fragment
        // functions and the lighting only read.
        detail::RasterizeMesh(pixels, *item->mesh, item->subMesh, clipFromWorld * item->localToWorld, *item->material,
                              false, hasDepth ? &depthTarget : nullptr, program.lit ? &lit : nullptr, &viewport,
                              true);
    }
}

// Draws with no depth target, lighting function or viewport, so successive calls cover each other
// in call order. The count rises even when there is no target to draw to.
void NullRenderBackend::DrawMeshNow(const Mesh& mesh, int subMesh, const Matrix4x4& clipFromObject,
                                    const Material& material, int /*pass*/, RenderTexture* target, bool invertCulling) {
    ++_immediateDraws;
    if (!target || target->IsDestroyed()) return;
    detail::RasterizeMesh(target->EditPixels(), mesh, subMesh, clipFromObject, material, invertCulling);
}

// Only colour is cleared, over the whole target. There is no stored depth to clear, since
// DrawItems refills its own array for each camera.
void NullRenderBackend::Clear(RenderTexture* target, bool /*clearDepth*/, bool clearColor, const Color& color) {
    if (target && !target->IsDestroyed() && clearColor) target->EditPixels().Fill(color);
}

}  // namespace engine
