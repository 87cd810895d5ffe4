/*
 * Produces repeatable random numbers, points, rotations and colours from four 32-bit words of
 * state. NextUInt is the one step that advances the state, and the other draws are shaped from its
 * output, so changing how many draws a method makes, or their order, changes every later result
 * for a given seed. The static Random functions forward to a single generator, under a mutex held
 * for the whole call.
 */
#include "engine/math/Random.h"

#include <cmath>
#include <mutex>

namespace engine {

void RandomGenerator::InitState(std::int32_t seed) {
    // Each word from the previous one by the Mersenne Twister's seeding multiplier.
    _state.s0 = static_cast<std::uint32_t>(seed);
    // Unsigned arithmetic wraps, and the + 1u keeps the state from being all zero: seed 0 gives s0
    // = 0 but s1 = 1.
    _state.s1 = _state.s0 * 1812433253u + 1u;
    _state.s2 = _state.s1 * 1812433253u + 1u;
    _state.s3 = _state.s2 * 1812433253u + 1u;
}

void RandomGenerator::SetState(RandomState state) {
    // Xorshift never leaves the all-zero state, which would return zeros for ever.
    if (state == RandomState{}) {
        InitState(0);
        return;
    }
    _state = state;
}

std::uint32_t RandomGenerator::NextUInt() {
    std::uint32_t t = _state.s0;
    t ^= t << 11;
    t ^= t >> 8;
    // The words move down one place, oldest first, so s3 must be copied into s2 before it is
    // overwritten.
    _state.s0 = _state.s1;
    _state.s1 = _state.s2;
    _state.s2 = _state.s3;
    _state.s3 = _state.s3 ^ (_state.s3 >> 19) ^ t;
    return _state.s3;
}

float RandomGenerator::Value() {
    // 23 bits over 2^23 - 1 steps reach 1 exactly.
    return static_cast<float>(NextUInt() & 0x7FFFFFu) / 8388607.0f;
}

float RandomGenerator::Range(float min, float max) {
    const float t = Value();
    // (1 - t) min + t max is exact at both ends, so max itself can come out.
    return (1.0f - t) * min + t * max;
}

int RandomGenerator::Range(int min, int max) {
    // Returns without drawing, so an empty range does not advance the sequence.
    if (min == max) return min;
    const std::uint64_t r = NextUInt();
    if (min < max) {
        // The span is taken in 64 bits because max - min can exceed an int. Scaling by span / 2^32
        // keeps the result below span: for 0 to 10, r = 2^31 gives 5 and the largest r gives 9.
        const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
        return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>((r * span) >> 32));
    }
    // Counts down from min, so Range(10, 0) gives 10 to 1 and never 0.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(min) - max);
    return static_cast<int>(static_cast<std::int64_t>(min) - static_cast<std::int64_t>((r * span) >> 32));
}

Vector3 RandomGenerator::OnUnitSphere() {
    // Slices of equal height have equal area on a sphere, so a uniform z with a uniform angle
    // covers it evenly. At z = 0.6 the ring has radius 0.8.
    const float z = Range(-1.0f, 1.0f);
    const float phi = Range(0.0f, 2.0f * Mathf::PI);
    const float r = std::sqrt(Mathf::Max(0.0f, 1.0f - z * z));
    return {r * std::cos(phi), r * std::sin(phi), z};
}

Vector3 RandomGenerator::InsideUnitSphere() {
    const Vector3 dir = OnUnitSphere();
    // The cube root spreads points evenly by volume; cap at 1 against rounding.
    return dir * Mathf::Min(1.0f, std::cbrt(Value()));
}

Vector2 RandomGenerator::InsideUnitCircle() {
    const float phi = Range(0.0f, 2.0f * Mathf::PI);
    // Half the radius encloses a quarter of the area, and the root maps 0.25 to 0.5 to match.
    const float r = Mathf::Min(1.0f, std::sqrt(Value()));
    return {r * std::cos(phi), r * std::sin(phi)};
}

Quaternion RandomGenerator::RotationUniform() {
    // Shoemake's method: uniform over the unit 3-sphere of quaternions.
    const float u1 = Value();
    const float u2 = Range(0.0f, 2.0f * Mathf::PI);
    const float u3 = Range(0.0f, 2.0f * Mathf::PI);
    // a and b share out the unit length, since a * a + b * b = 1; u1 = 0.25 gives about 0.866 and
    // 0.5.
    const float a = std::sqrt(Mathf::Max(0.0f, 1.0f - u1));
    const float b = std::sqrt(u1);
    return Quaternion::Normalize({a * std::sin(u2), a * std::cos(u2), b * std::sin(u3), b * std::cos(u3)});
}

Color RandomGenerator::ColorHSV(float hueMin, float hueMax, float saturationMin, float saturationMax, float valueMin,
                                float valueMax, float alphaMin, float alphaMax) {
    // Separate statements fix the draw order, which function arguments would leave open. Four
    // draws are made even when a range is a single value.
    const float h = Mathf::Lerp(hueMin, hueMax, Value());
    const float s = Mathf::Lerp(saturationMin, saturationMax, Value());
    const float v = Mathf::Lerp(valueMin, valueMax, Value());
    Color c = Color::HSVToRGB(h, s, v, true);
    c.a = Mathf::Lerp(alphaMin, alphaMax, Value());
    return c;
}

namespace {

std::mutex g_mutex;

// Built on first use. Reach it through WithShared, which holds g_mutex.
RandomGenerator& Shared() {
    // Seeded with a fixed value: runs repeat unless the game reseeds from the clock.
    static RandomGenerator generator(0);
    return generator;
}

// The lock lasts until f returns, so draws from other threads cannot mix into one point or colour.
// f must not call Random itself, because std::mutex cannot be locked twice by one thread.
template <typename F>
auto WithShared(F f) {
    std::lock_guard<std::mutex> lock(g_mutex);
    return f(Shared());
}

}  // namespace

void Random::InitState(std::int32_t seed) {
    WithShared([seed](RandomGenerator& g) {
        g.InitState(seed);
        return 0;
    });
}
// Returns a copy; restoring it later also rewinds draws made by other threads in between.
RandomState Random::State() {
    return WithShared([](RandomGenerator& g) { return g.State(); });
}
void Random::SetState(RandomState state) {
    WithShared([state](RandomGenerator& g) {
        g.SetState(state);
        return 0;
    });
}
float Random::Value() {
    return WithShared([](RandomGenerator& g) { return g.Value(); });
}
float Random::Range(float min, float max) {
    return WithShared([=](RandomGenerator& g) { return g.Range(min, max); });
}
int Random::Range(int min, int max) {
    return WithShared([=](RandomGenerator& g) { return g.Range(min, max); });
}
Vector3 Random::InsideUnitSphere() {
    return WithShared([](RandomGenerator& g) { return g.InsideUnitSphere(); });
}
Vector2 Random::InsideUnitCircle() {
    return WithShared([](RandomGenerator& g) { return g.InsideUnitCircle(); });
}
Vector3 Random::OnUnitSphere() {
    return WithShared([](RandomGenerator& g) { return g.OnUnitSphere(); });
}
Quaternion Random::RotationUniform() {
    return WithShared([](RandomGenerator& g) { return g.RotationUniform(); });
}
Color Random::ColorHSV(float hueMin, float hueMax, float saturationMin, float saturationMax, float valueMin,
                       float valueMax, float alphaMin, float alphaMax) {
    return WithShared([=](RandomGenerator& g) {
        return g.ColorHSV(hueMin, hueMax, saturationMin, saturationMax, valueMin, valueMax, alphaMin, alphaMax);
    });
}

}  // namespace engine
