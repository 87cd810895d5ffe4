/*
 * Blends the active global volumes' colour adjustments into one ColorGrading and turns that into
 * the numbers that grade a pixel. FromActiveVolumes sorts the volumes and mixes their overridden
 * values, ToFactors clamps and rescales the result, and Factors::Apply does the per-pixel
 * arithmetic with no further range checks on the settings. The volume list is a function-static
 * shared by all calls, so FromActiveVolumes must not run on two threads at once.
 */
#include "engine/render/ColorGrading.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/ColorAdjustments.h"
#include "engine/render/Volume.h"
#include "engine/render/VolumeProfile.h"

namespace engine {

namespace {

float Fract(float x) { return x - std::floor(x); }

// Hue, saturation and value without branches on the channel order; the GPU program spells the same steps.
void RgbToHsv(const Color& c, float& h, float& s, float& v) {
    const bool gAboveB = c.g >= c.b;
    // p orders green and blue, q then brings in red, so q[0] is the largest channel and q[2] the
    // hue offset of its sector. Pure green gives q = {1, 0, -1/3, 0} and d = 1, hence hue 1/3.
    const float p[4] = {gAboveB ? c.g : c.b, gAboveB ? c.b : c.g, gAboveB ? 0.0f : -1.0f,
                        gAboveB ? -1.0f / 3.0f : 2.0f / 3.0f};
    const bool rAboveP = c.r >= p[0];
    const float q[4] = {rAboveP ? c.r : p[0], p[1], rAboveP ? p[2] : p[3], rAboveP ? p[0] : c.r};
    const float d = q[0] - std::min(q[3], q[1]);
    // Keeps grey (d = 0) and black (q[0] = 0) from dividing by zero; both come out with saturation
    // 0.
    constexpr float e = 1.0e-10f;
    h = std::fabs(q[2] + (q[3] - q[1]) / (6.0f * d + e));
    s = d / (q[0] + e);
    v = q[0];
}

Color HsvToRgb(float h, float s, float v, float a) {
    const float k[3] = {1.0f, 2.0f / 3.0f, 1.0f / 3.0f};
    float rgb[3];
    for (int i = 0; i < 3; ++i) {
        // Hue 1/3 gives p = 1, 3, 1 for red, green and blue, which clamps to 0, 1, 0: pure green.
        const float p = std::fabs(Fract(h + k[i]) * 6.0f - 3.0f);
        rgb[i] = v * (1.0f + (std::clamp(p - 1.0f, 0.0f, 1.0f) - 1.0f) * s);
    }
    return Color(rgb[0], rgb[1], rgb[2], a);
}

template <class T>
void BlendTowards(T& current, const VolumeParameter<T>& parameter, float weight) {
    // A value without an override keeps what the lower volumes left.
    if (parameter.overrideState) current = current + (parameter.value - current) * weight;
}

}  // namespace

bool ColorGrading::IsIdentity() const {
    // The filter's alpha is left out because grading never reads it.
    return postExposure == 0.0f && contrast == 0.0f && hueShift == 0.0f && saturation == 0.0f &&
           colorFilter.r == 1.0f && colorFilter.g == 1.0f && colorFilter.b == 1.0f;
}

ColorGrading::Factors ColorGrading::ToFactors() const {
    Factors f;
    f.exposureScale = std::exp2(postExposure);
    f.contrastScale = 1.0f + std::clamp(contrast, -100.0f, 100.0f) / 100.0f;
    f.filter = Color(colorFilter.r, colorFilter.g, colorFilter.b, 1.0f);
    // 120 degrees become 1/3 turn, the unit the HSV hue uses.
    f.hueTurns = std::clamp(hueShift, -180.0f, 180.0f) / 360.0f;
    f.saturationScale = 1.0f + std::clamp(saturation, -100.0f, 100.0f) / 100.0f;
    return f;
}

Color ColorGrading::Factors::Apply(Color c) const {
    const float alpha = c.a;
    float rgb[3] = {c.r, c.g, c.b};
    const float filterRgb[3] = {filter.r, filter.g, filter.b};
    for (int i = 0; i < 3; ++i) {
        const float exposed = rgb[i] * exposureScale;
        // The floor at 0 keeps negative channels out of the HSV step; there is no ceiling, so
        // bright values survive.
        rgb[i] = std::max(0.0f, ((exposed - 0.5f) * contrastScale + 0.5f) * filterRgb[i]);
    }
    c = Color(rgb[0], rgb[1], rgb[2], alpha);
    if (hueTurns != 0.0f) {
        float h = 0, s = 0, v = 0;
        RgbToHsv(c, h, s, v);
        // Fract wraps the hue back into one turn: 0 - 1/3 becomes 2/3.
        c = HsvToRgb(Fract(h + hueTurns), s, v, alpha);
    }
    const float luma = 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
    return Color(std::max(0.0f, luma + (c.r - luma) * saturationScale),
                 std::max(0.0f, luma + (c.g - luma) * saturationScale),
                 std::max(0.0f, luma + (c.b - luma) * saturationScale), alpha);
}

ColorGrading ColorGrading::FromActiveVolumes() {
    // The taking part volumes by rising priority; the list keeps its storage between frames.
    static std::vector<const Volume*> order;
    order.clear();
    for (const Volume* volume : Volume::ActiveVolumes()) {
        // Written as a negated comparison so that a NaN weight is skipped too.
        if (!volume->IsGlobal() || !(volume->Weight() > 0.0f) || !volume->Profile()) continue;
        // upper_bound lands behind equal priorities, which keeps them in ActiveVolumes order.
        auto at = std::upper_bound(order.begin(), order.end(), volume->Priority(),
                                   [](float priority, const Volume* v) { return priority < v->Priority(); });
        order.insert(at, volume);
    }
    ColorGrading g;
    for (const Volume* volume : order) {
        const auto* adjustments = volume->Profile()->TryGet<ColorAdjustments>();
        if (!adjustments || !adjustments->active) continue;
        // Weights above 1 would overshoot the volume's value; those of 0 or less were dropped
        // above.
        const float w = std::min(volume->Weight(), 1.0f);
        BlendTowards(g.postExposure, adjustments->postExposure, w);
        BlendTowards(g.contrast, adjustments->contrast, w);
        BlendTowards(g.colorFilter, adjustments->colorFilter, w);
        BlendTowards(g.hueShift, adjustments->hueShift, w);
        BlendTowards(g.saturation, adjustments->saturation, w);
    }
    return g;
}

}  // namespace engine
