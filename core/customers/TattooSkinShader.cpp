/*
 * Defines the tattooed skin surface twice, as a C++ function for the CPU rasteriser and as GLSL
 * for the GL ES back end, and registers both under one name. Each version starts from the tinted
 * skin and lays stencil, ink and dirt over it in that order, weighted by the channels of the work
 * texture. DrawSkin binds the material's textures for the GLSL version before each draw. The two
 * must be changed together or the back ends will disagree.
 */
#include "core/customers/TattooSkinShader.h"

#include <string>

#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "engine/render/gl/GlesRenderBackend.h"

namespace Game {

namespace {

// How strongly a printed stencil and full dirt cover the skin under them.
constexpr float kStencilStrength = 0.7f;
// The GLSL text repeats 0.7, 0.6 and both layer colours as literals; a change to these constants
// has to be made there as well.
constexpr float kDirtStrength = 0.6f;

// The same layering and colours as Albedo(): skin, then the stencil's print, then ink, then dirt.
constexpr const char* kFragmentMain = R"(
uniform sampler2D u_tattooTex;
uniform sampler2D u_paintTex;
uniform float u_inked;
const vec3 kStencil = vec3(0.28, 0.16, 0.45);
const vec3 kDirt = vec3(0.35, 0.08, 0.08);
void main() {
    vec4 albedo = texture(u_mainTex, v_uv) * u_color;
    vec4 tattoo = texture(u_tattooTex, v_rawUv) * u_inked;
    vec3 ink = texture(u_paintTex, v_rawUv).rgb;
    vec3 skin = mix(albedo.rgb, kStencil, tattoo.a * 0.7);
    skin = mix(skin, ink, tattoo.r);
    skin = mix(skin, kDirt, tattoo.g * 0.6);
    o_color = vec4(skin * Lighting(v_normal), albedo.a);
}
)";

// Runs from a at t = 0 to b at t = 1 but keeps a's alpha, so no layer changes how opaque the skin
// is.
engine::Color Mix(const engine::Color& a, const engine::Color& b, float t) {
    return engine::Color(a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a);
}

void DrawSkin(engine::GlesPassContext& context) {
    const engine::Material& material = context.GetMaterial();
    const auto tattoo = material.GetTexture("_TattooTex");
    context.SetTexture("u_tattooTex", tattoo.get());
    context.SetTexture("u_paintTex", material.GetTexture("_PaintTex").get());
    // Zero cancels the whole work sample in the shader, so every layer gets weight 0 and plain
    // skin remains, matching the early return in Albedo.
    context.SetFloat("u_inked", tattoo ? 1.0f : 0.0f);
    context.Draw();
}

}  // namespace

engine::Color TattooSkinShader::Albedo(const engine::Material& material, float u, float v) {
    engine::Color skin = material.HasProperty("_Color") ? material.GetColor("_Color") : engine::Color(1, 1, 1, 1);
    if (const auto main = material.GetTexture("_MainTex")) {
        const engine::Color t = main->Sample(u, v);
        skin = engine::Color(skin.r * t.r, skin.g * t.g, skin.b * t.b, skin.a * t.a);
    }
    const auto tattoo = material.GetTexture("_TattooTex");
    if (!tattoo) return skin;
    const engine::Color work = tattoo->Sample(u, v);
    const auto paint = material.GetTexture("_PaintTex");
    const engine::Color ink = paint ? paint->Sample(u, v) : engine::Color(1, 1, 1, 1);
    // Order matters: full ink hides the stencil, and dirt lies over both. Skin red 1 under a full
    // stencil becomes 1 - 0.72 * 0.7 = 0.496, half-opaque black ink makes it 0.248, and full dirt
    // brings it to about 0.309.
    skin = Mix(skin, kStencilColor, work.a * kStencilStrength);
    skin = Mix(skin, ink, work.r);
    return Mix(skin, kDirtColor, work.g * kDirtStrength);
}

void TattooSkinShader::Register() {
    if (!engine::Shader::Find(kShaderName)) {
        engine::ShaderProgram skin;
        skin.lit = true;
        skin.cullBack = true;
        skin.fragment = [](const engine::FragmentInput& in, const engine::Material& m) {
            return Albedo(m, in.uv.x, in.uv.y);
        };
        engine::Shader::Register(std::string(kShaderName), skin);
    }
    // Checked apart from the shader above, so either registration can be present without blocking
    // the other.
    if (!engine::GlesRenderBackend::FindShaderPass(kShaderName)) {
        engine::GlesShaderPass pass;
        pass.fragmentMain = kFragmentMain;
        pass.draw = DrawSkin;
        engine::GlesRenderBackend::RegisterShaderPass(std::string(kShaderName), std::move(pass));
    }
}

}  // namespace Game
