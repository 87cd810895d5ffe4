#pragma once

#include <string_view>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {
class Material;
class Texture;
struct ShaderProgram;
}  // namespace engine

namespace engine::detail {

/// A sky of three colours: the sky colour overhead fading into the horizon colour, and the ground colour below.
/// Properties: "_SkyColor", "_HorizonColor", "_GroundColor", "_Exponent" (how fast the colours leave the
/// horizon, 1: linearly in the sine of the elevation), "_Exposure" (a scale on the result).
inline constexpr std::string_view kGradientSky = "Skybox/Gradient";
/// A sky from a panorama (latitude-longitude) texture "_MainTex": u goes once round the horizon with its middle
/// (0.5) along +z and 0.75 along +x, v from straight down (0) to straight up (1). Properties: "_Tint", "_Exposure", "_Rotation"
/// (degrees the panorama turns about the vertical).
inline constexpr std::string_view kPanoramicSky = "Skybox/Panoramic";

/// A gradient sky's values read once from its material (unset properties take their defaults).
struct GradientSky {
    Color sky{0.36f, 0.56f, 0.85f, 1}, horizon{0.85f, 0.88f, 0.92f, 1}, ground{0.35f, 0.33f, 0.3f, 1};
    float exponent = 1.0f;  ///< at least 0.01
    float exposure = 1.0f;

    static GradientSky Of(const Material& material);
    /// The colour along a normalised direction.
    Color Evaluate(const Vector3& direction) const;
};

/// A panoramic sky's values read once from its material; the texture stays owned by the material.
struct PanoramicSky {
    const Texture* texture = nullptr;  ///< null: white
    Color tint{1, 1, 1, 1};
    float exposure = 1.0f;
    float rotationTurns = 0.0f;  ///< "_Rotation" / 360

    static PanoramicSky Of(const Material& material);
    /// The colour along a normalised direction.
    Color Evaluate(const Vector3& direction) const;
};

/// The CPU programs of the built-in sky shaders, for the shader registry.
ShaderProgram GradientSkyProgram();
ShaderProgram PanoramicSkyProgram();

}  // namespace engine::detail
