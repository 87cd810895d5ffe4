#pragma once

#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

/// RGBA colour with float channels, nominally in [0, 1] (HDR values may exceed 1).
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    /// Reads (x, y, z, w) as (r, g, b, a).
    constexpr Color(Vector4 v) : r(v.x), g(v.y), b(v.z), a(v.w) {}  // NOLINT: implicit by design
    /// Channels as (x, y, z, w).
    constexpr operator Vector4() const { return {r, g, b, a}; }  // NOLINT: implicit by design

    /// (1, 1, 1, 1).
    static constexpr Color White() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    /// (0, 0, 0, 1).
    static constexpr Color Black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    /// (1, 0, 0, 1).
    static constexpr Color Red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
    /// (0, 1, 0, 1).
    static constexpr Color Green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }
    /// (0, 0, 1, 1).
    static constexpr Color Blue() { return {0.0f, 0.0f, 1.0f, 1.0f}; }
    /// (1, 0.92, 0.016, 1).
    static constexpr Color Yellow() { return {1.0f, 0.92156863f, 0.015686275f, 1.0f}; }
    /// (0, 1, 1, 1).
    static constexpr Color Cyan() { return {0.0f, 1.0f, 1.0f, 1.0f}; }
    /// (1, 0, 1, 1).
    static constexpr Color Magenta() { return {1.0f, 0.0f, 1.0f, 1.0f}; }
    /// (0.5, 0.5, 0.5, 1).
    static constexpr Color Gray() { return {0.5f, 0.5f, 0.5f, 1.0f}; }
    /// Same as Gray().
    static constexpr Color Grey() { return Gray(); }
    /// (0, 0, 0, 0).
    static constexpr Color Clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }

    /// Channel by index 0..3 (unchecked).
    constexpr float& operator[](int i) { return i == 0 ? r : (i == 1 ? g : (i == 2 ? b : a)); }
    /// Channel by index 0..3 (unchecked).
    constexpr float operator[](int i) const { return i == 0 ? r : (i == 1 ? g : (i == 2 ? b : a)); }

    /// This sRGB colour in linear space (alpha unchanged).
    Color Linear() const {
        return {Mathf::GammaToLinearSpace(r), Mathf::GammaToLinearSpace(g), Mathf::GammaToLinearSpace(b), a};
    }
    /// This linear colour in sRGB space (alpha unchanged).
    Color Gamma() const {
        return {Mathf::LinearToGammaSpace(r), Mathf::LinearToGammaSpace(g), Mathf::LinearToGammaSpace(b), a};
    }
    /// Perceived brightness, 0.299 r + 0.587 g + 0.114 b.
    constexpr float Grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
    /// Largest of r, g, b.
    constexpr float MaxColorComponent() const { return Mathf::Max(Mathf::Max(r, g), b); }

    /// Interpolates all channels with t clamped to [0, 1].
    static constexpr Color Lerp(Color x, Color y, float t) { return LerpUnclamped(x, y, Mathf::Clamp01(t)); }
    /// Interpolates all channels, extrapolating outside [0, 1].
    static constexpr Color LerpUnclamped(Color x, Color y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
    /// Hue, saturation and value of an RGB colour, each in [0, 1].
    static void RGBToHSV(Color rgb, float& h, float& s, float& v);
    /// Opaque colour from hue, saturation, value in [0, 1]; without hdr the result is clamped to [0, 1].
    static Color HSVToRGB(float h, float s, float v, bool hdr = true);

    friend constexpr Color operator+(Color x, Color y) { return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a}; }
    friend constexpr Color operator-(Color x, Color y) { return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a}; }
    friend constexpr Color operator*(Color x, Color y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }
    friend constexpr Color operator*(Color x, float d) { return {x.r * d, x.g * d, x.b * d, x.a * d}; }
    friend constexpr Color operator*(float d, Color x) { return {x.r * d, x.g * d, x.b * d, x.a * d}; }
    friend constexpr Color operator/(Color x, float d) { return {x.r / d, x.g / d, x.b / d, x.a / d}; }
    constexpr Color& operator+=(Color o) { return *this = *this + o; }
    constexpr Color& operator-=(Color o) { return *this = *this - o; }
    constexpr Color& operator*=(Color o) { return *this = *this * o; }
    constexpr Color& operator*=(float d) { return *this = *this * d; }
    /// Equal when the channels compare equal as a Vector4 (squared difference below 9.9999994e-11).
    friend constexpr bool operator==(Color x, Color y) { return Vector4(x) == Vector4(y); }
    friend constexpr bool operator!=(Color x, Color y) { return !(x == y); }
};

}  // namespace engine
