#pragma once

#include "engine/render/IRenderBackend.h"

namespace engine {

/// Back end for logic tests and headless runs. Cameras only clear their targets (render textures keep
/// their clear colour); immediate draws and clears run on the CPU pixels, so drawing into render textures
/// outside cameras gives real results without a GPU. Counts what it was asked to do.
class NullRenderBackend : public IRenderBackend {
public:
    std::string_view Name() const override { return "null"; }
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
    long _frames = 0, _cameras = 0, _drawItems = 0, _immediateDraws = 0;
};

}  // namespace engine
