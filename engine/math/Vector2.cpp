/*
 * Forwards the explicit-time-step SmoothDamp to the helper that Vector3 also uses, which keeps its
 * header out of Vector2.h.
 */
#include "engine/math/Vector2.h"

#include "engine/math/detail/SmoothDamp.h"

namespace engine {

Vector2 Vector2::SmoothDamp(Vector2 current, Vector2 target, Vector2& currentVelocity, float smoothTime, float maxSpeed,
                            float deltaTime) {
    return detail::SmoothDampVector(current, target, currentVelocity, smoothTime, maxSpeed, deltaTime);
}

}  // namespace engine
