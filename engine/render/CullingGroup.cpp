/*
 * Decides whether spheres and boxes lie in a camera's view by testing them against six planes
 * taken from its view-projection matrix. The planes are rebuilt on every call and nothing is
 * cached, so a moved camera counts at once, at the cost of a matrix product per test. IsVisible
 * adds the group's stored camera and spheres to the static sphere test.
 */
#include "engine/render/CullingGroup.h"

#include <cmath>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector4.h"
#include "engine/render/Camera.h"

namespace engine {

namespace {

// The six frustum planes (a, b, c, d with the normal pointing inwards, not normalised) of a view-projection matrix.
void FrustumPlanes(const Camera& camera, Vector4 planes[6]) {
    const Matrix4x4 m = camera.ProjectionMatrix() * camera.WorldToCameraMatrix();
    const Vector4 r0 = m.GetRow(0), r1 = m.GetRow(1), r2 = m.GetRow(2), r3 = m.GetRow(3);
    auto add = [](Vector4 a, Vector4 b, float s) {
        return Vector4(a.x + s * b.x, a.y + s * b.y, a.z + s * b.z, a.w + s * b.w);
    };
    // In clip space a point is inside when -w <= x, y, z <= w. The left bound x + w >= 0 is
    // therefore the dot product of r3 + r0 with the point, and the other five follow likewise.
    planes[0] = add(r3, r0, 1);
    planes[1] = add(r3, r0, -1);
    planes[2] = add(r3, r1, 1);
    planes[3] = add(r3, r1, -1);
    planes[4] = add(r3, r2, 1);
    planes[5] = add(r3, r2, -1);
}

}  // namespace

bool CullingGroup::SphereInFrustum(const Camera& camera, const BoundingSphere& sphere) {
    Vector4 planes[6];
    FrustumPlanes(camera, planes);
    for (const Vector4& p : planes) {
        const float length = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
        if (length <= 0.0f) continue;
        // Dividing by the normal's length turns the plane value into a world distance comparable
        // with the radius: at radius 2, a distance of -3 rejects the sphere and -1 does not.
        const float distance =
                (p.x * sphere.position.x + p.y * sphere.position.y + p.z * sphere.position.z + p.w) / length;
        if (distance < -sphere.radius) return false;
    }
    return true;
}

bool CullingGroup::BoundsInFrustum(const Camera& camera, const Bounds& bounds) {
    Vector4 planes[6];
    FrustumPlanes(camera, planes);
    const Vector3 c = bounds.center, e = bounds.extents;
    for (const Vector4& p : planes) {
        // The box corner furthest along the plane's normal.
        const float reach = std::abs(p.x) * e.x + std::abs(p.y) * e.y + std::abs(p.z) * e.z;
        // Only the sign matters here, so the planes need no normalising.
        if (p.x * c.x + p.y * c.y + p.z * c.z + p.w + reach < 0.0f) return false;
    }
    return true;
}

bool CullingGroup::BoundsVisibleToAnyCamera(const Bounds& bounds) {
    for (Camera* camera : Camera::AllCameras())
        if (camera && camera->IsActiveAndEnabled() && BoundsInFrustum(*camera, bounds)) return true;
    return false;
}

bool CullingGroup::IsVisible(int index) const {
    const Camera* camera = _camera.Get();
    if (!camera || index < 0 || index >= BoundingSphereCount()) return false;
    return SphereInFrustum(*camera, _spheres[static_cast<std::size_t>(index)]);
}

void CullingGroup::Dispose() {
    _camera.Reset();
    _spheres.clear();
}

}  // namespace engine
