#pragma once

#include <vector>

#include "engine/math/Color.h"

namespace engine {

/// A colour (alpha ignored) at a position along a Gradient.
struct GradientColorKey {
    Color color = Color::White();
    float time = 0.0f;  ///< 0..1 along the gradient

    constexpr GradientColorKey() = default;
    constexpr GradientColorKey(Color color_, float time_) : color(color_), time(time_) {}
};

/// An alpha at a position along a Gradient.
struct GradientAlphaKey {
    float alpha = 1.0f;
    float time = 0.0f;  ///< 0..1 along the gradient

    constexpr GradientAlphaKey() = default;
    constexpr GradientAlphaKey(float alpha_, float time_) : alpha(alpha_), time(time_) {}
};

/// How a Gradient fills the space between keys.
enum class GradientMode {
    Blend = 0,  ///< interpolate linearly between neighbouring keys
    Fixed = 1,  ///< take the value of the next key at or after the time (steps)
};

/// Colour ramp over [0, 1] from separate colour and alpha keys.
class Gradient {
public:
    /// White, opaque over the whole range.
    Gradient();
    /// A gradient with the given keys (each list sorted by time here).
    Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys,
             GradientMode mode = GradientMode::Blend);

    /// Colour and alpha at time; the first / last key holds outside the keyed range.
    Color Evaluate(float time) const;

    /// Replaces both key lists (sorted by time here).
    void SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);
    /// Colour keys in time order.
    const std::vector<GradientColorKey>& ColorKeys() const { return _colorKeys; }
    /// Replaces the colour keys (sorted by time here).
    void SetColorKeys(std::vector<GradientColorKey> keys);
    /// Alpha keys in time order.
    const std::vector<GradientAlphaKey>& AlphaKeys() const { return _alphaKeys; }
    /// Replaces the alpha keys (sorted by time here).
    void SetAlphaKeys(std::vector<GradientAlphaKey> keys);
    /// How the space between keys is filled.
    GradientMode Mode() const { return _mode; }
    /// Sets how the space between keys is filled.
    void SetMode(GradientMode mode) { _mode = mode; }

    friend bool operator==(const Gradient& a, const Gradient& b);

private:
    std::vector<GradientColorKey> _colorKeys;
    std::vector<GradientAlphaKey> _alphaKeys;
    GradientMode _mode = GradientMode::Blend;
};

}  // namespace engine
