/*
 * Adds the blended line shader to the registry when its name is still free, with a CPU fragment
 * function that multiplies material and vertex colour.
 */
#include "engine/render/gl/GlesShaders.h"

#include <string>

#include "engine/render/Material.h"
#include "engine/render/Shader.h"

namespace engine {

void GlesShaders::Register() {
    if (!Shader::Find(kLines)) {
        ShaderProgram lines;
        lines.alphaBlend = true;
        lines.renderQueue = 3000;
        // Alpha multiplies too: 0.5 times 0.5 gives 0.25.
        lines.fragment = [](const FragmentInput& in, const Material& m) {
            const Color t = m.MainColor(), v = in.vertexColor;
            return Color(t.r * v.r, t.g * v.g, t.b * v.b, t.a * v.a);
        };
        Shader::Register(std::string(kLines), lines);
    }
}

}  // namespace engine
