#pragma once

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>

namespace engine {

/// Scalar maths used across the engine and the game; all angles in degrees unless named Rad.
struct Mathf {
    /// Pi.
    static constexpr float PI = 3.14159265358979f;
    /// Multiply degrees by this to get radians.
    static constexpr float Deg2Rad = PI / 180.0f;
    /// Multiply radians by this to get degrees.
    static constexpr float Rad2Deg = 180.0f / PI;
    /// Smallest positive float (a denormal), the tolerance floor of Approximately.
    static constexpr float Epsilon = 1.401298e-45f;
    /// Positive infinity.
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    /// Negative infinity.
    static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();

    /// Clamps value into [min, max].
    static constexpr float Clamp(float value, float min, float max) {
        return value < min ? min : (value > max ? max : value);
    }
    /// Clamps value into [min, max].
    static constexpr int Clamp(int value, int min, int max) { return value < min ? min : (value > max ? max : value); }
    /// Clamps value into [0, 1].
    static constexpr float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

    /// Interpolates a to b with t clamped to [0, 1].
    static constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    /// Interpolates a to b, extrapolating outside [0, 1].
    static constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    /// Where value lies between a and b, clamped to [0, 1]; 0 when a == b.
    static constexpr float InverseLerp(float a, float b, float value) {
        return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
    }
    /// Lerp for angles in degrees, taking the short way round.
    static float LerpAngle(float a, float b, float t) {
        float delta = Repeat(b - a, 360.0f);
        if (delta > 180.0f) delta -= 360.0f;
        return a + delta * Clamp01(t);
    }
    /// Moves current towards target by at most maxDelta, never past it.
    static float MoveTowards(float current, float target, float maxDelta) {
        if (std::fabs(target - current) <= maxDelta) return target;
        return current + Sign(target - current) * maxDelta;
    }
    /// MoveTowards for angles in degrees, wrapping at 360.
    static float MoveTowardsAngle(float current, float target, float maxDelta) {
        const float delta = DeltaAngle(current, target);
        if (-maxDelta < delta && delta < maxDelta) return target;
        return MoveTowards(current, current + delta, maxDelta);
    }
    /// Hermite ease between from and to, t clamped to [0, 1].
    static constexpr float SmoothStep(float from, float to, float t) {
        t = Clamp01(t);
        t = -2.0f * t * t * t + 3.0f * t * t;
        return to * t + from * (1.0f - t);
    }
    /// Critically damped spring towards target; velocity is carried between calls (units/second).
    static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                            float deltaTime);
    /// SmoothDamp with the frame delta time from DefaultDeltaTime().
    static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                            float maxSpeed = Infinity) {
        return SmoothDamp(current, target, currentVelocity, smoothTime, maxSpeed, DefaultDeltaTime());
    }
    /// SmoothDamp for angles in degrees, taking the short way round.
    static float SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                                 float deltaTime) {
        target = current + DeltaAngle(current, target);
        return SmoothDamp(current, target, currentVelocity, smoothTime, maxSpeed, deltaTime);
    }
    /// SmoothDampAngle with the frame delta time from DefaultDeltaTime().
    static float SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime,
                                 float maxSpeed = Infinity) {
        return SmoothDampAngle(current, target, currentVelocity, smoothTime, maxSpeed, DefaultDeltaTime());
    }

    /// Shortest signed difference from current to target in degrees, in (-180, 180].
    static float DeltaAngle(float current, float target) {
        float delta = Repeat(target - current, 360.0f);
        if (delta > 180.0f) delta -= 360.0f;
        return delta;
    }
    /// Wraps t into [0, length).
    static float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }
    /// Bounces t between 0 and length.
    static float PingPong(float t, float length) {
        t = Repeat(t, length * 2.0f);
        return length - std::fabs(t - length);
    }
    /// True when a and b differ by less than a relative tolerance of 1e-6.
    static bool Approximately(float a, float b) {
        return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
    }

    /// 1 for zero and positive values, -1 for negative ones.
    static constexpr float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }
    /// Rounds to the nearest integer, halves to even.
    static float Round(float f) { return std::nearbyint(f); }
    /// Rounds to the nearest int, halves to even (saturating; NaN gives 0).
    static int RoundToInt(float f) { return SaturatingInt(std::nearbyint(f)); }
    /// Largest integer not above f (saturating; NaN gives 0).
    static int FloorToInt(float f) { return SaturatingInt(std::floor(f)); }
    /// Smallest integer not below f (saturating; NaN gives 0).
    static int CeilToInt(float f) { return SaturatingInt(std::ceil(f)); }
    /// f truncated towards zero, clamped to the int range; NaN gives 0 (as the phones' ARM cores convert).
    static int SaturatingInt(double f) {
        if (std::isnan(f)) return 0;
        if (f >= 2147483647.0) return std::numeric_limits<int>::max();
        if (f <= -2147483648.0) return std::numeric_limits<int>::min();
        return static_cast<int>(f);
    }
    /// Largest integer not above f, as float.
    static float Floor(float f) { return std::floor(f); }
    /// Smallest integer not below f, as float.
    static float Ceil(float f) { return std::ceil(f); }

    /// f raised to p.
    static float Pow(float f, float p) { return std::pow(f, p); }
    /// Square root.
    static float Sqrt(float f) { return std::sqrt(f); }
    /// e raised to p.
    static float Exp(float p) { return std::exp(p); }
    /// Natural logarithm.
    static float Log(float f) { return std::log(f); }
    /// Logarithm of f in base p.
    static float Log(float f, float p) { return std::log(f) / std::log(p); }
    /// Base-10 logarithm.
    static float Log10(float f) { return std::log10(f); }
    /// Sine of radians.
    static float Sin(float f) { return std::sin(f); }
    /// Cosine of radians.
    static float Cos(float f) { return std::cos(f); }
    /// Tangent of radians.
    static float Tan(float f) { return std::tan(f); }
    /// Arc-sine in radians.
    static float Asin(float f) { return std::asin(f); }
    /// Arc-cosine in radians.
    static float Acos(float f) { return std::acos(f); }
    /// Arc-tangent in radians.
    static float Atan(float f) { return std::atan(f); }
    /// Angle in radians of the point (x, y).
    static float Atan2(float y, float x) { return std::atan2(y, x); }
    /// Absolute value.
    static constexpr float Abs(float f) { return f < 0.0f ? -f : f; }
    /// Absolute value.
    static constexpr int Abs(int v) { return v < 0 ? -v : v; }
    /// Smaller of two values.
    static constexpr float Min(float a, float b) { return a < b ? a : b; }
    /// Smaller of two values.
    static constexpr int Min(int a, int b) { return a < b ? a : b; }
    /// Smallest of the values; 0 for none.
    static constexpr float Min(std::initializer_list<float> values) {
        return values.size() == 0 ? 0.0f : std::min(values);
    }
    /// Smallest of the values; 0 for none.
    static constexpr int Min(std::initializer_list<int> values) { return values.size() == 0 ? 0 : std::min(values); }
    /// Larger of two values.
    static constexpr float Max(float a, float b) { return a > b ? a : b; }
    /// Larger of two values.
    static constexpr int Max(int a, int b) { return a > b ? a : b; }
    /// Largest of the values; 0 for none.
    static constexpr float Max(std::initializer_list<float> values) {
        return values.size() == 0 ? 0.0f : std::max(values);
    }
    /// Largest of the values; 0 for none.
    static constexpr int Max(std::initializer_list<int> values) { return values.size() == 0 ? 0 : std::max(values); }

    /// Power of two nearest to value (the higher one on a tie); 0 for values below 1.
    static int ClosestPowerOfTwo(int value);
    /// True for 1, 2, 4, 8 ...
    static constexpr bool IsPowerOfTwo(int value) { return value > 0 && (value & (value - 1)) == 0; }
    /// Smallest power of two not below value; 0 for values below 1.
    static int NextPowerOfTwo(int value);

    /// Converts a linear colour channel to sRGB gamma space.
    static float LinearToGammaSpace(float value);
    /// Converts an sRGB gamma colour channel to linear space.
    static float GammaToLinearSpace(float value);

    /// Two-dimensional gradient noise in [0, 1], smooth and repeatable for the same inputs.
    static float PerlinNoise(float x, float y);

    /// Delta time used by the SmoothDamp overloads without one (seconds); the frame loop installs it.
    static float DefaultDeltaTime();
    /// Installs the source of DefaultDeltaTime (the engine's frame clock); null restores 0.
    static void SetDefaultDeltaTimeSource(float (*source)());
};

}  // namespace engine
