#pragma once

#include <memory>
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"
#include "engine/render/IRenderBackend.h"

namespace engine {

template <class T>
struct RecordFields;

class RenderTexture;

/// A view into the scene, drawn into its target texture or the window by Render() (every enabled camera
/// renders once a frame, lowest depth first, in the Render phase).
class Camera : public MonoBehaviour {
public:
    ~Camera() override;

    /// Vertical field of view in degrees.
    float FieldOfView() const { return _fieldOfView; }
    void SetFieldOfView(float degrees) { _fieldOfView = degrees; }
    /// Near clip distance, world units.
    float NearClipPlane() const { return _near; }
    void SetNearClipPlane(float distance) { _near = distance; }
    /// Far clip distance, world units.
    float FarClipPlane() const { return _far; }
    void SetFarClipPlane(float distance) { _far = distance; }
    /// True for an orthographic projection.
    bool Orthographic() const { return _orthographic; }
    void SetOrthographic(bool orthographic) { _orthographic = orthographic; }
    /// Half the vertical view size of an orthographic camera, world units.
    float OrthographicSize() const { return _orthographicSize; }
    void SetOrthographicSize(float size) { _orthographicSize = size; }
    /// What is cleared before drawing.
    CameraClearFlags ClearFlags() const { return _clearFlags; }
    void SetClearFlags(CameraClearFlags flags) { _clearFlags = flags; }
    /// Clear colour; also what a camera clearing to the sky shows when the scene's sky material cannot be drawn.
    Color BackgroundColor() const { return _background; }
    void SetBackgroundColor(Color color) { _background = color; }
    /// Layers drawn (bit per layer).
    int CullingMask() const { return _cullingMask; }
    void SetCullingMask(int mask) { _cullingMask = mask; }
    /// Render order among cameras; lower renders first.
    float Depth() const { return _depth; }
    void SetDepth(float depth);
    /// Normalised viewport rectangle.
    Rect GetRect() const { return _rect; }
    void SetRect(Rect rect) { _rect = rect; }
    /// True when the finished picture is graded by the active post-processing volumes (off by default, so cameras
    /// that draw into textures for the game's own use are left exact).
    bool RenderPostProcessing() const { return _renderPostProcessing; }
    void SetRenderPostProcessing(bool enabled) { _renderPostProcessing = enabled; }
    /// Target texture (null: the window).
    std::shared_ptr<RenderTexture> TargetTexture() const { return _target; }
    void SetTargetTexture(std::shared_ptr<RenderTexture> target) { _target = std::move(target); }

    /// Target width in pixels (viewport applied).
    int PixelWidth() const;
    /// Target height in pixels (viewport applied).
    int PixelHeight() const;
    /// Width / height of the viewport.
    float Aspect() const;
    /// World to camera space (camera space looks along -z, as GL expects).
    Matrix4x4 WorldToCameraMatrix() const;
    /// Projection of camera space to clip space.
    Matrix4x4 ProjectionMatrix() const;

    /// World point to screen pixels (z: distance along the view axis).
    Vector3 WorldToScreenPoint(Vector3 position) const;
    /// World point to viewport 0..1 (z: distance along the view axis).
    Vector3 WorldToViewportPoint(Vector3 position) const;
    /// Screen pixels with z distance to a world point.
    Vector3 ScreenToWorldPoint(Vector3 position) const;
    /// Viewport 0..1 with z distance to a world point.
    Vector3 ViewportToWorldPoint(Vector3 position) const;
    /// Ray from the camera through a screen pixel.
    Ray ScreenPointToRay(Vector3 position) const;
    /// Ray from the camera through a viewport point.
    Ray ViewportPointToRay(Vector3 position) const;

    /// Draws the scene now into the target through the back end.
    void Render();
    /// The view as the back end receives it.
    CameraView BuildView() const;

    /// The camera whose Render() is running, or null.
    static Camera* Current();
    /// The first enabled camera tagged "MainCamera", or null.
    static Camera* Main();
    /// Enabled cameras, lowest depth first.
    static std::vector<Camera*> AllCameras();
    /// The same list without a copy, kept between frames (valid until a camera is enabled, disabled or re-ordered).
    static const std::vector<Camera*>& CamerasByDepth();

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    friend struct RecordFields<Camera>;  // serialized fields, listed where the type registers
    float _fieldOfView = 60.0f;
    float _near = 0.3f, _far = 1000.0f;
    bool _orthographic = false;
    float _orthographicSize = 5.0f;
    CameraClearFlags _clearFlags = CameraClearFlags::Skybox;
    Color _background{0.19215687f, 0.3019608f, 0.4745098f, 0.0f};
    int _cullingMask = -1;
    float _depth = 0.0f;
    Rect _rect{0, 0, 1, 1};
    bool _renderPostProcessing = false;
    std::shared_ptr<RenderTexture> _target;
    std::vector<DrawItem> _items;    // this frame's draw list, reused
    std::vector<LightView> _lights;  // this frame's lights, reused
};

}  // namespace engine
