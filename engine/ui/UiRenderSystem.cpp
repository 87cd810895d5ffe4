#include "engine/core/StableSort.h"
#include "engine/core/ScratchVector.h"
#include "engine/ui/UiRenderSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/GL.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

std::shared_ptr<RenderTexture>& OverlayTargetSlot() {
    static std::shared_ptr<RenderTexture> target;
    return target;
}

// Number of canvases above, so a nested canvas that shares its parent's order draws after the parent.
int NestingDepth(const Canvas& canvas) {
    int depth = 0;
    for (Transform* t = canvas.GetTransform()->Parent(); t; t = t->Parent())
        if (t->GetGameObject()->GetComponent<Canvas>()) ++depth;
    return depth;
}

struct Quad {
    Vector3 corners[4];  // bottom-left, top-left, top-right, bottom-right
    Vector2 uv[4];
};

// Shrinks a horizontal or vertical fill to its shown share; radial fills are drawn whole.
void ApplyFill(const Image& image, Quad& q) {
    if (image.GetType() != Image::Type::Filled) return;
    const float amount = image.FillAmount();
    auto lerp3 = [](Vector3 a, Vector3 b, float t) { return a + (b - a) * t; };
    auto lerp2 = [](Vector2 a, Vector2 b, float t) { return a + (b - a) * t; };
    const bool fromFar = image.FillOrigin() == 1;
    if (image.GetFillMethod() == Image::FillMethod::Horizontal) {
        // Pairs along x: (0,3) bottom, (1,2) top.
        for (auto [l, r] : {std::pair{0, 3}, std::pair{1, 2}}) {
            if (fromFar) {
                q.corners[l] = lerp3(q.corners[r], q.corners[l], amount);
                q.uv[l] = lerp2(q.uv[r], q.uv[l], amount);
            } else {
                q.corners[r] = lerp3(q.corners[l], q.corners[r], amount);
                q.uv[r] = lerp2(q.uv[l], q.uv[r], amount);
            }
        }
    } else if (image.GetFillMethod() == Image::FillMethod::Vertical) {
        // Pairs along y: (0,1) left, (3,2) right.
        for (auto [b, t] : {std::pair{0, 1}, std::pair{3, 2}}) {
            if (fromFar) {
                q.corners[b] = lerp3(q.corners[t], q.corners[b], amount);
                q.uv[b] = lerp2(q.uv[t], q.uv[b], amount);
            } else {
                q.corners[t] = lerp3(q.corners[b], q.corners[t], amount);
                q.uv[t] = lerp2(q.uv[b], q.uv[t], amount);
            }
        }
    }
}

void SetUvRect(Quad& q, Rect uv) {
    q.uv[0] = Vector2(uv.x, uv.y);
    q.uv[1] = Vector2(uv.x, uv.y + uv.height);
    q.uv[2] = Vector2(uv.x + uv.width, uv.y + uv.height);
    q.uv[3] = Vector2(uv.x + uv.width, uv.y);
}

}  // namespace

UiRenderSystem::UiRenderSystem() {
    _quad = std::make_shared<Mesh>("UI quad");
    _material = std::make_shared<Material>(Shader::Find("UI/Default"), "UI");
    _textMaterial = std::make_shared<Material>(Shader::Find("GUI/Text Shader"), "UI text");
    // Drawn by the render system after its cameras and before it presents the frame.
    if (Engine* engine = Engine::Current())
        engine->Service<RenderSystem>().SetOverlayPass([this] { RenderCanvases(); });
}

UiRenderSystem::~UiRenderSystem() {
    // The render system was made before this service, so it is torn down after it.
    if (Engine* engine = Engine::Current())
        if (auto* render = engine->FindService<RenderSystem>()) render->SetOverlayPass(nullptr);
    OverlayTargetSlot().reset();
}

void UiRenderSystem::EnsureInstalled() {
    if (Engine* engine = Engine::Current()) engine->Service<UiRenderSystem>();
}

void UiRenderSystem::SetOverlayTarget(std::shared_ptr<RenderTexture> target) {
    OverlayTargetSlot() = std::move(target);
}

std::shared_ptr<RenderTexture> UiRenderSystem::OverlayTarget() { return OverlayTargetSlot(); }

void UiRenderSystem::RenderCanvases() {
    ScratchVector<std::pair<const Canvas*, int>> keyed;
    for (Canvas* c : Canvas::EnabledCanvases())
        if (c->IsActiveAndEnabled()) keyed->emplace_back(c, NestingDepth(*c));
    if (keyed->empty()) return;
    // Camera and world canvases first (they belong under the screen overlay), then by order, parents first.
    StableSort(keyed->begin(), keyed->end(), [](const auto& a, const auto& b) {
        const bool ao = a.first->GetRenderMode() == RenderMode::ScreenSpaceOverlay;
        const bool bo = b.first->GetRenderMode() == RenderMode::ScreenSpaceOverlay;
        if (ao != bo) return !ao;
        if (a.first->SortingOrder() != b.first->SortingOrder())
            return a.first->SortingOrder() < b.first->SortingOrder();
        return a.second < b.second;
    });
    const std::shared_ptr<RenderTexture> previous = RenderTexture::Active();
    GL::PushMatrix();
    for (const auto& [canvas, depth] : *keyed) DrawCanvas(*canvas);
    GL::PopMatrix();
    // Setting a target (re)creates it: the one that was active is only put back when a canvas changed it.
    if (RenderTexture::Active() != previous) RenderTexture::SetActive(previous);
}

void UiRenderSystem::DrawCanvas(const Canvas& canvas) {
    if (canvas.GetRenderMode() == RenderMode::ScreenSpaceOverlay) {
        // Overlay world x, y are screen pixels; z is flattened so nothing is clipped by depth.
        const Vector2 screen = Canvas::ScreenSize();
        if (screen.x <= 0.0f || screen.y <= 0.0f) return;
        // Headless without an overlay target nothing would be drawn: skip building the quads and glyphs.
        if (!OverlayTargetSlot() && !Graphics::Backend()->HasWindowTarget()) return;
        if (RenderTexture::Active() != OverlayTargetSlot()) RenderTexture::SetActive(OverlayTargetSlot());
        GL::LoadProjectionMatrix(Matrix4x4::Ortho(0.0f, screen.x, 0.0f, screen.y, -1.0f, 1.0f));
        GL::SetModelview(Matrix4x4::Scale(Vector3(1.0f, 1.0f, 0.0f)));
    } else {
        // A world-space canvas shows in the view of the main camera; its own camera only casts the pointer's rays
        // (the headset's pointer camera sits in a hand). A camera-space canvas belongs to its camera.
        Camera* camera = canvas.GetRenderMode() == RenderMode::WorldSpace ? Camera::Main() : canvas.WorldCamera();
        if (!camera) camera = canvas.WorldCamera() ? canvas.WorldCamera() : Camera::Main();
        if (!camera) return;
        if (!camera->TargetTexture() && !Graphics::Backend()->HasWindowTarget()) return;
        if (RenderTexture::Active() != camera->TargetTexture()) RenderTexture::SetActive(camera->TargetTexture());
        GL::LoadProjectionMatrix(camera->ProjectionMatrix());
        GL::SetModelview(camera->WorldToCameraMatrix());
    }

    // Depth-first order is draw order, as for hits.
    ScratchVector<Graphic*> graphics;
    canvas.GetComponentsInChildren(*graphics);
    for (Graphic* g : *graphics) {
        if (!g->IsActiveAndEnabled() || g->GetCanvas() != &canvas) continue;
        const Color color = g->DrawColor();
        if (color.a <= 0.0f) continue;
        std::shared_ptr<Texture> texture;
        Quad q;
        const auto corners = g->GetRectTransform()->GetWorldCorners();
        std::copy(corners.begin(), corners.end(), q.corners);
        SetUvRect(q, Rect(0, 0, 1, 1));
        if (auto* image = dynamic_cast<Image*>(g)) {
            if (auto sprite = image->GetSprite()) {
                texture = sprite->GetTexture();
                if (texture && texture->Width() > 0 && texture->Height() > 0) {
                    const Rect r = sprite->GetRect();
                    const float w = static_cast<float>(texture->Width()), h = static_cast<float>(texture->Height());
                    SetUvRect(q, Rect(r.x / w, r.y / h, r.width / w, r.height / h));
                }
            }
            ApplyFill(*image, q);
            if (image->GetType() == Image::Type::Filled && image->FillAmount() <= 0.0f) continue;
        } else if (auto* raw = dynamic_cast<RawImage*>(g)) {
            texture = raw->GetTexture();
            SetUvRect(q, raw->UvRect());
        } else if (auto* text = dynamic_cast<Text*>(g)) {
            DrawText(*text, color);
            continue;
        } else {
            continue;  // other graphics are not drawn here
        }
        if (const auto& material = g->GetMaterial()) {
            // The graphic's own material moves and tiles its texture (the UI shader draws it).
            const Vector2 offset = material->GetTextureOffset("_MainTex");
            const Vector2 scale = material->GetTextureScale("_MainTex");
            for (Vector2& uv : q.uv) uv = Vector2(uv.x * scale.x + offset.x, uv.y * scale.y + offset.y);
        }
        _quad->Clear();
        _quad->SetVertices({q.corners[0], q.corners[1], q.corners[2], q.corners[3]});
        _quad->SetUV({q.uv[0], q.uv[1], q.uv[2], q.uv[3]});
        _quad->SetColors({color, color, color, color});
        _quad->SetTriangles({0, 1, 2, 0, 2, 3});
        _material->SetMainTexture(texture);
        _material->SetMainColor(Color::White());
        if (_material->SetPass(0)) Graphics::DrawMeshNow(*_quad, Matrix4x4::Identity());
    }
}

void UiRenderSystem::DrawText(const Text& text, const Color& color) {
    Mesh* mesh = text.GetMesh();
    if (!mesh || mesh->Vertices().empty()) return;
    // Glyphs asked for while the mesh was built are uploaded now.
    _textMaterial->SetMainTexture(text.GetFont()->Atlas());
    _textMaterial->SetMainColor(color);
    if (_textMaterial->SetPass(0)) Graphics::DrawMeshNow(*mesh, text.GetTransform()->LocalToWorldMatrix());
}

}  // namespace engine
