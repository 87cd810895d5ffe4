#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/render/IRenderBackend.h"

namespace engine {

/// How the GL ES back end starts.
struct GlesOptions {
    bool window = false;          ///< draw into an SDL2 window; otherwise offscreen on EGL's surfaceless platform
    int width = 1280;             ///< window width, pixels
    int height = 720;             ///< window height, pixels
    std::string title = "Salon";  ///< window title
};

/// OpenGL ES 3.1 back end. Textures and meshes are mirrored to the GPU when their Version() changes;
/// cameras, immediate draws and clears draw into render textures (framebuffers) or the window; pixels drawn
/// on the GPU come back to the CPU copy when the CPU reads them. Shaders without a GPU program of their own
/// draw with the nearest built-in one in cameras, and with their CPU function in immediate draws.
/// Main thread only. Pixels drawn on the GPU and not yet read by the CPU go with the back end when it is
/// replaced, so read what must survive (or release it) before switching back ends.
class GlesRenderBackend : public IRenderBackend {
public:
    /// A back end, or null with the reason in error (no EGL, no GL ES 3.1, no display for a window).
    static std::unique_ptr<GlesRenderBackend> Create(const GlesOptions& options = {}, std::string* error = nullptr);
    /// Creates a back end and installs it in Graphics; on failure logs the reason, keeps the current
    /// (null) back end and returns false.
    static bool Install(const GlesOptions& options = {});

    ~GlesRenderBackend() override;
    GlesRenderBackend(const GlesRenderBackend&) = delete;
    GlesRenderBackend& operator=(const GlesRenderBackend&) = delete;

    std::string_view Name() const override { return "gles"; }
    void BeginFrame() override;
    void EndFrame() override;
    void RenderCamera(const CameraView& view, const std::vector<DrawItem>& items, const std::vector<LightView>& lights,
                      RenderTexture* target) override;
    void DrawMeshNow(const Mesh& mesh, int subMesh, const Matrix4x4& clipFromObject, const Material& material, int pass,
                     RenderTexture* target, bool invertCulling) override;
    void Clear(RenderTexture* target, bool clearDepth, bool clearColor, const Color& color) override;
    void DownloadTexture(Texture& texture) override;
    void ReleaseTexture(Texture& texture) override;
    void ReleaseMesh(const Mesh& mesh) override;

    /// True when the window exists (false offscreen).
    bool HasWindow() const;
    /// The GL renderer string ("llvmpipe ...").
    const std::string& RendererName() const;
    /// Texture uploads so far.
    long TextureUploadCount() const;
    /// Texels sent by texture uploads so far (a partial upload sends its changed rectangle).
    long UploadedTexelCount() const;
    /// Mesh uploads so far.
    long MeshUploadCount() const;
    /// Texture read-backs so far.
    long DownloadCount() const;
    /// Draw calls so far (every hair shell counts).
    long DrawCallCount() const;

private:
    struct Impl;
    explicit GlesRenderBackend(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> _impl;
};

}  // namespace engine
