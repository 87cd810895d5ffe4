#pragma once

#include <memory>

namespace engine {

class Canvas;
class Material;
class Mesh;
class RenderTexture;

/// Draws the canvases after the cameras in the Render phase: camera and world canvases into their camera's
/// target, then overlay canvases over the screen, lowest sorting order first. Images and raw images are drawn
/// as quads through the immediate-mode path, so every back end draws them; text is not drawn.
class UiRenderSystem {
public:
    UiRenderSystem();
    ~UiRenderSystem();
    UiRenderSystem(const UiRenderSystem&) = delete;
    UiRenderSystem& operator=(const UiRenderSystem&) = delete;

    /// Makes sure the running engine has the service (does nothing without an engine).
    static void EnsureInstalled();
    /// Target overlay canvases draw into (null: the window).
    static void SetOverlayTarget(std::shared_ptr<RenderTexture> target);
    /// Current overlay target.
    static std::shared_ptr<RenderTexture> OverlayTarget();

    /// Draws every enabled canvas (the render system calls it after its cameras).
    void RenderCanvases();

private:
    void DrawCanvas(const Canvas& canvas);
    std::shared_ptr<Mesh> _quad;
    std::shared_ptr<Material> _material;
};

}  // namespace engine
