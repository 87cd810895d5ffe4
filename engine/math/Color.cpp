/*
 * Converts between RGB and hue, saturation and value, with hue stored as a fraction of a full turn
 * and treated as six sectors, one per pair of ordered channels.
 */
#include "engine/math/Color.h"

#include <cmath>

namespace engine {

void Color::RGBToHSV(Color rgb, float& h, float& s, float& v) {
    const float max = rgb.MaxColorComponent();
    const float min = Mathf::Min(Mathf::Min(rgb.r, rgb.g), rgb.b);
    const float delta = max - min;
    v = max;
    s = max > 0.0f ? delta / max : 0.0f;
    // Greys have no hue, so 0 is reported; returning here also keeps the divisions below from
    // dividing by zero.
    if (delta <= 0.0f) {
        h = 0.0f;
        return;
    }
    if (max == rgb.r) {
        h = (rgb.g - rgb.b) / delta;
    } else if (max == rgb.g) {
        h = 2.0f + (rgb.b - rgb.r) / delta;
    } else {
        h = 4.0f + (rgb.r - rgb.g) / delta;
    }
    h /= 6.0f;
    // Red-dominant colours with more blue than green come out negative: (1, 0, 1) gives -1, then
    // -1/6, and wraps to 5/6.
    if (h < 0.0f) h += 1.0f;
}

Color Color::HSVToRGB(float h, float s, float v, bool hdr) {
    Color c{v, v, v, 1.0f};
    if (s > 0.0f) {
        const float h6 = Mathf::Repeat(h, 1.0f) * 6.0f;
        // Repeat can round a tiny negative hue up to 1, making h6 exactly 6; the modulo sends that
        // to sector 0.
        const int sector = static_cast<int>(std::floor(h6)) % 6;
        const float f = h6 - std::floor(h6);
        const float p = v * (1.0f - s);
        const float q = v * (1.0f - s * f);
        const float t = v * (1.0f - s * (1.0f - f));
        switch (sector) {
            case 0:
                c = {v, t, p, 1.0f};
                break;
            case 1:
                c = {q, v, p, 1.0f};
                break;
            case 2:
                c = {p, v, t, 1.0f};
                break;
            case 3:
                c = {p, q, v, 1.0f};
                break;
            case 4:
                c = {t, p, v, 1.0f};
                break;
            default:
                c = {v, p, q, 1.0f};
                break;
        }
    }
    if (!hdr) {
        c.r = Mathf::Clamp01(c.r);
        c.g = Mathf::Clamp01(c.g);
        c.b = Mathf::Clamp01(c.b);
    }
    return c;
}

}  // namespace engine
