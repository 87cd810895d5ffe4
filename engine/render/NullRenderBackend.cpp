#include "engine/render/NullRenderBackend.h"

#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/detail/SoftwareRasterizer.h"

namespace engine {

void NullRenderBackend::RenderCamera(const CameraView& view, const std::vector<DrawItem>& items,
                                     const std::vector<LightView>& /*lights*/, RenderTexture* target) {
    ++_cameras;
    for (const DrawItem& item : items)
        if (item.mesh && item.material && (view.cullingMask & (1 << (item.layer & 31)))) ++_drawItems;
    if (target && (view.clearFlags == CameraClearFlags::SolidColor || view.clearFlags == CameraClearFlags::Skybox))
        target->EditPixels().Fill(view.backgroundColor);
}

void NullRenderBackend::DrawMeshNow(const Mesh& mesh, int subMesh, const Matrix4x4& clipFromObject,
                                    const Material& material, int /*pass*/, RenderTexture* target, bool invertCulling) {
    ++_immediateDraws;
    if (!target || target->IsDestroyed()) return;
    detail::RasterizeMesh(target->EditPixels(), mesh, subMesh, clipFromObject, material, invertCulling);
}

void NullRenderBackend::Clear(RenderTexture* target, bool /*clearDepth*/, bool clearColor, const Color& color) {
    if (target && !target->IsDestroyed() && clearColor) target->EditPixels().Fill(color);
}

}  // namespace engine
