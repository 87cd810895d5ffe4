#pragma once

#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"
#include "engine/render/ColorGrading.h"

namespace engine {

class Material;
class Mesh;
class RenderTexture;
class Texture;

/// What a camera clears before drawing.
enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

/// Kinds of light.
enum class LightType { Spot = 0, Directional = 1, Point = 2 };

/// One mesh draw of a camera's view; pointers are valid for the duration of the call.
struct DrawItem {
    const Mesh* mesh = nullptr;
    int subMesh = 0;
    const Material* material = nullptr;
    Matrix4x4 localToWorld = Matrix4x4::Identity();
    int layer = 0;         ///< game-object layer 0..31
    int sortingOrder = 0;  ///< sprites: higher draws later
};

/// One light as the back end sees it.
struct LightView {
    LightType type = LightType::Directional;
    Color color{1, 1, 1, 1};
    float intensity = 1.0f;
    Vector3 position;   ///< world position (point and spot)
    Vector3 direction;  ///< world direction the light travels (directional and spot)
    float range = 10.0f;
    float spotAngle = 30.0f;  ///< degrees
};

/// One camera's view for a frame.
struct CameraView {
    Matrix4x4 worldToCamera = Matrix4x4::Identity();
    Matrix4x4 projection = Matrix4x4::Identity();
    Vector3 position;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.19215687f, 0.3019608f, 0.4745098f, 0.0f};
    Rect viewport{0, 0, 1, 1};  ///< normalised part of the target
    int cullingMask = -1;       ///< layers drawn
    Color ambientLight{0.2f, 0.2f, 0.2f, 1.0f};
    /// Clearing to the sky: the sky material drawn behind everything, already checked to have a sky shader;
    /// null clears to backgroundColor.
    const Material* skybox = nullptr;
    /// Applied to the viewport once the scene is drawn; the identity skips the pass.
    ColorGrading colorGrading;
};

/// The seam between the scene model and a drawing API. The CPU model owns every pixel: a back end that
/// draws on a GPU uploads meshes and textures when their Version() changes, marks the textures it draws
/// into with MarkGpuNewer(), and copies them back in DownloadTexture when the CPU reads them.
/// All calls come from the main thread.
class IRenderBackend {
public:
    virtual ~IRenderBackend() = default;
    /// Short name for logs ("null", "gles").
    virtual std::string_view Name() const = 0;
    /// Start of a frame's rendering, before the first camera.
    virtual void BeginFrame() {}
    /// End of a frame's rendering; a windowed back end presents here.
    virtual void EndFrame() {}
    /// False when draws with no target (the window) go nowhere, so callers may skip preparing them.
    virtual bool HasWindowTarget() const { return true; }
    /// Draws one camera's view into target (null: the window, when there is one).
    virtual void RenderCamera(const CameraView& view, const std::vector<DrawItem>& items,
                              const std::vector<LightView>& lights, RenderTexture* target) = 0;
    /// Immediate draw of one sub-mesh into target (null: the window) with a material pass; clipFromObject
    /// already holds the immediate-mode projection, view and object matrices.
    virtual void DrawMeshNow(const Mesh& mesh, int subMesh, const Matrix4x4& clipFromObject, const Material& material,
                             int pass, RenderTexture* target, bool invertCulling) = 0;
    /// Clears the colour and/or depth of target (null: the window).
    virtual void Clear(RenderTexture* target, bool clearDepth, bool clearColor, const Color& color) = 0;
    /// Copies GPU-newer pixels of a texture back into its CPU copy.
    virtual void DownloadTexture(Texture& texture) { (void)texture; }
    /// The texture is being destroyed: drop its GPU mirror.
    virtual void ReleaseTexture(Texture& texture) { (void)texture; }
    /// The mesh is being destroyed: drop its GPU mirror.
    virtual void ReleaseMesh(const Mesh& mesh) { (void)mesh; }
};

}  // namespace engine
