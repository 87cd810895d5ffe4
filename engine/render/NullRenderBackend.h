#pragma once

#include "engine/math/RectInt.h"
#include "engine/render/IRenderBackend.h"

namespace engine {

/// Back end for logic tests and headless runs. Everything that draws into a render texture runs on its CPU
/// pixels, so it gives real results without a GPU: cameras with a target texture clear it and rasterise their
/// draw items (depth-tested when the target has a depth buffer, lit shaders with the scene's first directional
/// light and the ambient colour, no anti-aliasing) over the sky when they clear to it, then grade the picture as
/// the view's colour grading says; immediate draws and clears run the same way. Cameras
/// without a target (the window) only count. Counts what it was asked to do.
class NullRenderBackend : public IRenderBackend {
public:
    std::string_view Name() const override { return "null"; }
    bool HasWindowTarget() const override { return false; }
    void BeginFrame() override { ++_frames; }
    void RenderCamera(const CameraView& view, const std::vector<DrawItem>& items, const std::vector<LightView>& lights,
                      RenderTexture* target) override;
    void DrawMeshNow(const Mesh& mesh, int subMesh, const Matrix4x4& clipFromObject, const Material& material, int pass,
                     RenderTexture* target, bool invertCulling) override;
    void Clear(RenderTexture* target, bool clearDepth, bool clearColor, const Color& color) override;

    /// Frames begun.
    long FrameCount() const { return _frames; }
    /// Cameras rendered.
    long CameraCount() const { return _cameras; }
    /// Draw items handed in by cameras (after culling by layer).
    long DrawItemCount() const { return _drawItems; }
    /// Immediate draws.
    long ImmediateDrawCount() const { return _immediateDraws; }

private:
    void DrawItems(const CameraView& view, const std::vector<DrawItem>& items, const std::vector<LightView>& lights,
                   RenderTexture& target, const RectInt& viewport);

    long _frames = 0, _cameras = 0, _drawItems = 0, _immediateDraws = 0;
    std::vector<const DrawItem*> _order;  // kept between cameras and frames
    std::vector<float> _depth;
};

}  // namespace engine
