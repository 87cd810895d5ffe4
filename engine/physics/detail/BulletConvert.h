#pragma once

#include <LinearMath/btQuaternion.h>
#include <LinearMath/btVector3.h>

#if defined(__SSE__)
#include <xmmintrin.h>
#elif defined(__ARM_NEON) && !defined(BT_USE_DOUBLE_PRECISION)
#include <arm_neon.h>
#endif

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

// Conversions between our maths types and Bullet's; engine-internal, never included by game code.
namespace engine::detail {

// Built as one 16-byte store: Bullet copies its vectors whole, and four scalar stores read back as one vector
// stall the store forwarding of every query.
inline btVector3 ToBt(Vector3 v) {
#if defined(__SSE__)
    btVector3 r;
    _mm_storeu_ps(r.m_floats, _mm_setr_ps(v.x, v.y, v.z, 0.0f));
    return r;
#elif defined(__ARM_NEON) && !defined(BT_USE_DOUBLE_PRECISION)
    btVector3 r;
    const float lanes[4] = {v.x, v.y, v.z, 0.0f};
    vst1q_f32(r.m_floats, vld1q_f32(lanes));
    return r;
#else
    return btVector3(v.x, v.y, v.z);
#endif
}
inline Vector3 FromBt(const btVector3& v) {
    return {static_cast<float>(v.x()), static_cast<float>(v.y()), static_cast<float>(v.z())};
}
inline btQuaternion ToBt(Quaternion q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline Quaternion FromBt(const btQuaternion& q) {
    return {static_cast<float>(q.x()), static_cast<float>(q.y()), static_cast<float>(q.z()), static_cast<float>(q.w())};
}

}  // namespace engine::detail
