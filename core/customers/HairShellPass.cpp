#include "core/customers/HairShellPass.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/math/Mathf.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "engine/render/gl/GlesRenderBackend.h"

namespace Game {

namespace {

// Each shell pushes the surface out along the normal by its share of the painted length.
constexpr const char* kVertexMain = R"(
uniform sampler2D u_heightTex;
uniform float u_shell;
uniform float u_hairLength;
void main() {
    v_rawUv = a_uv;
    v_uv = a_uv * u_mainTexST.xy + u_mainTexST.zw;
    v_color = a_color;
    v_normal = u_worldNormal * a_normal;
    float height = textureLod(u_heightTex, a_uv, 0.0).r;
    vec3 position = a_position + normalize(a_normal + vec3(1e-6)) * (u_shell * u_hairLength * height);
    gl_Position = u_clipFromObject * vec4(position, 1.0);
}
)";

// A strand grows in every cell of a grid over the texture; its length varies a little from cell to cell so the
// outer shells thin out like real hair. Shell 0 is the root layer, covering wherever any hair is painted.
constexpr const char* kFragmentMain = R"(
uniform sampler2D u_heightTex;
uniform sampler2D u_colorTex;
uniform float u_shell;
uniform float u_strandDensity;
float Hash(vec2 cell) { return fract(sin(dot(cell, vec2(127.1, 311.7))) * 43758.5453); }
void main() {
    float height = texture(u_heightTex, v_rawUv).r;
    if (height <= 0.004) discard;
    float strand = height * mix(0.6, 1.0, Hash(floor(v_rawUv * u_strandDensity)));
    if (u_shell > 0.0 && u_shell > strand) discard;
    vec4 albedo = texture(u_colorTex, v_rawUv) * u_color;
    float occlusion = mix(0.55, 1.0, u_shell);
    o_color = vec4(albedo.rgb * occlusion * Lighting(v_normal), 1.0);
}
)";

// Where the CPU program keeps the material's values for a draw.
constexpr int kHeightSlot = 0, kColourSlot = 1;
constexpr int kLengthSlot = 0, kDensitySlot = 1;
constexpr int kTintSlot = 0;

// The CPU program reads the material's values once per draw: its functions run for every vertex of every shell and
// every covered pixel.
void BindHair(const engine::Material& m, engine::DrawUniforms& u) {
    u.textures[kHeightSlot] = m.GetTexture("_HairHeight").get();
    u.textures[kColourSlot] = m.GetTexture("_HairColorTex").get();
    u.floats[kLengthSlot] =
            m.HasProperty("_HairLength") ? m.GetFloat("_HairLength") : HairShellPass::kDefaultHairLength;
    u.floats[kDensitySlot] =
            m.HasProperty("_StrandDensity") ? m.GetFloat("_StrandDensity") : HairShellPass::kDefaultDensity;
    u.colors[kTintSlot] = m.HasProperty("_Color") ? m.GetColor("_Color") : engine::Color(1, 1, 1, 1);
}

void DrawShells(engine::GlesPassContext& context) {
    const engine::Material& material = context.GetMaterial();
    engine::DrawUniforms u;
    BindHair(material, u);
    if (!u.textures[kHeightSlot]) return;  // no painted length: no hair at all
    context.SetTexture("u_heightTex", u.textures[kHeightSlot]);
    context.SetTexture("u_colorTex", u.textures[kColourSlot]);
    context.SetFloat("u_hairLength", u.floats[kLengthSlot]);
    context.SetFloat("u_strandDensity", u.floats[kDensitySlot]);
    const int shells = HairShellPass::ShellCount(material);
    for (int s = 0; s < shells; ++s) {
        context.SetFloat("u_shell", shells > 1 ? static_cast<float>(s) / static_cast<float>(shells - 1) : 0.0f);
        context.Draw();
    }
}

}  // namespace

int HairShellPass::ShellCount(const engine::Material& material) {
    return std::clamp(material.HasProperty("_ShellCount") ? material.GetInt("_ShellCount") : kDefaultShellCount, 1, 64);
}

float HairShellPass::StrandLength(engine::Vector2 uv, float height, float strandDensity) {
    // The same hash as the GL ES pass: one strand per cell of a grid over the texture.
    const float cx = std::floor(uv.x * strandDensity), cy = std::floor(uv.y * strandDensity);
    const float hash = engine::Mathf::Repeat(std::sin(cx * 127.1f + cy * 311.7f) * 43758.5453f, 1.0f);
    return height * (0.6f + 0.4f * hash);
}

void HairShellPass::Register() {
    if (!engine::Shader::Find(kShaderName)) {
        engine::ShaderProgram hair;
        hair.lit = true;
        hair.cullBack = true;
        hair.renderQueue = 2450;  // alpha-tested: after opaque geometry, before blended
        hair.layers = [](const engine::Material& m) {
            return m.GetTexture("_HairHeight") ? ShellCount(m) : 1;
        };
        hair.bind = BindHair;
        hair.vertex = [](const engine::VertexInput& v, const engine::Material&, float shell) {
            const engine::Texture* height = v.uniforms ? v.uniforms->textures[kHeightSlot] : nullptr;
            if (!height || shell <= 0.0f) return v.position;
            return v.position +
                   v.normal.Normalized() * (shell * v.uniforms->floats[kLengthSlot] * height->Sample(v.uv.x, v.uv.y).r);
        };
        hair.fragment = [](const engine::FragmentInput& in, const engine::Material& m) {
            engine::DrawUniforms own;
            const engine::DrawUniforms* u = in.uniforms;
            if (!u) {  // a caller that does not bind (a blit through this shader)
                BindHair(m, own);
                u = &own;
            }
            const engine::Texture* height = u->textures[kHeightSlot];
            const float h = height ? height->Sample(in.uv.x, in.uv.y).r : 0.0f;
            if (h <= kBaldHeight) return engine::Color(0, 0, 0, 0);
            if (in.layer > 0.0f && in.layer > StrandLength(in.uv, h, u->floats[kDensitySlot]))
                return engine::Color(0, 0, 0, 0);
            const engine::Texture* colour = u->textures[kColourSlot];
            const engine::Color c = colour ? colour->Sample(in.uv.x, in.uv.y) : engine::Color(1, 1, 1, 1);
            const engine::Color& t = u->colors[kTintSlot];
            const float occlusion = 0.55f + 0.45f * in.layer;
            return engine::Color(c.r * t.r * occlusion, c.g * t.g * occlusion, c.b * t.b * occlusion, 1.0f);
        };
        hair.alphaBlend = true;  // lets bald texels and the gaps between strands keep what is under them
        hair.layersCover = true;  // alpha-tested: a strand's outer shell hides the inner ones
        engine::Shader::Register(std::string(kShaderName), hair);
    }
    if (!engine::GlesRenderBackend::FindShaderPass(kShaderName)) {
        engine::GlesShaderPass pass;
        pass.vertexMain = kVertexMain;
        pass.fragmentMain = kFragmentMain;
        pass.blend = false;  // alpha-tested shells
        pass.draw = DrawShells;
        engine::GlesRenderBackend::RegisterShaderPass(std::string(kShaderName), std::move(pass));
    }
}

}  // namespace Game
