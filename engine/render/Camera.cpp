/*
 * Keeps track of the enabled cameras, converts points between world, viewport and screen, and
 * gathers what one camera sees for the render back end. Enabling and disabling edit a registry,
 * from which a depth-sorted list is rebuilt when it is next asked for. The conversions all rest on
 * the same view and projection matrices that BuildView hands to the back end, so picking and
 * drawing agree. Render fills reused lists with draw items and lights, then passes them on
 * together with that view.
 */
#include "engine/render/Camera.h"

#include "engine/render/RenderSystem.h"
#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Graphics.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/RenderTexture.h"

namespace engine {

namespace {
// Cameras in the order they were enabled, which decides both what Main() finds first and how equal
// depths are ordered.
std::vector<Camera*>& Registry() {
    static std::vector<Camera*> cameras;
    return cameras;
}
// The enabled cameras by depth, kept between frames and sorted again only after a change.
std::vector<Camera*>& Sorted() {
    static std::vector<Camera*> cameras;
    return cameras;
}
bool sortedStale = true;
Camera* current = nullptr;
}  // namespace

// Removes the camera even if it was not disabled first; erasing an absent pointer does nothing.
// Marking the list stale matters as much, since CamerasByDepth would otherwise read the depth of a
// destroyed camera in its order check.
Camera::~Camera() {
    std::erase(Registry(), this);
    sortedStale = true;
    if (current == this) current = nullptr;
}
void Camera::OnEnabled() {
    RenderSystem::EnsureInstalled();
    Registry().push_back(this);
    sortedStale = true;
}
void Camera::OnDisabled() {
    std::erase(Registry(), this);
    sortedStale = true;
}

void Camera::SetDepth(float depth) {
    if (depth != _depth) sortedStale = true;
    _depth = depth;
}

const std::vector<Camera*>& Camera::CamerasByDepth() {
    // Depth can also arrive through the serialized field: check the order too (no allocation).
    if (!sortedStale &&
        !std::is_sorted(Sorted().begin(), Sorted().end(), [](Camera* a, Camera* b) { return a->Depth() < b->Depth(); }))
        sortedStale = true;
    // Assigning into the kept vector reuses its storage. The rebuild changes the very list earlier
    // callers hold by reference.
    if (sortedStale) {
        Sorted().assign(Registry().begin(), Registry().end());
        // A stable sort keeps cameras of equal depth in the order they were enabled, so their
        // drawing order does not change between rebuilds.
        std::stable_sort(Sorted().begin(), Sorted().end(),
                         [](Camera* a, Camera* b) { return a->Depth() < b->Depth(); });
        sortedStale = false;
    }
    return Sorted();
}

Camera* Camera::Current() { return current; }

Camera* Camera::Main() {
    for (Camera* c : Registry())
        if (c->CompareTag("MainCamera")) return c;
    return nullptr;
}

// Returns a copy, so a caller can enable or disable cameras while walking through it.
std::vector<Camera*> Camera::AllCameras() { return CamerasByDepth(); }

int Camera::PixelWidth() const {
    const int w = _target ? _target->Width() : Graphics::ScreenWidth();
    // The fraction is cut off: half of a 15-pixel target is 7. The minimum of 1 keeps Aspect()
    // from dividing by zero for a tiny or empty rectangle.
    return std::max(1, static_cast<int>(w * _rect.width));
}
int Camera::PixelHeight() const {
    const int h = _target ? _target->Height() : Graphics::ScreenHeight();
    return std::max(1, static_cast<int>(h * _rect.height));
}
float Camera::Aspect() const { return static_cast<float>(PixelWidth()) / static_cast<float>(PixelHeight()); }

Matrix4x4 Camera::WorldToCameraMatrix() const {
    // Camera space is right-handed with the camera looking down -z: flip z after the inverse pose.
    const Transform* t = GetTransform();
    // The pose is built with unit scale, so scaling the camera's object does not distort the view.
    // A point 10 units ahead ends up at z = -10.
    return Matrix4x4::Scale(Vector3(1, 1, -1)) * Matrix4x4::TRS(t->Position(), t->Rotation(), Vector3::One()).Inverse();
}

Matrix4x4 Camera::ProjectionMatrix() const {
    if (_orthographic) {
        // The size is half the height: size 5 with an aspect of 2 shows 10 units up and down and
        // 20 across.
        const float h = _orthographicSize, w = h * Aspect();
        return Matrix4x4::Ortho(-w, w, -h, h, _near, _far);
    }
    return Matrix4x4::Perspective(_fieldOfView, Aspect(), _near, _far);
}

Vector3 Camera::WorldToViewportPoint(Vector3 position) const {
    const Vector3 view = WorldToCameraMatrix().MultiplyPoint3x4(position);
    const Vector3 ndc = ProjectionMatrix().MultiplyPoint(view);
    // Maps -1..1 to 0..1 and turns the negative view z back into a positive distance ahead, the
    // form ViewportToWorldPoint takes.
    return Vector3(ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, -view.z);
}

Vector3 Camera::WorldToScreenPoint(Vector3 position) const {
    const Vector3 v = WorldToViewportPoint(position);
    return Vector3(v.x * PixelWidth(), v.y * PixelHeight(), v.z);
}

Vector3 Camera::ViewportToWorldPoint(Vector3 position) const {
    const Matrix4x4 proj = ProjectionMatrix();
    // Undoes WorldToViewportPoint: back to -1..1 first, then divided by the projection's scale on
    // each axis.
    const float nx = position.x * 2 - 1, ny = position.y * 2 - 1, depth = position.z;
    Vector3 view;
    if (_orthographic) {
        view = Vector3(nx / proj.m00, ny / proj.m11, -depth);
    } else {
        // Perspective divided x and y by the distance, so they are multiplied by it again; the
        // orthographic branch has no such division to undo. With a 90 degree field of view m11 is
        // 1, so the top edge at distance 10 lies 10 units up.
        view = Vector3(nx * depth / proj.m00, ny * depth / proj.m11, -depth);
    }
    return WorldToCameraMatrix().Inverse().MultiplyPoint3x4(view);
}

Vector3 Camera::ScreenToWorldPoint(Vector3 position) const {
    return ViewportToWorldPoint(Vector3(position.x / PixelWidth(), position.y / PixelHeight(), position.z));
}

// Joins two points one unit apart in depth, which suits both projections: the rays spread in
// perspective and stay parallel in orthographic. The ray starts on the near plane, and the z
// passed in is ignored.
Ray Camera::ViewportPointToRay(Vector3 position) const {
    const Vector3 nearPoint = ViewportToWorldPoint(Vector3(position.x, position.y, _near));
    const Vector3 farPoint = ViewportToWorldPoint(Vector3(position.x, position.y, _near + 1.0f));
    return Ray(nearPoint, (farPoint - nearPoint).Normalized());
}

Ray Camera::ScreenPointToRay(Vector3 position) const {
    return ViewportPointToRay(Vector3(position.x / PixelWidth(), position.y / PixelHeight(), 0));
}

CameraView Camera::BuildView() const {
    CameraView view;
    view.worldToCamera = WorldToCameraMatrix();
    view.projection = ProjectionMatrix();
    view.position = GetTransform()->Position();
    view.clearFlags = _clearFlags;
    view.backgroundColor = _background;
    view.viewport = _rect;
    view.cullingMask = _cullingMask;
    view.ambientLight = RenderSettings::AmbientLight();
    if (_clearFlags == CameraClearFlags::Skybox) view.skybox = RenderSettings::SkyboxToDraw();
    if (_renderPostProcessing) view.colorGrading = ColorGrading::FromActiveVolumes();
    return view;
}

void Camera::Render() {
    // Holding the pointer does not stop the texture from being destroyed. Once it is, the camera
    // lets go of it and draws to the window.
    if (_target && _target->IsDestroyed()) _target = nullptr;
    // Current while collecting too: camera-facing geometry (lines) is built for this view.
    Camera* previous = current;
    current = this;
    // The lists keep their storage from frame to frame: a steady scene allocates nothing here.
    _items.clear();
    // The & 31 keeps the shift within the 32 bits of the mask.
    for (const Renderer* r : Renderer::ActiveRenderers())
        if (_cullingMask & (1 << (r->GetGameObject()->Layer() & 31))) r->CollectDrawItems(_items);
    for (const ParticleSystem* ps : ParticleSystem::ActiveSystems()) ps->CollectDrawItems(*this, _items);
    for (const FrameMesh& queued : Graphics::FrameMeshes()) {
        if (!(_cullingMask & (1 << queued.layer)) || queued.mesh->IsDestroyed() || queued.material->IsDestroyed())
            continue;
        // A mesh that reports no submeshes still gives one item, for submesh 0.
        for (int sub = 0; sub < std::max(queued.mesh->SubMeshCount(), 1); ++sub)
            _items.push_back({queued.mesh.get(), sub, queued.material.get(), queued.localToWorld, queued.layer, 0});
    }
    _lights.clear();
    for (const Light* l : Light::ActiveLights()) _lights.push_back(l->View());
    Graphics::Backend()->RenderCamera(BuildView(), _items, _lights, _target.get());
    // Restores the outer camera rather than null, so a Render() called from within another leaves
    // that one current.
    current = previous;
}

}  // namespace engine
