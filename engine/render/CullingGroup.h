#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"

namespace engine {

/// A world-space sphere a culling group tests.
struct BoundingSphere {
    Vector3 position;
    float radius = 0.0f;
};

/// Tells which of a set of bounding spheres a camera can see (any part inside its view frustum). Results are
/// computed when asked, from the camera's pose and projection at that moment; a destroyed camera sees nothing.
class CullingGroup {
public:
    /// The camera the spheres are tested against.
    void SetTargetCamera(Camera* camera) { _camera = camera; }
    Camera* TargetCamera() const { return _camera.Get(); }
    /// The spheres (replaces the previous set).
    void SetBoundingSpheres(std::vector<BoundingSphere> spheres) { _spheres = std::move(spheres); }
    std::vector<BoundingSphere>& BoundingSpheres() { return _spheres; }
    int BoundingSphereCount() const { return static_cast<int>(_spheres.size()); }
    /// Whether sphere index is in the target camera's frustum; false out of range or without a camera.
    bool IsVisible(int index) const;
    /// Forgets the camera and the spheres.
    void Dispose();

    /// Whether any part of the sphere is in the camera's view frustum.
    static bool SphereInFrustum(const Camera& camera, const BoundingSphere& sphere);
    /// Whether any part of the box is in the camera's view frustum.
    static bool BoundsInFrustum(const Camera& camera, const Bounds& bounds);
    /// Whether some enabled camera of the scene has the box in its frustum.
    static bool BoundsVisibleToAnyCamera(const Bounds& bounds);

private:
    Ref<Camera> _camera;
    std::vector<BoundingSphere> _spheres;
};

}  // namespace engine
