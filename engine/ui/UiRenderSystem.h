#pragma once

#include <memory>

namespace engine {

class Canvas;
class Material;
class Mesh;
class RenderTexture;
class Text;
struct Color;

/// Draws the canvases after the cameras in the Render phase: camera and world canvases into their camera's
/// target, then overlay canvases over the screen, lowest sorting order first. Images, raw images and texts are
/// drawn through the immediate-mode path, so every back end draws them: texts as glyph quads sampling their font's
/// atlas.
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
    void DrawText(const Text& text, const Color& color);
    std::shared_ptr<Mesh> _quad;
    std::shared_ptr<Material> _material;
    std::shared_ptr<Material> _textMaterial;
};

}  // namespace engine
