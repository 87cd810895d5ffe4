/*
 * Renders meshes, text and sprites straight into a chosen target by changing global render state
 * and putting it back. The Draw methods rely on state already set by a Begin method, and a
 * matching EndRendering must follow. The Blit methods, ConvertToTexture2D and DrawTextureGUI save
 * and restore the target in locals instead, so they leave the slot that EndRendering reads alone.
 * Quads and sprites go through one cached mesh, and sprites through one cached material as well.
 */
#include "core/utils/RTUtils.h"

#include "engine/io/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/GL.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"

namespace Vessar::Utils {

using namespace engine;

namespace {
// Shared by every caller on the main thread, built on first use.
std::shared_ptr<Mesh> quad;
const Shader* blitShader = nullptr;
std::shared_ptr<Material> blitMaterial;
std::shared_ptr<RenderTexture> prevRT;
}  // namespace

std::shared_ptr<Mesh> RTUtils::GetQuad() {
    if (IsNullOrDestroyed(quad)) {
        quad = std::make_shared<Mesh>("RTUtils Quad");
        quad->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}});
        quad->SetUV({{0, 0}, {1, 0}, {0, 1}, {1, 1}});
        // Both triangles run clockwise with x right and y up, (0,0) (0,1) (1,0) and (0,1) (1,1)
        // (1,0), sharing the diagonal; reversing one would make culling treat the halves
        // differently.
        quad->SetTriangles({0, 2, 1, 2, 3, 1});
        quad->RecalculateBounds();
    }
    return quad;
}

const Shader* RTUtils::GetBlitShader() {
    if (!blitShader) {
        blitShader = Shader::Find("Sprites/Default");
        if (!blitShader)
            Log::Error("Sprites/Default shader not found, did you forget to include it in the project settings?");
    }
    return blitShader;
}

std::shared_ptr<Material> RTUtils::GetBlitMaterial() {
    if (IsNullOrDestroyed(blitMaterial)) blitMaterial = std::make_shared<Material>(GetBlitShader(), "RTUtils Blit");
    return blitMaterial;
}

// With P the projection and V the loaded view, the result P * V^-1 followed by V gives P again.
// With no current camera P is returned unchanged.
Matrix4x4 RTUtils::CancelCameraView(const Matrix4x4& projection) {
    // A rendering camera has its view loaded; cancelling it makes drawing work the same inside and outside.
    if (const Camera* camera = Camera::Current()) return projection * camera->WorldToCameraMatrix().Inverse();
    return projection;
}

void RTUtils::BeginOrthoRendering(const std::shared_ptr<RenderTexture>& rt, float zBegin, float zEnd) {
    BeginRendering(rt, Matrix4x4::Ortho(0, 1, 0, 1, zBegin, zEnd));
}

void RTUtils::BeginPixelRendering(const std::shared_ptr<RenderTexture>& rt, float zBegin, float zEnd) {
    // A null target falls back to an extent of 1 x 1, the same as BeginOrthoRendering.
    const float w = rt ? static_cast<float>(rt->Width()) : 1.0f, h = rt ? static_cast<float>(rt->Height()) : 1.0f;
    BeginRendering(rt, Matrix4x4::Ortho(0, w, 0, h, zBegin, zEnd));
}

void RTUtils::BeginPerspectiveRendering(const std::shared_ptr<RenderTexture>& rt, float fov, Vector3 position,
                                        Quaternion rotation, float zNear, float zFar) {
    const float aspect = rt ? Aspect(*rt) : 1.0f;
    // The -1 z scale turns the pose's forward +z into the view's -z: a point 5 units ahead of
    // position gets view z -5.
    const Matrix4x4 view = Matrix4x4::TRS(position, rotation, Vector3(1, 1, -1)).Inverse();
    BeginRendering(rt, Matrix4x4::Perspective(fov, aspect, zNear, zFar) * view);
}

void RTUtils::BeginRendering(const std::shared_ptr<RenderTexture>& rt, Matrix4x4 projection) {
    projection = CancelCameraView(projection);
    prevRT = RenderTexture::Active();
    RenderTexture::SetActive(rt);
    GL::PushMatrix();
    GL::LoadProjectionMatrix(projection);
}

void RTUtils::EndRendering(const std::shared_ptr<RenderTexture>& /*rt*/) {
    GL::PopMatrix();
    GL::SetInvertCulling(false);
    RenderTexture::SetActive(prevRT);
}

void RTUtils::DrawMesh(const std::shared_ptr<RenderTexture>& /*rt*/, const Mesh& mesh, const Material& material,
                       const Matrix4x4& objectMatrix, int pass) {
    if (material.SetPass(pass)) Graphics::DrawMeshNow(mesh, objectMatrix);
}

Matrix4x4 RTUtils::TextMatrix(const std::shared_ptr<RenderTexture>& rt, Vector2 position, float size) {
    const float aspect = rt ? Aspect(*rt) : 1.0f;
    // Sizes are fractions of the target, so y needs the aspect to keep glyphs undistorted. On 400
    // x 100 with size 0.1, the width is 0.1 * 400 = 40 px and the height 4 * 0.1 * 100 = 40 px.
    return Matrix4x4::TRS(Vector3(position.x, position.y, 0), Quaternion::Identity(), Vector3(size, aspect * size, 1));
}

void RTUtils::DrawText(const std::shared_ptr<RenderTexture>& rt, const TextMesh& text, Vector2 position, float size) {
    DrawText(rt, text, TextMatrix(rt, position, size));
}

void RTUtils::DrawText(const std::shared_ptr<RenderTexture>& rt, const TextMesh& text, const Matrix4x4& matrix) {
    if (IsNullOrDestroyed(text.mesh) || IsNullOrDestroyed(text.fontMaterial)) return;
    DrawMesh(rt, *text.mesh, *text.fontMaterial, matrix, 0);
}

void RTUtils::DrawQuad(const std::shared_ptr<RenderTexture>& rt, const Material& material, const Rect& rect) {
    // The quad's corner (1,1) lands on (x + width, y + height). A z scale of 0 loses nothing, as
    // the quad's vertices all have z 0.
    DrawMesh(rt, *GetQuad(), material,
             Matrix4x4::TRS(Vector3(rect.x, rect.y, 0), Quaternion::Identity(), Vector3(rect.width, rect.height, 0)),
             0);
}

void RTUtils::DrawSprite(const std::shared_ptr<RenderTexture>& rt, std::shared_ptr<Texture> texture, const Rect& rect) {
    const auto material = GetBlitMaterial();
    // The material is shared and keeps this texture after the draw, so the draw has to follow
    // before another sprite replaces it.
    material->SetMainTexture(std::move(texture));
    DrawQuad(rt, *material, rect);
}

void RTUtils::BlitMesh(const std::shared_ptr<RenderTexture>& rt, const Matrix4x4& objectMatrix, const Mesh& mesh,
                       const Material& material, bool invertCulling, bool clear, Color clearColor) {
    const Matrix4x4 projection = CancelCameraView(Matrix4x4::Ortho(0, 1, 0, 1, -100, 100));
    // Kept in a local rather than prevRT, so a blit between Begin and End does not disturb the
    // target EndRendering restores.
    const auto previous = RenderTexture::Active();
    RenderTexture::SetActive(rt);
    const bool passReady = material.SetPass(0);
    GL::PushMatrix();
    GL::LoadProjectionMatrix(projection);
    GL::SetInvertCulling(invertCulling);
    // Runs even when the pass failed, so the target is still cleared though no mesh is drawn.
    if (clear) GL::Clear(true, true, clearColor);
    if (passReady) Graphics::DrawMeshNow(mesh, objectMatrix);
    GL::PopMatrix();
    // Set to false, not to the earlier value: a caller that had inverted culling must set it
    // again.
    GL::SetInvertCulling(false);
    RenderTexture::SetActive(previous);
}

void RTUtils::BlitText(const std::shared_ptr<RenderTexture>& rt, const TextMesh& text, Vector2 pos, float size,
                       bool clear, Color clearColor) {
    BlitText(rt, text, TextMatrix(rt, pos, size), clear, clearColor);
}

void RTUtils::BlitText(const std::shared_ptr<RenderTexture>& rt, const TextMesh& text, const Matrix4x4& objectMatrix,
                       bool clear, Color clearColor) {
    // Returns before BlitMesh, so a text without mesh or material leaves the target uncleared even
    // with clear set.
    if (IsNullOrDestroyed(text.mesh) || IsNullOrDestroyed(text.fontMaterial)) return;
    BlitMesh(rt, objectMatrix, *text.mesh, *text.fontMaterial, true, clear, clearColor);
}

float RTUtils::Aspect(const Texture& texture) {
    return static_cast<float>(texture.Width()) / static_cast<float>(texture.Height());
}

std::shared_ptr<Texture2D> RTUtils::ConvertToTexture2D(const std::shared_ptr<RenderTexture>& rt, TextureFormat format,
                                                       FilterMode filterMode) {
    if (IsNullOrDestroyed(rt)) return nullptr;
    auto texture = std::make_shared<Texture2D>(rt->Width(), rt->Height(), format, false, false, rt->Name());
    texture->SetFilterMode(filterMode);
    const auto previous = RenderTexture::Active();
    RenderTexture::SetActive(rt);
    texture->ReadPixels(Rect(0, 0, static_cast<float>(rt->Width()), static_cast<float>(rt->Height())), 0, 0);
    texture->Apply();
    RenderTexture::SetActive(previous);
    return texture;
}

void RTUtils::DrawTextureGUI(const std::shared_ptr<Texture>& texture) {
    if (IsNullOrDestroyed(texture)) return;
    const auto previous = RenderTexture::Active();
    RenderTexture::SetActive(nullptr);
    GL::PushMatrix();
    GL::LoadProjectionMatrix(Matrix4x4::Ortho(0, static_cast<float>(Graphics::ScreenWidth()), 0,
                                              static_cast<float>(Graphics::ScreenHeight()), -1, 100));
    // GUI coordinates start at the top-left corner of the window.
    const float w = static_cast<float>(texture->Width()), h = static_cast<float>(texture->Height());
    // The projection's y grows upwards, so the top edge is at the screen height: a 100 px tall
    // texture on a 600 px screen starts at y 500 and ends at 600.
    DrawSprite(nullptr, texture, Rect(0, static_cast<float>(Graphics::ScreenHeight()) - h, w, h));
    GL::PopMatrix();
    RenderTexture::SetActive(previous);
}

}  // namespace Vessar::Utils
