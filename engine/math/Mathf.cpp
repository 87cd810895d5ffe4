/*
 * Implements the longer scalar helpers: spring damping, power-of-two search, sRGB transfer curves,
 * gradient noise and the frame-time hook. The only shared state is the atomic pointer to the time
 * source, which DefaultDeltaTime reads for the damping overloads that take no time step.
 * Everything else depends on its arguments alone, and SmoothDamp hands its velocity back through a
 * reference that the caller must keep between calls.
 */
#include "engine/math/Mathf.h"

#include <atomic>
#include <cstdint>

namespace engine {

namespace {

// Null until a source is installed, which makes the default time step 0.
std::atomic<float (*)()> g_deltaTimeSource{nullptr};

// Ken Perlin's reference permutation, doubled so corner hashes never wrap.
constexpr std::uint8_t kPermutation[256] = {
        151, 160, 137, 91,  90,  15,  131, 13,  201, 95,  96,  53,  194, 233, 7,   225, 140, 36,  103, 30,  69,  142,
        8,   99,  37,  240, 21,  10,  23,  190, 6,   148, 247, 120, 234, 75,  0,   26,  197, 62,  94,  252, 219, 203,
        117, 35,  11,  32,  57,  177, 33,  88,  237, 149, 56,  87,  174, 20,  125, 136, 171, 168, 68,  175, 74,  165,
        71,  134, 139, 48,  27,  166, 77,  146, 158, 231, 83,  111, 229, 122, 60,  211, 133, 230, 220, 105, 92,  41,
        55,  46,  245, 40,  244, 102, 143, 54,  65,  25,  63,  161, 1,   216, 80,  73,  209, 76,  132, 187, 208, 89,
        18,  169, 200, 196, 135, 130, 116, 188, 159, 86,  164, 100, 109, 198, 173, 186, 3,   64,  52,  217, 226, 250,
        124, 123, 5,   202, 38,  147, 118, 126, 255, 82,  85,  212, 207, 206, 59,  227, 47,  16,  58,  17,  182, 189,
        28,  42,  223, 183, 170, 213, 119, 248, 152, 2,   44,  154, 163, 70,  221, 153, 101, 155, 167, 43,  172, 9,
        129, 22,  39,  253, 19,  98,  108, 110, 79,  113, 224, 232, 178, 185, 112, 104, 218, 246, 97,  228, 251, 34,
        242, 193, 238, 210, 144, 12,  191, 179, 162, 241, 81,  51,  145, 235, 249, 14,  239, 107, 49,  192, 214, 31,
        181, 199, 106, 157, 184, 84,  204, 176, 115, 121, 50,  45,  127, 4,   150, 254, 138, 236, 205, 93,  222, 114,
        67,  29,  24,  72,  243, 141, 128, 195, 78,  66,  215, 61,  156, 180};

// The mask keeps sums as large as 255 + 255 + 1 inside the table and makes cell 256 hash like cell
// 0, so the noise tiles without a seam.
int Perm(int i) { return kPermutation[i & 255]; }

// Quintic ease with zero slope and curvature at 0 and 1, which hides the joins between
// neighbouring cells; 0.5 maps to 0.5.
float Fade(float t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); }

// Dot product of the offset (x, y) with a direction picked by the low three bits of the hash.
float Grad(int hash, float x, float y) {
    // Eight gradient directions: the axes and the diagonals.
    switch (hash & 7) {
        case 0:
            return x + y;
        case 1:
            return -x + y;
        case 2:
            return x - y;
        case 3:
            return -x - y;
        case 4:
            return x;
        case 5:
            return -x;
        case 6:
            return y;
        default:
            return -y;
    }
}

}  // namespace

float Mathf::SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                        float deltaTime) {
    // The floor prevents a division by zero below, and keeps an infinite maxSpeed times smoothTime
    // from becoming NaN.
    smoothTime = Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Rational approximation of e^-x. A zero time step gives exactly 1, so the position and
    // velocity carry over.
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    const float originalTo = target;
    const float maxChange = maxSpeed * smoothTime;
    change = Clamp(change, -maxChange, maxChange);
    // Limits speed by pulling the target closer: with maxSpeed 10 and smoothTime 0.5 the spring
    // sees at most 5 units of distance. originalTo keeps the real goal for the overshoot test.
    target = current - change;
    const float temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    // Never overshoot: landing past the target snaps onto it at rest. The velocity is written as 0
    // rather than (output - target) / deltaTime, which is 0/0 for a zero frame time.
    if ((originalTo - current > 0.0f) == (output > originalTo)) {
        output = originalTo;
        currentVelocity = 0.0f;
    }
    return output;
}

int Mathf::ClosestPowerOfTwo(int value) {
    if (value < 1) return 0;
    // Handled first because NextPowerOfTwo returns 0 above 2^30, the largest power an int holds.
    if (value >= (1 << 30)) return 1 << 30;
    const int next = NextPowerOfTwo(value);
    const int prev = next >> 1;
    // For 5 the distances to 4 and 8 are 1 and 3, giving 4; for 6 both are 2 and the strict
    // comparison picks 8.
    return (value - prev) < (next - value) ? prev : next;
}

int Mathf::NextPowerOfTwo(int value) {
    if (value < 1) return 0;
    if (value > (1 << 30)) return 0;  // 2^31 does not fit in an int
    // Subtracting 1 lets exact powers map to themselves. The shifts then fill every bit below the
    // highest: 5 becomes 4, then 7, and the final increment gives 8.
    unsigned v = static_cast<unsigned>(value) - 1u;
    v |= v >> 1;
    v |= v >> 2;
    v |= v >> 4;
    v |= v >> 8;
    v |= v >> 16;
    return static_cast<int>(v + 1u);
}

// A straight segment near black joins a power curve; negatives become 0, but values above 1 are
// not capped.
float Mathf::LinearToGammaSpace(float value) {
    if (value <= 0.0f) return 0.0f;
    if (value <= 0.0031308f) return value * 12.92f;
    return 1.055f * std::pow(value, 1.0f / 2.4f) - 0.055f;
}

float Mathf::GammaToLinearSpace(float value) {
    if (value <= 0.0f) return 0.0f;
    if (value <= 0.04045f) return value / 12.92f;
    return std::pow((value + 0.055f) / 1.055f, 2.4f);
}

float Mathf::PerlinNoise(float x, float y) {
    // Infinity or NaN would reach the integer casts below as NaN, which is undefined behaviour.
    if (!std::isfinite(x) || !std::isfinite(y)) return 0.5f;
    const float fx = std::floor(x);
    const float fy = std::floor(y);
    // The lattice repeats every 256 cells, so only the cell index modulo 256 matters.
    const int xi = static_cast<int>(fx - 256.0f * std::floor(fx / 256.0f)) & 255;
    // Reducing in float first keeps huge coordinates within int range and wraps negatives: y =
    // -1.5 lies in cell -2, which becomes 254.
    const int yi = static_cast<int>(fy - 256.0f * std::floor(fy / 256.0f)) & 255;
    x -= fx;
    y -= fy;
    const float u = Fade(x);
    const float v = Fade(y);
    // Hashes the four cell corners; the first letter is the x side and the second the y side, with
    // b one cell further on.
    const int aa = Perm(Perm(xi) + yi);
    const int ab = Perm(Perm(xi) + yi + 1);
    const int ba = Perm(Perm(xi + 1) + yi);
    const int bb = Perm(Perm(xi + 1) + yi + 1);
    // Each corner's gradient is applied to the offset from that corner. At whole-number
    // coordinates the offset and both weights are 0, so the result is 0.5.
    const float n0 = LerpUnclamped(Grad(aa, x, y), Grad(ba, x - 1.0f, y), u);
    const float n1 = LerpUnclamped(Grad(ab, x, y - 1.0f), Grad(bb, x - 1.0f, y - 1.0f), u);
    const float n = LerpUnclamped(n0, n1, v);
    // With these gradients n stays within [-1, 1].
    return Clamp01((n + 1.0f) * 0.5f);
}

float Mathf::DefaultDeltaTime() {
    // Loaded once so the null test and the call use the same pointer even if another thread
    // replaces it.
    float (*source)() = g_deltaTimeSource.load(std::memory_order_acquire);
    return source ? source() : 0.0f;
}

// The release store pairs with the acquire load, so data prepared before installation is visible
// to a thread that reads the new pointer.
void Mathf::SetDefaultDeltaTimeSource(float (*source)()) { g_deltaTimeSource.store(source, std::memory_order_release); }

}  // namespace engine
