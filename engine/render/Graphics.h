#pragma once

#include <memory>
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"

namespace engine {

class CommandBuffer;
class IRenderBackend;
class Material;
class Mesh;
class RenderTexture;
class Texture;

/// A mesh queued for one frame's cameras by Graphics::DrawMesh.
struct FrameMesh {
    std::shared_ptr<Mesh> mesh;
    std::shared_ptr<Material> material;
    Matrix4x4 localToWorld = Matrix4x4::Identity();
    int layer = 0;  ///< game-object layer 0..31, tested against each camera's culling mask
};

/// Whether colours are stored and blended in gamma or in linear space.
enum class ColorSpace { Gamma = 0, Linear = 1 };

/// Drawing outside cameras: blits, immediate mesh draws, texture copies, and the current back end.
class Graphics {
public:
    /// The back end in use; a null back end until another is installed.
    static IRenderBackend* Backend();
    /// Installs a back end (null restores the null back end) and returns the previous one.
    static std::unique_ptr<IRenderBackend> SetBackend(std::unique_ptr<IRenderBackend> backend);

    /// Copies source into dest (null dest: the window), resizing bilinearly; dest becomes the active target.
    static void Blit(const std::shared_ptr<Texture>& source, const std::shared_ptr<RenderTexture>& dest);
    /// Copies with the source scaled and offset in texture space.
    static void Blit(const std::shared_ptr<Texture>& source, const std::shared_ptr<RenderTexture>& dest, Vector2 scale,
                     Vector2 offset);
    /// Runs a material's blit function over dest with source as "_MainTex"; pass -1 means pass 0. A shader with
    /// no blit function falls back to its mesh fragment function over a full-target quad.
    static void Blit(const std::shared_ptr<Texture>& source, const std::shared_ptr<RenderTexture>& dest,
                     const Material& material, int pass = -1);
    /// Copies texels between textures of the same size and layout; a mismatch logs an error and copies nothing.
    static bool CopyTexture(const Texture& source, Texture& dest);
    /// Draws a mesh (sub-mesh -1: all) with the pass chosen by the last Material::SetPass into the active
    /// target, through the GL matrix stack; nothing when no pass is set.
    static void DrawMeshNow(const Mesh& mesh, const Matrix4x4& matrix, int subMesh = -1);
    /// Queues a mesh (all sub-meshes) for every camera of this frame's rendering, as if a renderer on that layer
    /// drew it; the queue empties after the frame is rendered. Null meshes or materials are ignored.
    static void DrawMesh(std::shared_ptr<Mesh> mesh, const Matrix4x4& matrix, std::shared_ptr<Material> material,
                         int layer = 0);
    /// The meshes queued for the coming frame's rendering.
    static const std::vector<FrameMesh>& FrameMeshes();
    /// Empties the frame's queue (the render facility calls it after the cameras drew).
    static void ClearFrameMeshes();
    /// Makes a target active (null: the window).
    static void SetRenderTarget(std::shared_ptr<RenderTexture> target);
    /// Width of the window (or of the headless screen) in pixels.
    static int ScreenWidth();
    /// Height of the window (or of the headless screen) in pixels.
    static int ScreenHeight();
    /// Sets the window size the cameras without a target use (a windowed back end calls it on resize).
    static void SetScreenSize(int width, int height);
    /// Runs a command buffer's commands now, in order.
    static void ExecuteCommandBuffer(const CommandBuffer& buffer);
    /// The project's colour space: Gamma (the default) or Linear, where shaders and paint work on linear values.
    static ColorSpace ActiveColorSpace();
    /// Switches the colour space (set once by the app or a test, before content loads).
    static void SetActiveColorSpace(ColorSpace space);
};

}  // namespace engine
