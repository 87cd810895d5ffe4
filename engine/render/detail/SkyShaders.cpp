/*
 * Computes sky colours on the CPU for two built-in skies, one blended from three colours and one
 * looked up in a panorama texture. The settings are first copied out of the material, with
 * defaults for unset properties, and then evaluated for a normalised direction, so a caller that
 * fills many pixels reads the material once. The shader programs wrap the same two steps in
 * callbacks that read the material on every call, and add a fragment function for use on a mesh.
 */
#include "engine/render/detail/SkyShaders.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

namespace engine::detail {

namespace {

// The fallback applies only when the property is absent; a colour explicitly set to black is kept.
Color ColorOr(const Material& m, std::string_view name, Color fallback) {
    return m.HasProperty(name) ? m.GetColor(name) : fallback;
}
float FloatOr(const Material& m, std::string_view name, float fallback) {
    return m.HasProperty(name) ? m.GetFloat(name) : fallback;
}

ShaderProgram SkyProgram() {
    ShaderProgram p;
    p.renderQueue = 1000;
    return p;
}

}  // namespace

GradientSky GradientSky::Of(const Material& material) {
    GradientSky s;
    s.sky = ColorOr(material, "_SkyColor", s.sky);
    s.horizon = ColorOr(material, "_HorizonColor", s.horizon);
    s.ground = ColorOr(material, "_GroundColor", s.ground);
    // The lower bound keeps the power in Evaluate well behaved at the horizon: with an exponent of
    // 0, pow(0, 0) is 1 and the horizon would take the full sky colour, and a negative exponent
    // would give infinity there.
    s.exponent = std::max(0.01f, FloatOr(material, "_Exponent", s.exponent));
    s.exposure = FloatOr(material, "_Exposure", s.exposure);
    return s;
}

Color GradientSky::Evaluate(const Vector3& direction) const {
    const float y = std::clamp(direction.y, -1.0f, 1.0f);
    // At y = 0 the choice does not matter, since t is 0 and only the horizon colour remains. With
    // y = 0.25 and an exponent of 0.5, t is 0.5, halfway from horizon to sky.
    const Color& far = y >= 0.0f ? sky : ground;
    const float t = std::pow(std::fabs(y), exponent);
    return Color((horizon.r + (far.r - horizon.r) * t) * exposure, (horizon.g + (far.g - horizon.g) * t) * exposure,
                 (horizon.b + (far.b - horizon.b) * t) * exposure, 1.0f);
}

PanoramicSky PanoramicSky::Of(const Material& material) {
    PanoramicSky s;
    // Only a raw pointer is kept, so the material's texture must stay alive for as long as this
    // value is evaluated.
    s.texture = material.MainTexture().get();
    s.tint = ColorOr(material, "_Tint", s.tint);
    s.exposure = FloatOr(material, "_Exposure", s.exposure);
    s.rotationTurns = FloatOr(material, "_Rotation", 0.0f) / 360.0f;
    return s;
}

Color PanoramicSky::Evaluate(const Vector3& direction) const {
    constexpr float kInvTwoPi = 0.5f / std::numbers::pi_v<float>, kInvPi = 1.0f / std::numbers::pi_v<float>;
    // Along +x, atan2(1, 0) is a quarter turn, giving 0.25 + 0.5 = 0.75; a rotation of 90 degrees
    // subtracts 0.25 and moves that direction to the middle of the panorama.
    const float turn = std::atan2(direction.x, direction.z) * kInvTwoPi + 0.5f - rotationTurns;
    // Subtracting the floor wraps turns below 0 or above 1 back into one round, so any rotation
    // angle works.
    const float u = turn - std::floor(turn);
    // Rounding can push a normalised y slightly past 1, where asin returns NaN; the clamp prevents
    // that. Straight up gives 0.5 + 0.5 = 1.
    const float v = std::asin(std::clamp(direction.y, -1.0f, 1.0f)) * kInvPi + 0.5f;
    const Color c = texture ? texture->Sample(u, v) : Color(1, 1, 1, 1);
    const float k = exposure;
    return Color(c.r * tint.r * k, c.g * tint.g * k, c.b * tint.b * k, 1.0f);
}

ShaderProgram GradientSkyProgram() {
    ShaderProgram p = SkyProgram();
    // Drawn on a mesh rather than as the sky, it shows its horizon colour.
    p.fragment = [](const FragmentInput&, const Material& m) { return GradientSky::Of(m).horizon; };
    p.sky = [](const Vector3& d, const Material& m) { return GradientSky::Of(m).Evaluate(d); };
    return p;
}

ShaderProgram PanoramicSkyProgram() {
    ShaderProgram p = SkyProgram();
    // Drawn on a mesh rather than as the sky, it shows the panorama by the mesh's texture coordinates.
    p.fragment = [](const FragmentInput& in, const Material& m) {
        const PanoramicSky s = PanoramicSky::Of(m);
        return s.texture ? s.texture->Sample(in.uv.x, in.uv.y) * s.tint : s.tint;
    };
    p.sky = [](const Vector3& d, const Material& m) { return PanoramicSky::Of(m).Evaluate(d); };
    return p;
}

}  // namespace engine::detail
