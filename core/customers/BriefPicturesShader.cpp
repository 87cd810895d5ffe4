/*
 * Draws up to four pictures on a sheet of paper, once as a CPU function and once as a GL ES
 * fragment shader. On the CPU, Sample asks Locate which picture lies under a point and reads its
 * colour; on the GPU, DrawPictures passes the textures, count and margin to the GLSL code, which
 * repeats Locate's arithmetic. A change to the layout must be made in both places. Register has to
 * run before a material can find the shader by name.
 */
#include "core/customers/BriefPicturesShader.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/customers/PictureFrames.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "engine/render/gl/GlesRenderBackend.h"

namespace Game {

namespace {

constexpr std::string_view kCountProperty = MultipleImagesPictureFrame::PictureCountProperty;

// The same layout as BriefPicturesShader::Locate.
constexpr const char* kFragmentMain = R"(
uniform sampler2D u_picture0;
uniform sampler2D u_picture1;
uniform sampler2D u_picture2;
uniform sampler2D u_picture3;
uniform int u_count;
uniform float u_margin;
void main() {
    o_color = u_color;
    if (u_count <= 0) return;
    vec2 grid = vec2(u_count >= 3 ? 2.0 : 1.0, u_count >= 2 ? 2.0 : 1.0);
    vec2 scaled = clamp(v_rawUv, 0.0, 1.0) * grid;
    vec2 cell = min(floor(scaled), grid - 1.0);
    int slot = int(cell.y * grid.x + cell.x);
    vec2 local = (scaled - cell - u_margin) / (1.0 - 2.0 * u_margin);
    if (slot >= u_count || any(lessThan(local, vec2(0.0))) || any(greaterThan(local, vec2(1.0)))) return;
    if (slot == 0) o_color = texture(u_picture0, local);
    else if (slot == 1) o_color = texture(u_picture1, local);
    else if (slot == 2) o_color = texture(u_picture2, local);
    else o_color = texture(u_picture3, local);
    o_color.a = 1.0;
}
)";

// A material without the count property shows one picture; other values are held to 0 to 4, so 7
// counts as 4.
int PictureCount(const engine::Material& m) {
    return std::clamp(m.HasProperty(kCountProperty) ? m.GetInt(kCountProperty) : 1, 0,
                      MultipleImagesPictureFrame::MaxPictures);
}

void DrawPictures(engine::GlesPassContext& context) {
    const engine::Material& m = context.GetMaterial();
    // Sets all four samplers whatever the count; the names must match the uniforms in the fragment
    // text.
    for (int i = 0; i < MultipleImagesPictureFrame::MaxPictures; ++i)
        context.SetTexture("u_picture" + std::to_string(i),
                           m.GetTexture(MultipleImagesPictureFrame::GetMainTexProperty(i)).get());
    context.SetInt("u_count", PictureCount(m));
    context.SetFloat("u_margin", BriefPicturesShader::kMargin);
    context.Draw();
}

}  // namespace

int BriefPicturesShader::Locate(engine::Vector2 uv, int pictureCount, engine::Vector2& pictureUv) {
    // Leaves pictureUv untouched. Past this point it is written even when the answer is -1.
    if (pictureCount <= 0) return -1;
    const float cols = pictureCount >= 3 ? 2.0f : 1.0f, rows = pictureCount >= 2 ? 2.0f : 1.0f;
    const float sx = std::clamp(uv.x, 0.0f, 1.0f) * cols, sy = std::clamp(uv.y, 0.0f, 1.0f) * rows;
    // A coordinate of exactly 1 would floor to a cell beyond the grid; the minimum keeps it in the
    // last one.
    const float cx = std::min(std::floor(sx), cols - 1.0f), cy = std::min(std::floor(sy), rows - 1.0f);
    const int slot = static_cast<int>(cy * cols + cx);
    // Stretches the middle 0.92 of the cell to 0..1. With three pictures, uv (0.25, 0.75) scales
    // to (0.5, 1.5), giving slot 2 and (0.5 - 0.04) / 0.92 = 0.5 on both axes.
    pictureUv = engine::Vector2((sx - cx - kMargin) / (1.0f - 2.0f * kMargin),
                                (sy - cy - kMargin) / (1.0f - 2.0f * kMargin));
    const bool inside = pictureUv.x >= 0.0f && pictureUv.x <= 1.0f && pictureUv.y >= 0.0f && pictureUv.y <= 1.0f;
    // Three pictures still use four cells, so the last cell yields slot 3 and counts as paper.
    return slot < pictureCount && inside ? slot : -1;
}

engine::Color BriefPicturesShader::Sample(const engine::Material& material, engine::Vector2 uv) {
    const engine::Color paper = material.MainColor();
    engine::Vector2 local;
    const int slot = Locate(uv, PictureCount(material), local);
    if (slot < 0) return paper;
    const auto picture = material.GetTexture(MultipleImagesPictureFrame::GetMainTexProperty(slot));
    if (!picture) return paper;
    engine::Color c = picture->Sample(local.x, local.y);
    // The picture's own alpha is dropped, so paper never shows through it.
    c.a = 1.0f;
    return c;
}

void BriefPicturesShader::Register() {
    // The two registries are checked separately, so a repeated call adds only what is absent.
    if (!engine::Shader::Find(kShaderName)) {
        engine::ShaderProgram program;
        program.fragment = [](const engine::FragmentInput& in, const engine::Material& m) { return Sample(m, in.uv); };
        engine::Shader::Register(std::string(kShaderName), program);
    }
    if (!engine::GlesRenderBackend::FindShaderPass(kShaderName)) {
        engine::GlesShaderPass pass;
        pass.fragmentMain = kFragmentMain;
        pass.draw = DrawPictures;
        engine::GlesRenderBackend::RegisterShaderPass(std::string(kShaderName), std::move(pass));
    }
}

}  // namespace Game
