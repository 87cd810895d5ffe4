// The "CaptureCompState" kernel: one thread per grid cell. Each stem's quadratic Bezier is sampled at fixed
// steps; a cell's presence field of the stem's kind counts the samples that fall inside it (at most 15), its
// colour fields hold the mean colour of those samples and its hue field that colour's hue, all on 0..15.
#include <algorithm>
#include <cmath>

#include "dreads/evaluation/DreadCompStateRecorder.h"
#include "engine/math/Color.h"
#include "engine/render/ComputeBuffer.h"
#include "engine/render/ComputeShader.h"
#include "engine/render/PixelBuffer.h"

namespace Game {

namespace {
constexpr int kSamplesPerStem = 32;

// The grid cell of one coordinate, limited to -1..side so the conversion to int is defined for any finite value
// (-1 and side lie outside the grid and match no cell).
int CellOf(float p, int side) {
    const float cell = std::floor(p * static_cast<float>(side));
    return static_cast<int>(std::clamp(cell, -1.0f, static_cast<float>(side)));
}

bool IsFinite(const engine::Vector3& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

std::uint32_t Quantise(float v) {
    v = v >= 0.0f ? (v > 1.0f ? 1.0f : v) : 0.0f;  // NaN counts as 0
    return static_cast<std::uint32_t>(std::lround(v * 15.0f));
}

void CaptureCompState(const engine::ComputeContext& c, engine::Vector3Int id) {
    const int side = c.Int("_TextureSize");
    if (side <= 0) return;
    if (id.x >= side || id.y >= side || id.z >= side) return;
    auto dreads = c.Buffer("_DreadBuffer")->As<DreadCompStateRecorder::DreadData>();
    auto state = c.Buffer("_StateDataBuffer")->As<std::uint32_t>();
    const engine::Matrix4x4 m = c.Matrix("_TransformMatrix");
    const int count = std::min(c.Int("_DreadCount"), static_cast<int>(dreads.size()));

    std::uint32_t presence[3] = {0, 0, 0};
    float r = 0, g = 0, b = 0;
    std::uint32_t samples = 0;
    for (int i = 0; i < count; ++i) {
        const auto& d = dreads[i];
        const int type = d.dreadType;
        if (type < 0 || type > 2) continue;
        const engine::Vector3 p0 = m.MultiplyPoint3x4(d.bp0), p1 = m.MultiplyPoint3x4(d.bp1),
                              p2 = m.MultiplyPoint3x4(d.bp2);
        std::uint32_t inCell = 0;
        for (int k = 0; k < kSamplesPerStem; ++k) {
            const float t = (static_cast<float>(k) + 0.5f) / kSamplesPerStem, u = 1.0f - t;
            const engine::Vector3 p = p0 * (u * u) + p1 * (2.0f * u * t) + p2 * (t * t);
            // A stored set can carry any number; a sample that is not finite lies in no cell.
            if (!IsFinite(p)) continue;
            if (CellOf(p.x, side) == id.x && CellOf(p.y, side) == id.y && CellOf(p.z, side) == id.z) ++inCell;
        }
        if (inCell == 0) continue;
        presence[type] += inCell;
        r += d.color[0] * inCell;
        g += d.color[1] * inCell;
        b += d.color[2] * inCell;
        samples += inCell;
    }

    std::uint32_t cell = 0;
    engine::Color mean(0, 0, 0, 1);
    if (samples > 0) mean = engine::Color(r / samples, g / samples, b / samples, 1);
    float h = 0, s = 0, v = 0;
    engine::Color::RGBToHSV(mean, h, s, v);
    cell = DreadStateGrid::WritePackedValue(cell, DreadStateGrid::BIT_COLOR_R, Quantise(mean.r));
    cell = DreadStateGrid::WritePackedValue(cell, DreadStateGrid::BIT_COLOR_G, Quantise(mean.g));
    cell = DreadStateGrid::WritePackedValue(cell, DreadStateGrid::BIT_COLOR_B, Quantise(mean.b));
    cell = DreadStateGrid::WritePackedValue(cell, DreadStateGrid::BIT_POS_CLASSIC, presence[0]);
    cell = DreadStateGrid::WritePackedValue(cell, DreadStateGrid::BIT_POS_TWISTED, presence[1]);
    cell = DreadStateGrid::WritePackedValue(cell, DreadStateGrid::BIT_POS_HAIR_LOCK, presence[2]);
    cell = DreadStateGrid::WritePackedValue(cell, DreadStateGrid::BIT_HUE, samples > 0 ? Quantise(h) : 0u);
    const int index = DreadStateGrid::CellIndex(id.x, id.y, id.z);
    if (index < static_cast<int>(state.size())) state[index] = cell;

    if (engine::PixelBuffer* texture = c.Texture("_Texture3D");
        texture && id.x < texture->Width() && id.y < texture->Height() && id.z < texture->Depth()) {
        engine::Color texel(mean.r, mean.g, mean.b,
                            static_cast<float>(std::min<std::uint32_t>(presence[0], 15u)) / 15.0f);
        texture->Set((id.z * texture->Height() + id.y) * texture->Width() + id.x, texel);
    }
}
}  // namespace

void RegisterDreadCompStateShader() {
    engine::ComputeShader::Register(
            DreadCompStateRecorder::DefaultShaderName,
            {{"CaptureCompState",
              {DreadStateGrid::TEXTURE_SIDE, DreadStateGrid::TEXTURE_SIDE, DreadStateGrid::TEXTURE_SIDE},
              CaptureCompState}});
}

}  // namespace Game
