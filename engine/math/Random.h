#pragma once

#include <cstdint>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

/// The four words of a xorshift128 generator; save and restore it to replay a sequence.
struct RandomState {
    std::uint32_t s0 = 0, s1 = 0, s2 = 0, s3 = 0;

    friend constexpr bool operator==(const RandomState& a, const RandomState& b) {
        return a.s0 == b.s0 && a.s1 == b.s1 && a.s2 == b.s2 && a.s3 == b.s3;
    }
    friend constexpr bool operator!=(const RandomState& a, const RandomState& b) { return !(a == b); }
};

/// Seedable pseudo-random generator (xorshift128): the same seed gives the same sequence everywhere.
/// One instance is not safe to share between threads; give each its own.
class RandomGenerator {
public:
    /// Seeded with 0.
    RandomGenerator() { InitState(0); }
    /// Seeded with seed.
    explicit RandomGenerator(std::int32_t seed) { InitState(seed); }

    /// Restarts the sequence from seed.
    void InitState(std::int32_t seed);
    /// The generator state, for saving.
    RandomState State() const { return _state; }
    /// Restores a saved state (an all-zero state is replaced by the state of seed 0).
    void SetState(RandomState state);

    /// Next raw 32-bit value.
    std::uint32_t NextUInt();
    /// Uniform in [0, 1], both ends included.
    float Value();
    /// Uniform in [min, max], both ends included (either order).
    float Range(float min, float max);
    /// Uniform integer in [min, max) ; min when they are equal; in (max, min] when max < min.
    int Range(int min, int max);
    /// Uniform point inside the sphere of radius 1.
    Vector3 InsideUnitSphere();
    /// Uniform point inside the circle of radius 1.
    Vector2 InsideUnitCircle();
    /// Uniform point on the surface of the sphere of radius 1.
    Vector3 OnUnitSphere();
    /// Uniformly distributed rotation.
    Quaternion RotationUniform();
    /// Same as RotationUniform.
    Quaternion Rotation() { return RotationUniform(); }
    /// Opaque colour with hue, saturation and value each uniform in [0, 1].
    Color ColorHSV() { return ColorHSV(0.0f, 1.0f, 0.0f, 1.0f, 0.0f, 1.0f, 1.0f, 1.0f); }
    /// Opaque colour with hue in [hueMin, hueMax], saturation and value in [0, 1].
    Color ColorHSV(float hueMin, float hueMax) { return ColorHSV(hueMin, hueMax, 0.0f, 1.0f, 0.0f, 1.0f, 1.0f, 1.0f); }
    /// Opaque colour from hue and saturation ranges, value in [0, 1].
    Color ColorHSV(float hueMin, float hueMax, float saturationMin, float saturationMax) {
        return ColorHSV(hueMin, hueMax, saturationMin, saturationMax, 0.0f, 1.0f, 1.0f, 1.0f);
    }
    /// Opaque colour from hue, saturation and value ranges.
    Color ColorHSV(float hueMin, float hueMax, float saturationMin, float saturationMax, float valueMin,
                   float valueMax) {
        return ColorHSV(hueMin, hueMax, saturationMin, saturationMax, valueMin, valueMax, 1.0f, 1.0f);
    }
    /// Colour from hue, saturation, value and alpha ranges (each 0..1).
    Color ColorHSV(float hueMin, float hueMax, float saturationMin, float saturationMax, float valueMin, float valueMax,
                   float alphaMin, float alphaMax);

private:
    RandomState _state;
};

/// The engine's shared generator, reached through static functions (thread-safe); tests reseed it
/// with InitState for repeatable runs.
class Random {
public:
    /// Restarts the shared sequence from seed.
    static void InitState(std::int32_t seed);
    /// The shared generator's state, for saving.
    static RandomState State();
    /// Restores the shared generator's state.
    static void SetState(RandomState state);

    /// Uniform in [0, 1], both ends included.
    static float Value();
    /// Uniform in [min, max], both ends included.
    static float Range(float min, float max);
    /// Uniform integer in [min, max); min when they are equal; in (max, min] when max < min.
    static int Range(int min, int max);
    /// Uniform point inside the unit sphere.
    static Vector3 InsideUnitSphere();
    /// Uniform point inside the unit circle.
    static Vector2 InsideUnitCircle();
    /// Uniform point on the unit sphere.
    static Vector3 OnUnitSphere();
    /// Uniformly distributed rotation.
    static Quaternion RotationUniform();
    /// Same as RotationUniform.
    static Quaternion Rotation() { return RotationUniform(); }
    /// Opaque colour with hue, saturation and value each uniform in [0, 1].
    static Color ColorHSV() { return ColorHSV(0.0f, 1.0f, 0.0f, 1.0f, 0.0f, 1.0f, 1.0f, 1.0f); }
    /// Opaque colour with hue in [hueMin, hueMax].
    static Color ColorHSV(float hueMin, float hueMax) {
        return ColorHSV(hueMin, hueMax, 0.0f, 1.0f, 0.0f, 1.0f, 1.0f, 1.0f);
    }
    /// Opaque colour from hue and saturation ranges.
    static Color ColorHSV(float hueMin, float hueMax, float saturationMin, float saturationMax) {
        return ColorHSV(hueMin, hueMax, saturationMin, saturationMax, 0.0f, 1.0f, 1.0f, 1.0f);
    }
    /// Opaque colour from hue, saturation and value ranges.
    static Color ColorHSV(float hueMin, float hueMax, float saturationMin, float saturationMax, float valueMin,
                          float valueMax) {
        return ColorHSV(hueMin, hueMax, saturationMin, saturationMax, valueMin, valueMax, 1.0f, 1.0f);
    }
    /// Colour from hue, saturation, value and alpha ranges.
    static Color ColorHSV(float hueMin, float hueMax, float saturationMin, float saturationMax, float valueMin,
                          float valueMax, float alphaMin, float alphaMax);
};

}  // namespace engine
