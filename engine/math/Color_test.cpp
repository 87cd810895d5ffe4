/*
 * Checks the float colour conversions against hand-worked values and then the byte form, where
 * rounding and truncation differ. HSV cases run in both directions, so one table covers RGBToHSV
 * and HSVToRGB. Colours are mostly compared through Vector4 with a tolerance.
 */
#include "engine/math/Color.h"

#include <gtest/gtest.h>

#include "engine/math/Color32.h"
#include "engine/math/detail/TestMatchers.h"

namespace engine {
namespace {

using detail::Near;

TEST(Color, HsvRoundTripsAndWorkedValues) {
    struct Case {
        Color rgb;
        float h, s, v;
    };
    // In the last row green is largest and delta is 0.2, so hue is (2 + 0.1 / 0.2) / 6 = 5/12 and
    // saturation 0.2 / 0.4.
    const Case cases[] = {
            {Color::Red(), 0.0f, 1.0f, 1.0f},
            {Color::Green(), 1.0f / 3, 1.0f, 1.0f},
            {Color::Blue(), 2.0f / 3, 1.0f, 1.0f},
            {Color(1, 0, 1), 5.0f / 6, 1.0f, 1.0f},
            {Color(0.5f, 0.25f, 0.25f), 0.0f, 0.5f, 0.5f},
            {Color::Gray(), 0.0f, 0.0f, 0.5f},
            {Color::Black(), 0.0f, 0.0f, 0.0f},
            {Color(0.2f, 0.4f, 0.3f), 5.0f / 12, 0.5f, 0.4f},
    };
    for (const Case& c : cases) {
        // No case expects -1, so an output left unwritten would fail.
        float h = -1, s = -1, v = -1;
        Color::RGBToHSV(c.rgb, h, s, v);
        EXPECT_NEAR(h, c.h, 1e-5f) << Vector4(c.rgb);
        EXPECT_NEAR(s, c.s, 1e-5f) << Vector4(c.rgb);
        EXPECT_NEAR(v, c.v, 1e-5f) << Vector4(c.rgb);
        EXPECT_TRUE(Near(Vector4(Color::HSVToRGB(h, s, v)), Vector4(c.rgb.r, c.rgb.g, c.rgb.b, 1), 1e-5f));
    }
    EXPECT_TRUE(Near(Vector4(Color::HSVToRGB(1.0f, 1, 1)), Vector4(Color::Red()), 1e-6f));  // hue wraps
    // Zero saturation copies v into each colour channel, which leaves the hdr flag as the only
    // difference between these two results.
    EXPECT_EQ(Color::HSVToRGB(0, 0, 2.0f, false), Color(1, 1, 1));
    EXPECT_EQ(Color::HSVToRGB(0, 0, 2.0f, true), Color(2, 2, 2));
}

TEST(Color, GammaLinearAndBytes) {
    const Color c{0.5f, 1.0f, 0.0f, 0.5f};
    EXPECT_TRUE(Near(Vector4(c.Linear()), {0.214041f, 1.0f, 0.0f, 0.5f}, 1e-5f));
    EXPECT_TRUE(Near(Vector4(c.Linear().Gamma()), Vector4(c), 1e-5f));
    EXPECT_FLOAT_EQ(Color::White().Grayscale(), 1.0f);
    EXPECT_EQ(Color::Lerp(Color::Black(), Color::White(), 0.5f), Color(0.5f, 0.5f, 0.5f, 1));

    struct Case {
        float channel;
        std::uint8_t byte;
    };
    // Ties go to the even byte: 0.5 scales to 127.5 and becomes 128, while the last entry scales
    // to 0.5 and becomes 0.
    const Case cases[] = {{0.0f, 0}, {1.0f, 255}, {-1.0f, 0}, {2.0f, 255}, {0.5f, 128}, {0.2f, 51}, {0.0019607844f, 0}};
    for (const Case& k : cases) EXPECT_EQ(Color32(Color(k.channel, 0, 0, 0)).r, k.byte) << k.channel;
    const Color back = Color32(255, 0, 51, 128);
    EXPECT_TRUE(Near(Vector4(back), {1.0f, 0.0f, 0.2f, 128.0f / 255}, 1e-6f));
    // Lerp truncates, so the same 127.5 gives 127 here.
    EXPECT_EQ(Color32::Lerp({0, 0, 0, 0}, {255, 255, 255, 255}, 0.5f), Color32(127, 127, 127, 127));
}

}  // namespace
}  // namespace engine
