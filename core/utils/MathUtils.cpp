/*
 * Stateless helpers for remapping ranges, measuring vectors, building and smoothing rotations, and
 * spacing elements in a row. Conversions to int go through saturating or clamped steps, since
 * casting an out-of-range value is undefined or loses it. The one value that lives across calls,
 * the smoothing velocity, belongs to the caller.
 */
#include "core/utils/MathUtils.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"

using engine::Mathf;
using engine::Quaternion;
using engine::Vector3;

namespace {

// Truncation towards zero that saturates instead of overflowing (and maps NaN to 0).
int TruncToInt(float v) {
    if (std::isnan(v)) return 0;
    // 2147483520 is the largest float below 2^31. INT_MAX itself has no exact float, so the limit
    // is set here, while INT_MIN is exact and can be compared directly.
    if (v >= 2147483520.0f) return INT_MAX;
    if (v <= -2147483648.0f) return INT_MIN;
    return static_cast<int>(v);
}

}  // namespace

float MathUtils::RemapLinear(float input, float inputMin, float inputMax, float resultMin, float resultMax) {
    if (std::fabs(inputMin - inputMax) < Mathf::Epsilon) return 1.0f;
    // With inputMin below inputMax, inputs under the range count as inputMin but those above it
    // extrapolate: 15 in 0..10 mapped to 0..100 gives 150.
    return resultMin + (resultMax - resultMin) * (std::max(input - inputMin, 0.0f) / (inputMax - inputMin));
}

// Limits the input at both ends first, so 15 in 0..10 mapped to 0..100 gives 100. inputMin must
// not exceed inputMax.
float MathUtils::RemapLinearClamp(float input, float inputMin, float inputMax, float resultMin, float resultMax) {
    if (input < inputMin) {
        input = inputMin;
    } else if (input > inputMax) {
        input = inputMax;
    }
    return RemapLinear(input, inputMin, inputMax, resultMin, resultMax);
}

int MathUtils::RemapLinear(int input, int inputMin, int inputMax, int resultMin, int resultMax) {
    // An empty input range would divide by zero (a crash in integer arithmetic).
    if (inputMax == inputMin) return resultMin;
    const std::int64_t offset = std::max<std::int64_t>(static_cast<std::int64_t>(input) - inputMin, inputMin);
    // Multiplying before dividing keeps the fraction: 1 in 0..3 mapped to 0..100 is 100 * 1 / 3 =
    // 33, where dividing first would give 0.
    const std::int64_t value =
            static_cast<std::int64_t>(resultMin) + (static_cast<std::int64_t>(resultMax) - resultMin) * offset /
                                                           (static_cast<std::int64_t>(inputMax) - inputMin);
    return static_cast<int>(std::clamp<std::int64_t>(value, INT_MIN, INT_MAX));
}

int MathUtils::RemapToSegments(float x, float min, float max, int remapMin, int remapMax) {
    if (max == min) return remapMin;
    const float v = std::max(x - min, min) * static_cast<float>(remapMax - remapMin) / (max - min) +
                    static_cast<float>(remapMin);
    // Drops the fraction, so a segment number changes only once its start is reached: with min 0,
    // 7.4 in 0..10 over 0..4 is 2.96 and gives 2. Only x at max or beyond reaches remapMax.
    return TruncToInt(v);
}

int MathUtils::ClampPercentsProgress(int value, int maxValue, float percentsPrecision) {
    const float percent = static_cast<float>(value) * 100.0f / static_cast<float>(maxValue);
    const float scaled = (100.0f / percentsPrecision) * percent;
    // 0 of 0 gives NaN. It has to be caught before std::min, which would return 100 for it and
    // report full progress.
    if (std::isnan(scaled)) return 0;
    return TruncToInt(std::floor(std::min(100.0f, scaled)));
}

float MathUtils::Magnitude(float x, float y) {
    const double sum = static_cast<double>(x) * x + static_cast<double>(y) * y;
    return std::sqrt(static_cast<float>(sum));
}

bool MathUtils::NearlyEqual(float a, float b, float epsilon) {
    return a == b || std::fabs(std::fabs(a) - std::fabs(b)) <= epsilon;
}

float MathUtils::Volume(Vector3 a) { return std::fabs(a.x * a.y * a.z); }

float MathUtils::SignedDistance(Vector3 start, Vector3 end, Vector3 dir) {
    const Vector3 d = end - start;
    const float length = d.Magnitude();
    // Only the sign of the dot product counts, so dir need not have unit length; an end exactly
    // sideways of dir gives a positive distance.
    return Vector3::Dot(d, dir) < 0.0f ? -length : length;
}

float MathUtils::Max(Vector3 vec) { return std::max({vec.x, vec.y, vec.z}); }

Quaternion MathUtils::FromToRotation(Vector3 aFrom, Vector3 aTo) {
    const float m = std::sqrt(aFrom.SqrMagnitude() * aTo.SqrMagnitude());
    // Near-zero vectors give angle 0 instead of a division by zero. The clamp is needed because
    // rounding can push the cosine just past 1, where acos returns NaN.
    const float angle =
            m < 1e-15f ? 0.0f : std::acos(Mathf::Clamp(Vector3::Dot(aFrom, aTo) / m, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    return Quaternion::AngleAxis(angle, Vector3::Cross(aFrom, aTo).Normalized());
}

Quaternion MathUtils::SmoothDampQuaternion(Quaternion current, Quaternion target, Vector3& currentVelocity,
                                           float smoothTime) {
    return SmoothDampQuaternion(current, target, currentVelocity, smoothTime, engine::Time::DeltaTime());
}

// Damps each Euler axis on its own. The caller must keep currentVelocity between calls and use a
// separate one for each rotation it smooths.
Quaternion MathUtils::SmoothDampQuaternion(Quaternion current, Quaternion target, Vector3& currentVelocity,
                                           float smoothTime, float deltaTime) {
    const Vector3 from = current.EulerAngles();
    const Vector3 to = target.EulerAngles();
    Vector3 result;
    for (int i = 0; i < 3; ++i) {
        // Aims along the shorter way round: from 350 to 10 degrees the delta is 20, so the goal
        // becomes 370 and not a sweep back through 340 degrees.
        const float delta = Mathf::DeltaAngle(from[i], to[i]);
        result[i] =
                Mathf::SmoothDamp(from[i], from[i] + delta, currentVelocity[i], smoothTime, Mathf::Infinity, deltaTime);
    }
    return Quaternion::Euler(result);
}

float MathUtils::CoordinateInLayout(float space, int elementIndex, int elementsAmount) {
    // Centres the row on 0. Three elements 10 apart start at -10 and end at 10; four start at -20,
    // which the half step below moves to -15, giving -15, -5, 5, 15.
    float x = -space * std::floor(static_cast<float>(elementsAmount) / 2.0f);
    if (elementsAmount % 2 == 0) x += space / 2.0f;
    return x + space * static_cast<float>(elementIndex);
}
