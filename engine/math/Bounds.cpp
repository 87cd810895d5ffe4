/*
 * Tests a ray against the box by narrowing one parameter interval axis by axis; the ray hits if
 * the interval is still non-empty after the third.
 */
#include "engine/math/Bounds.h"

#include <cmath>
#include <utility>

#include "engine/math/Ray.h"

namespace engine {

bool Bounds::IntersectRay(const Ray& ray) const {
    float distance = 0.0f;
    return IntersectRay(ray, distance);
}

bool Bounds::IntersectRay(const Ray& ray, float& distance) const {
    // Slab test: intersect the ray's parameter range with each axis' slab.
    const Vector3 lo = Min(), hi = Max();
    // Starting at 0 discards hits behind the origin and yields distance 0 from inside.
    float tMin = 0.0f;
    float tMax = Mathf::Infinity;
    for (int i = 0; i < 3; ++i) {
        const float o = ray.origin[i];
        const float d = ray.direction[i];
        if (std::fabs(d) < 1e-12f) {
            if (o < lo[i] || o > hi[i]) return false;  // parallel and outside this slab
            continue;
        }
        float t0 = (lo[i] - o) / d;
        float t1 = (hi[i] - o) / d;
        // A negative direction component meets the high face first.
        if (t0 > t1) std::swap(t0, t1);
        tMin = Mathf::Max(tMin, t0);
        tMax = Mathf::Min(tMax, t1);
        if (tMin > tMax) return false;
    }
    distance = tMin;
    return true;
}

}  // namespace engine
