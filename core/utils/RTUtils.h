#pragma once

#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/TextureFormat.h"

namespace engine {
class Material;
class Mesh;
class RenderTexture;
class Shader;
class Texture;
class Texture2D;
}  // namespace engine

namespace Vessar::Utils {

/// What drawing a text needs of a text component: its generated mesh and its font's shared material.
struct TextMesh {
    std::shared_ptr<engine::Mesh> mesh;
    std::shared_ptr<engine::Material> fontMaterial;
};

/// Draws into render textures outside the camera pipeline: sets the target, loads a projection into the
/// immediate-mode matrix stack and draws meshes, texts, quads and sprites. Main thread only. Begin/End
/// pairs do not nest: only the target active at the last Begin is remembered.
class RTUtils {
public:
    /// The shared unit quad (0..1 in x and y, uv equal to position); rebuilt when missing or destroyed.
    static std::shared_ptr<engine::Mesh> GetQuad();
    /// The "Sprites/Default" shader, or null (logged) when missing; a missing one is searched again next call.
    static const engine::Shader* GetBlitShader();
    /// The shared material on GetBlitShader(); callers set its main texture and draw at once.
    static std::shared_ptr<engine::Material> GetBlitMaterial();

    /// BeginRendering with an orthographic projection of x 0..1, y 0..1.
    static void BeginOrthoRendering(const std::shared_ptr<engine::RenderTexture>& rt, float zBegin = -100.0f,
                                    float zEnd = 100.0f);
    /// BeginRendering with an orthographic projection in the target's pixels.
    static void BeginPixelRendering(const std::shared_ptr<engine::RenderTexture>& rt, float zBegin = -100.0f,
                                    float zEnd = 100.0f);
    /// BeginRendering with a perspective view from a pose looking along its forward axis.
    static void BeginPerspectiveRendering(const std::shared_ptr<engine::RenderTexture>& rt, float fov,
                                          engine::Vector3 position, engine::Quaternion rotation, float zNear = 0.01f,
                                          float zFar = 1000.0f);
    /// Makes rt active (remembering the previous target), pushes the matrix stack and loads projection; inside a
    /// camera's rendering the camera's view is cancelled first.
    static void BeginRendering(const std::shared_ptr<engine::RenderTexture>& rt, engine::Matrix4x4 projection);
    /// Pops the matrix stack, turns culling inversion off and restores the target active at Begin (rt is unused).
    static void EndRendering(const std::shared_ptr<engine::RenderTexture>& rt);

    /// Draws a mesh with a material pass into the active target; nothing when the pass cannot be set up.
    static void DrawMesh(const std::shared_ptr<engine::RenderTexture>& rt, const engine::Mesh& mesh,
                         const engine::Material& material, const engine::Matrix4x4& objectMatrix, int pass = 0);
    /// Draws a text at a position with a size; the height is scaled by the target's aspect.
    static void DrawText(const std::shared_ptr<engine::RenderTexture>& rt, const TextMesh& text,
                         engine::Vector2 position, float size);
    /// Draws a text with an object matrix.
    static void DrawText(const std::shared_ptr<engine::RenderTexture>& rt, const TextMesh& text,
                         const engine::Matrix4x4& matrix);
    /// Draws the unit quad stretched over rect.
    static void DrawQuad(const std::shared_ptr<engine::RenderTexture>& rt, const engine::Material& material,
                         const engine::Rect& rect);
    /// Draws a texture over rect through the shared blit material.
    static void DrawSprite(const std::shared_ptr<engine::RenderTexture>& rt, std::shared_ptr<engine::Texture> texture,
                           const engine::Rect& rect);

    /// Self-contained draw of a mesh into rt (ortho 0..1, near -100, far 100), optionally clearing first.
    static void BlitMesh(const std::shared_ptr<engine::RenderTexture>& rt, const engine::Matrix4x4& objectMatrix,
                         const engine::Mesh& mesh, const engine::Material& material, bool invertCulling, bool clear,
                         engine::Color clearColor);
    /// Self-contained text draw at a position with a size.
    static void BlitText(const std::shared_ptr<engine::RenderTexture>& rt, const TextMesh& text, engine::Vector2 pos,
                         float size, bool clear, engine::Color clearColor);
    /// Self-contained text draw with an object matrix (culling inverted).
    static void BlitText(const std::shared_ptr<engine::RenderTexture>& rt, const TextMesh& text,
                         const engine::Matrix4x4& objectMatrix, bool clear, engine::Color clearColor);

    /// Width / height.
    static float Aspect(const engine::Texture& texture);
    /// A new readable texture holding rt's pixels (no mipmaps); the previous active target is restored.
    static std::shared_ptr<engine::Texture2D> ConvertToTexture2D(
            const std::shared_ptr<engine::RenderTexture>& rt,
            engine::TextureFormat format = engine::TextureFormat::RGBA32,
            engine::FilterMode filterMode = engine::FilterMode::Bilinear);
    /// Draws a texture with the immediate-mode GUI at (0, 0) in its own pixel size.
    static void DrawTextureGUI(const std::shared_ptr<engine::Texture>& texture);

private:
    static engine::Matrix4x4 CancelCameraView(const engine::Matrix4x4& projection);
    static engine::Matrix4x4 TextMatrix(const std::shared_ptr<engine::RenderTexture>& rt, engine::Vector2 position,
                                        float size);
};

}  // namespace Vessar::Utils
