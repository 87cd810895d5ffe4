/*
 * Fits root screen-space canvases to the screen and tracks which canvases are enabled. The setters
 * here that affect layout, enabling, and a late-frame check for a changed screen size all lead to
 * UpdateLayout, which works out the scale factor, places the transform and then sets the root
 * size. World-space and nested canvases leave that path early and keep their own rectangle.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include <cmath>
#include <optional>

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiRenderSystem.h"

namespace engine {

namespace {
std::optional<Vector2> screenOverride;
}

void Canvas::SetScreenSizeOverride(Vector2 pixels) {
    if (pixels.x > 0.0f && pixels.y > 0.0f)
        screenOverride = pixels;
    else
        screenOverride.reset();
}

Vector2 Canvas::ScreenSize() {
    if (screenOverride) return *screenOverride;
    return Vector2(static_cast<float>(Graphics::ScreenWidth()), static_cast<float>(Graphics::ScreenHeight()));
}

void Canvas::SetRenderMode(RenderMode mode) {
    _renderMode = mode;
    // Forgets the size last laid out for, so returning from world space cannot pass for an
    // up-to-date layout.
    _laidOutFor = Vector2(-1.0f, -1.0f);
    UpdateLayout();
}

int Canvas::SortingOrder() const {
    // Recurses once at most, since the topmost canvas is its own root and returns its own order.
    if (!IsRootCanvas() && !_overrideSorting) return RootCanvas()->SortingOrder();
    return _sortingOrder;
}

void Canvas::SetWorldCamera(Camera* camera) {
    _worldCamera = camera;
    UpdateLayout();
}

Camera* Canvas::WorldCamera() const {
    if (Camera* c = _worldCamera.Get()) return c;
    return Camera::Main();
}

bool Canvas::IsRootCanvas() const {
    Transform* parent = GetTransform()->Parent();
    return !parent || !parent->GetGameObject()->GetComponentInParent<Canvas>(true);
}

Canvas* Canvas::RootCanvas() const {
    Canvas* root = const_cast<Canvas*>(this);
    for (Transform* t = GetTransform()->Parent(); t; t = t->Parent())
        if (auto* c = t->GetGameObject()->GetComponent<Canvas>()) root = c;
    return root;
}

namespace {
std::vector<Canvas*>& EnabledList() {
    static std::vector<Canvas*> canvases;
    return canvases;
}
}  // namespace

const std::vector<Canvas*>& Canvas::EnabledCanvases() { return EnabledList(); }

void Canvas::OnEnabled() {
    // The list holds plain pointers and must have no duplicates; disabling and destroying both
    // erase, and erasing an absent entry does nothing.
    if (std::find(EnabledList().begin(), EnabledList().end(), this) == EnabledList().end())
        EnabledList().push_back(this);
    UiRenderSystem::EnsureInstalled();
    UpdateLayout();
}

void Canvas::OnDisabled() { std::erase(EnabledList(), this); }

void Canvas::OnDestroyed() { std::erase(EnabledList(), this); }

void Canvas::OnLateFrame() {
    if (_renderMode != RenderMode::WorldSpace && !(ScreenSize() == _laidOutFor)) UpdateLayout();
}

void Canvas::UpdateLayout() {
    RectTransform* rt = EnsureRectTransform(*GetGameObject());
    if (_renderMode == RenderMode::WorldSpace || !IsRootCanvas()) {
        rt->ClearRootSize();  // world and nested canvases are sized like any element
        return;
    }
    const Vector2 screen = ScreenSize();
    _laidOutFor = screen;
    float scale = _constantScale;
    if (_scaleMode == ScaleMode::ScaleWithScreenSize && _referenceResolution.x > 0 && _referenceResolution.y > 0 &&
        screen.x > 0 && screen.y > 0) {
        // Blending in log space lets opposite ratios cancel. With reference 800x600, screen
        // 1600x300 and match 0.5, w is 1 and h is -1, so the scale is 2^0 = 1, where a plain
        // average of 2 and 0.5 would give 1.25.
        const float w = std::log2(screen.x / _referenceResolution.x);
        const float h = std::log2(screen.y / _referenceResolution.y);
        scale = std::exp2(Mathf::Lerp(w, h, Mathf::Clamp01(_match)));
    }
    // Also catches NaN, and keeps the divisions by the scale below valid.
    _scaleFactor = scale > 0.0f ? scale : 1.0f;
    rt->SetPivot(Vector2(0.5f, 0.5f));
    Transform* t = GetTransform();
    if (_renderMode == RenderMode::ScreenSpaceOverlay || !WorldCamera()) {
        // With the pivot centred, half the screen size puts the lower-left corner at the world
        // origin, which makes world x and y equal to screen pixels.
        t->SetPositionAndRotation(Vector3(screen.x * 0.5f, screen.y * 0.5f, 0.0f), Quaternion::Identity());
        t->SetLocalScale(Vector3(_scaleFactor, _scaleFactor, 1.0f));
    } else {
        // Fill the camera's view at the plane distance: one canvas unit spans ScaleFactor() pixels there.
        Camera* cam = WorldCamera();
        Transform* ct = cam->GetTransform();
        const Vector3 centre = ct->Position() + ct->Forward() * _planeDistance;
        // World width of the view at the plane distance, measured between the left and right
        // screen edges. If it is 8 across 800 pixels, one pixel is 0.01, and at scale factor 2 one
        // canvas unit is 0.02.
        const Vector3 right = cam->ScreenToWorldPoint(Vector3(screen.x, screen.y * 0.5f, _planeDistance)) -
                              cam->ScreenToWorldPoint(Vector3(0, screen.y * 0.5f, _planeDistance));
        const float metresPerPixel = screen.x > 0 ? right.Magnitude() / screen.x : 1.0f;
        t->SetPositionAndRotation(centre, ct->Rotation());
        const float s = metresPerPixel * _scaleFactor;
        t->SetLocalScale(Vector3(s, s, s));
    }
    // Undoes the scale applied above: a 1600x1200 screen at factor 2 gets an 800x600 root that
    // still covers the screen.
    rt->SetRootSize(Vector2(screen.x / _scaleFactor, screen.y / _scaleFactor));
}

}  // namespace engine
