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

void DrawShells(engine::GlesPassContext& context) {
    const engine::Material& material = context.GetMaterial();
    const auto height = material.GetTexture("_HairHeight");
    if (!height) return;  // no painted length: no hair at all
    context.SetTexture("u_heightTex", height.get());
    context.SetTexture("u_colorTex", material.GetTexture("_HairColorTex").get());
    context.SetFloat("u_hairLength", material.HasProperty("_HairLength") ? material.GetFloat("_HairLength")
                                                                         : HairShellPass::kDefaultHairLength);
    context.SetFloat("u_strandDensity", material.HasProperty("_StrandDensity") ? material.GetFloat("_StrandDensity")
                                                                               : HairShellPass::kDefaultDensity);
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
        hair.vertex = [](const engine::VertexInput& v, const engine::Material& m, float shell) {
            const auto height = m.GetTexture("_HairHeight");
            if (!height || shell <= 0.0f) return v.position;
            const float length = m.HasProperty("_HairLength") ? m.GetFloat("_HairLength") : kDefaultHairLength;
            return v.position + v.normal.Normalized() * (shell * length * height->Sample(v.uv.x, v.uv.y).r);
        };
        hair.fragment = [](const engine::FragmentInput& in, const engine::Material& m) {
            const auto height = m.GetTexture("_HairHeight");
            const float h = height ? height->Sample(in.uv.x, in.uv.y).r : 0.0f;
            if (h <= kBaldHeight) return engine::Color(0, 0, 0, 0);
            const float density = m.HasProperty("_StrandDensity") ? m.GetFloat("_StrandDensity") : kDefaultDensity;
            if (in.layer > 0.0f && in.layer > StrandLength(in.uv, h, density)) return engine::Color(0, 0, 0, 0);
            const auto colour = m.GetTexture("_HairColorTex");
            const engine::Color c = colour ? colour->Sample(in.uv.x, in.uv.y) : engine::Color(1, 1, 1, 1);
            const engine::Color t = m.HasProperty("_Color") ? m.GetColor("_Color") : engine::Color(1, 1, 1, 1);
            const float occlusion = 0.55f + 0.45f * in.layer;
            return engine::Color(c.r * t.r * occlusion, c.g * t.g * occlusion, c.b * t.b * occlusion, 1.0f);
        };
        hair.alphaBlend = true;  // lets bald texels and the gaps between strands keep what is under them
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
