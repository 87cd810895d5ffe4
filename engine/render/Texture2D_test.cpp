/*
 * Exercises Texture2D through its public calls: what each format stores, wrapping and bilinear
 * sampling, PNG encoding and decoding, readability, read-backs and argument checks. Most tests
 * write known texels and compare what comes back, within a tolerance where 8-bit rounding matters.
 * The active render target is state shared between tests, so those that set it reset it to null.
 */
#include "engine/render/Texture2D.h"

#include <gtest/gtest.h>

#include "engine/io/Log.h"
#include "engine/render/RenderTexture.h"

namespace engine {
namespace {

TEST(Texture2D, EveryFormatStoresWhatItsChannelsHold) {
    struct Case {
        TextureFormat format;
        Color expected;  // of writing (0.2, 0.4, 0.6, 0.8)
        // Half of one 8-bit step, the most that rounding to the nearest of 255 steps can shift a
        // channel; floats must come back exactly.
        float tolerance;
    };
    // Channels a format lacks read back as 0 for colour and 1 for alpha.
    const Case cases[] = {
            {TextureFormat::RGBA32, {0.2f, 0.4f, 0.6f, 0.8f}, 0.5f / 255},
            {TextureFormat::ARGB32, {0.2f, 0.4f, 0.6f, 0.8f}, 0.5f / 255},
            {TextureFormat::RGB24, {0.2f, 0.4f, 0.6f, 1.0f}, 0.5f / 255},
            {TextureFormat::R8, {0.2f, 0.0f, 0.0f, 1.0f}, 0.5f / 255},
            {TextureFormat::RG16, {0.2f, 0.4f, 0.0f, 1.0f}, 0.5f / 255},
            {TextureFormat::RGBAFloat, {0.2f, 0.4f, 0.6f, 0.8f}, 0.0f},
    };
    for (const Case& c : cases) {
        Texture2D t(2, 2, c.format);
        // A texel other than the first, so a wrong texel size in a format's layout would show.
        t.SetPixel(1, 0, Color(0.2f, 0.4f, 0.6f, 0.8f));
        const Color got = t.GetPixel(1, 0);
        for (int k = 0; k < 4; ++k)
            EXPECT_NEAR(got[k], c.expected[k], c.tolerance) << static_cast<int>(c.format) << " " << k;
    }
}

TEST(Texture2D, WrapModesAndBilinearSampling) {
    Texture2D t(2, 1, TextureFormat::RGBAFloat);
    t.SetPixels({Color(0, 0, 0, 1), Color(1, 1, 1, 1)});
    t.SetWrapMode(TextureWrapMode::Repeat);
    EXPECT_EQ(t.GetPixel(2, 0), Color(0, 0, 0, 1));
    EXPECT_EQ(t.GetPixel(-1, 0), Color(1, 1, 1, 1));
    // The texel centres lie at u = 0.25 and 0.75, so 0.5 is an equal mix of black and white.
    EXPECT_NEAR(t.GetPixelBilinear(0.5f, 0.5f).r, 0.5f, 1e-6f);
    EXPECT_NEAR(t.GetPixelBilinear(0.0f, 0.5f).r, 0.5f, 1e-6f);  // wraps to the other edge
    t.SetWrapMode(TextureWrapMode::Clamp);
    EXPECT_EQ(t.GetPixel(5, 0), Color(1, 1, 1, 1));
    EXPECT_NEAR(t.GetPixelBilinear(0.0f, 0.5f).r, 0.0f, 1e-6f);
    // 1e30 does not fit an int, so the coordinate has to be bounded before it is converted.
    EXPECT_NEAR(t.GetPixelBilinear(1e30f, 0.5f).r, 1.0f, 1e-6f);  // far outside stays defined
}

TEST(Texture2D, PngRoundTripKeepsRowsAndBadDataIsRefused) {
    Texture2D t(3, 2);
    t.SetPixel(0, 0, Color(1, 0, 0, 1));  // bottom-left
    // Alpha 0.5 is 127.5 of 255 and is expected as 128 after the round trip. Marking two opposite
    // corners differently exposes a flipped row order.
    t.SetPixel(2, 1, Color(0, 0, 1, 0.5f));
    const auto png = t.EncodeToPNG();
    ASSERT_GT(png.size(), 8u);
    Texture2D loaded(1, 1);
    ASSERT_TRUE(loaded.LoadImage(png));
    EXPECT_EQ(loaded.Width(), 3);
    EXPECT_EQ(Color32(loaded.GetPixel(0, 0)), Color32(255, 0, 0, 255));
    EXPECT_EQ(Color32(loaded.GetPixel(2, 1)), Color32(0, 0, 255, 128));

    CapturingLogSink log;
    EXPECT_FALSE(loaded.LoadImage({1, 2, 3, 4}));
    EXPECT_FALSE(loaded.LoadImage({}));
    EXPECT_EQ(loaded.Width(), 3);  // unchanged
    EXPECT_EQ(log.Count(LogType::Warning), 2u);
}

TEST(Texture2D, UnreadableAfterApplyWithMakeNoLongerReadable) {
    Texture2D t(1, 1);
    t.Apply(false, true);
    EXPECT_THROW(t.GetPixel(0, 0), std::runtime_error);
    EXPECT_THROW(t.SetPixel(0, 0, Color::White()), std::runtime_error);
}

TEST(Texture2D, ReadPixelsCopiesTheActiveTargetAndSkipsWhatFallsOutside) {
    auto rt = std::make_shared<RenderTexture>(4, 4);
    rt->EditPixels().Fill(Color(0, 1, 0, 1));
    rt->EditPixels().Set(0, Color(1, 0, 0, 1));
    RenderTexture::SetActive(rt);
    Texture2D t(4, 4);
    t.ReadPixels(Rect(0, 0, 4, 4), 0, 0);
    EXPECT_EQ(t.GetPixel(0, 0), Color(1, 0, 0, 1));
    EXPECT_EQ(t.GetPixel(3, 3), Color(0, 1, 0, 1));
    // Source (0, 0) lands on (2, 2), so only a 2 x 2 corner fits; (1, 1) keeps the transparent
    // black of a new texture.
    Texture2D shifted(4, 4);
    shifted.ReadPixels(Rect(0, 0, 4, 4), 2, 2);  // partly outside the destination
    EXPECT_EQ(shifted.GetPixel(2, 2), Color(1, 0, 0, 1));
    EXPECT_EQ(shifted.GetPixel(1, 1), Color(0, 0, 0, 0));
    RenderTexture::SetActive(nullptr);
}

// Read-backs copy rows of bytes where the layouts match: the result is what reading each texel as a colour and
// writing it would give, for every pair of formats and for rectangles hanging over either edge.
TEST(Texture2D, ReadBacksGiveTheBytesOfTheTexelByTexelConversion) {
    const RenderTextureFormat targets[] = {RenderTextureFormat::ARGB32, RenderTextureFormat::ARGBFloat,
                                           RenderTextureFormat::RFloat, RenderTextureFormat::RGFloat,
                                           RenderTextureFormat::R8,     RenderTextureFormat::RG16};
    const TextureFormat formats[] = {TextureFormat::RGBA32, TextureFormat::ARGB32, TextureFormat::RGB24,
                                     TextureFormat::R8,     TextureFormat::RG16,   TextureFormat::RGBAFloat};
    // The first copy is cut by the smaller 11 x 7 destination. The second overhangs both textures:
    // columns 7 to 10 and rows 0 to 4 receive source columns 0 to 3 and rows 4 to 8. The third
    // leaves just 2 x 3 texels, at columns 0 to 1 and rows 4 to 6.
    struct Copy {
        Rect source;
        int x, y;
    } copies[] = {{Rect(0, 0, 13, 9), 0, 0}, {Rect(-3, 2, 11, 12), 4, -2}, {Rect(5, -1, 20, 5), -6, 3}};
    std::uint32_t seed = 99;
    // A fixed seed repeats the same values on every run. The upper 24 bits divided by 2^24 give a
    // float in [0, 1) without rounding.
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) / 16777216.0f;
    };
    for (RenderTextureFormat tf : targets) {
        auto rt = std::make_shared<RenderTexture>(13, 9, 0, tf);
        auto& rp = rt->EditPixels();
        // Red spans -0.2 to 1.2, so values outside 0..1 take part in the conversions too.
        for (int i = 0; i < rp.PixelCount(); ++i) rp.Set(i, Color(next() * 1.4f - 0.2f, next(), next(), next()));
        for (TextureFormat f : formats)
            for (const Copy& c : copies) {
                Texture2D read(11, 7, f, false);
                // A non-zero background for all 11 x 7 = 77 texels, so a write outside the copied
                // area changes the bytes.
                read.SetPixels(std::vector<Color>(77, Color(0.1f, 0.2f, 0.3f, 0.4f)));
                // Copied after the fill: texels the loop below skips must keep the background.
                engine::PixelBuffer want = read.CpuPixels();
                for (int j = 0; j < static_cast<int>(c.source.height); ++j)
                    for (int i = 0; i < static_cast<int>(c.source.width); ++i) {
                        const int tx = c.x + i, ty = c.y + j;
                        const int fx = static_cast<int>(c.source.x) + i, fy = static_cast<int>(c.source.y) + j;
                        if (tx < 0 || ty < 0 || tx >= 11 || ty >= 7 || fx < 0 || fy < 0 || fx >= 13 || fy >= 9)
                            continue;
                        // The reference path: one texel decoded to a colour and encoded again in
                        // the destination's format.
                        want.Set(ty * 11 + tx, rp.Get(fy * 13 + fx));
                    }
                RenderTexture::SetActive(rt);
                read.ReadPixels(c.source, c.x, c.y);
                // Reset before the assertion, which leaves the test on failure and would otherwise
                // keep the target active.
                RenderTexture::SetActive(nullptr);
                ASSERT_EQ(read.CpuPixels().Bytes(), want.Bytes())
                        << "target " << static_cast<int>(tf) << ", format " << static_cast<int>(f);
                // GetPixels32 must also agree with converting each texel through a float colour.
                std::vector<Color32> expected32;
                for (int i = 0; i < want.PixelCount(); ++i) expected32.push_back(Color32(want.Get(i)));
                ASSERT_EQ(read.GetPixels32(), expected32) << "format " << static_cast<int>(f);
            }
    }
}

TEST(Texture2D, RejectsBadSizesAndMismatchedPixelCounts) {
    EXPECT_THROW(Texture2D(0, 4), std::invalid_argument);
    Texture2D t(2, 2);
    EXPECT_THROW(t.SetPixels(std::vector<Color>(3)), std::invalid_argument);
    // Four colours match the 2 x 2 block, so the throw comes from its position: from column 1 it
    // would reach past the width of 2.
    EXPECT_THROW(t.SetPixels(1, 1, 2, 2, std::vector<Color>(4)), std::invalid_argument);
    t.SetPixel(-1, 9, Color::White());  // outside: ignored
}

}  // namespace
}  // namespace engine
