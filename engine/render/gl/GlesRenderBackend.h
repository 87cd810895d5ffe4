#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/IRenderBackend.h"

namespace engine {

/// What a game pass sees while it draws one sub-mesh with its own program. The common uniforms (matrices, "_Color"
/// tint as u_color, "_MainTex" as u_mainTex with its scale and offset, the scene's light) are already set.
class GlesPassContext {
public:
    virtual ~GlesPassContext() = default;
    /// The material being drawn.
    virtual const Material& GetMaterial() const = 0;
    /// Sets a float uniform of the program; a name the program lacks is ignored.
    virtual void SetFloat(std::string_view uniform, float value) = 0;
    /// Sets an int uniform of the program; a name the program lacks is ignored.
    virtual void SetInt(std::string_view uniform, int value) = 0;
    /// Binds a texture to a sampler uniform of the program (null: plain white).
    virtual void SetTexture(std::string_view uniform, const Texture* texture) = 0;
    /// Draws the sub-mesh once with the uniforms as they are now; every call counts as a draw call.
    virtual void Draw() = 0;
};

/// A GPU program and its pass that the game adds for one of its shaders. The sources are GLSL ES 3.10 bodies that
/// follow the back end's common preludes. Vertex prelude: attributes a_position, a_normal, a_uv, a_color; uniforms
/// u_clipFromObject, u_worldNormal (mat3), u_mainTexST; outputs v_uv (scaled and offset), v_rawUv, v_color,
/// v_normal. Fragment prelude: those inputs; uniforms u_color, u_mainTex, u_lightDir, u_lightColor, u_ambient; the
/// function `vec3 Lighting(vec3 normal)`; the output o_color.
struct GlesShaderPass {
    std::string vertexMain;    ///< the vertex stage after the prelude; empty for the built-in one
    std::string fragmentMain;  ///< the fragment stage after the prelude
    bool blend = false;        ///< blends src-alpha over the target (and leaves depth unwritten in cameras)
    /// Sets the pass's own uniforms and draws (any number of times); null draws once.
    std::function<void(GlesPassContext&)> draw;
};

/// How the GL ES back end starts.
struct GlesOptions {
    bool window = false;  ///< draw into an SDL2 window; otherwise offscreen on EGL's surfaceless platform
    int width = 1280;     ///< window width, pixels
    int height = 720;     ///< window height, pixels
    std::string title;    ///< window title, named by the application
};

/// OpenGL ES 3.1 back end. Textures and meshes are mirrored to the GPU when their Version() changes;
/// cameras, immediate draws and clears draw into render textures (framebuffers) or the window; pixels drawn
/// on the GPU come back to the CPU copy when the CPU reads them. Shaders without a GPU program of their own
/// (built in, or registered by the game with RegisterShaderPass) draw with the nearest built-in one in cameras,
/// and with their CPU function in immediate draws. GPU mirrors are keyed by the assets' Id().
/// Main thread only. Pixels drawn on the GPU and not yet read by the CPU go with the back end when it is
/// replaced, so read what must survive (or release it) before switching back ends.
class GlesRenderBackend : public IRenderBackend {
public:
    /// A back end, or null with the reason in error (no EGL, no GL ES 3.1, no display for a window).
    static std::unique_ptr<GlesRenderBackend> Create(const GlesOptions& options = {}, std::string* error = nullptr);
    /// Creates a back end and installs it in Graphics; on failure logs the reason, keeps the current
    /// (null) back end and returns false.
    static bool Install(const GlesOptions& options = {});

    /// Gives the shader of that name a GPU program and pass of the game's (again: replaces it). Every GL ES back end,
    /// made before or after, compiles it when it first draws the shader; one that does not compile is logged once
    /// and the shader draws as if it had none. Main thread.
    static void RegisterShaderPass(std::string shaderName, GlesShaderPass pass);
    /// Removes a registered pass; false when the shader had none.
    static bool UnregisterShaderPass(std::string_view shaderName);
    /// The pass registered for a shader, or null.
    static const GlesShaderPass* FindShaderPass(std::string_view shaderName);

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
    /// Draw calls so far (every Draw of a game pass counts).
    long DrawCallCount() const;

private:
    struct Impl;
    explicit GlesRenderBackend(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> _impl;
};

}  // namespace engine
