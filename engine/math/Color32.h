#pragma once

#include <cstdint>

#include "engine/math/Color.h"
#include "engine/math/Mathf.h"

namespace engine {

/// RGBA colour with 8-bit channels, as stored in textures and vertex colours.
struct Color32 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;

    constexpr Color32() = default;
    constexpr Color32(std::uint8_t r_, std::uint8_t g_, std::uint8_t b_, std::uint8_t a_)
        : r(r_), g(g_), b(b_), a(a_) {}
    /// Clamps each channel to [0, 1] and rounds to the nearest of 256 steps (halves to even).
    Color32(Color c) : r(ToByte(c.r)), g(ToByte(c.g)), b(ToByte(c.b)), a(ToByte(c.a)) {}  // NOLINT: implicit
    /// Each channel divided by 255.
    constexpr operator Color() const {  // NOLINT: implicit by design
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }

    /// Channel by index 0..3 (unchecked).
    constexpr std::uint8_t& operator[](int i) { return i == 0 ? r : (i == 1 ? g : (i == 2 ? b : a)); }
    /// Channel by index 0..3 (unchecked).
    constexpr std::uint8_t operator[](int i) const { return i == 0 ? r : (i == 1 ? g : (i == 2 ? b : a)); }

    /// Interpolates all channels with t clamped to [0, 1], truncating towards zero.
    static Color32 Lerp(Color32 x, Color32 y, float t) { return LerpUnclamped(x, y, Mathf::Clamp01(t)); }
    /// Interpolates all channels, truncating towards zero; extrapolation wraps like a byte cast.
    static Color32 LerpUnclamped(Color32 x, Color32 y, float t) {
        return {Step(x.r, y.r, t), Step(x.g, y.g, t), Step(x.b, y.b, t), Step(x.a, y.a, t)};
    }

    friend constexpr bool operator==(Color32 x, Color32 y) {
        return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
    }
    friend constexpr bool operator!=(Color32 x, Color32 y) { return !(x == y); }

private:
    static std::uint8_t ToByte(float channel) {
        return static_cast<std::uint8_t>(Mathf::RoundToInt(Mathf::Clamp01(channel) * 255.0f));
    }
    static std::uint8_t Step(std::uint8_t from, std::uint8_t to, float t) {
        // Through a saturated int so out-of-range extrapolation wraps like a byte cast instead of being undefined.
        return static_cast<std::uint8_t>(Mathf::SaturatingInt(from + (to - from) * t) & 0xFF);
    }
};

}  // namespace engine
