#include "engine/render/gl/GlesShaders.h"

#include <string>

#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

namespace engine {

void GlesShaders::Register() {
    if (!Shader::Find(kHair)) {
        ShaderProgram hair;
        hair.lit = true;
        hair.cullBack = true;
        hair.renderQueue = 2450;  // alpha-tested: after opaque geometry, before blended
        // On the CPU only the root layer shows: the colour wherever any hair is painted.
        hair.fragment = [](const FragmentInput& in, const Material& m) {
            const auto height = m.GetTexture("_HairHeight");
            if (!height || height->Sample(in.uv.x, in.uv.y).r <= 0.004f) return Color(0, 0, 0, 0);
            const auto colour = m.GetTexture("_HairColorTex");
            const Color c = colour ? colour->Sample(in.uv.x, in.uv.y) : Color(1, 1, 1, 1);
            const Color t = m.HasProperty("_Color") ? m.GetColor("_Color") : Color(1, 1, 1, 1);
            return Color(c.r * t.r, c.g * t.g, c.b * t.b, 1.0f);
        };
        hair.alphaBlend = true;  // lets bald texels keep what is under them on the CPU
        Shader::Register(std::string(kHair), hair);
    }
    if (!Shader::Find(kLines)) {
        ShaderProgram lines;
        lines.alphaBlend = true;
        lines.renderQueue = 3000;
        lines.fragment = [](const FragmentInput& in, const Material& m) {
            const Color t = m.MainColor(), v = in.vertexColor;
            return Color(t.r * v.r, t.g * v.g, t.b * v.b, t.a * v.a);
        };
        Shader::Register(std::string(kLines), lines);
    }
}

}  // namespace engine
