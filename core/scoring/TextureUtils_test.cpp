/*
 * Drives the texture helpers on the test engine, from a shrinking copy to a read-back on the CPU,
 * and checks pixels, formats and names along the way. The inputs are single-colour textures, so
 * resampling cannot change the expected colour and most colours are compared exactly. A render
 * target made active at the start serves as a witness that the helpers put the active target back.
 */
#include "core/scoring/TextureUtils.h"

#include <gtest/gtest.h>

#include "core/scoring/ComparisonItem.h"
#include "core/scoring/ScoringComponents.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "testing/EngineFixture.h"

namespace Zib::ImageProcessing {
namespace {

using engine::Color;

class TextureUtilsTest : public engine::test::EngineFixture {
protected:
    // The scoring registration adds the gamma-correcting shader; without it the corrected copy
    // below would draw nothing.
    TextureUtilsTest() { Game::RegisterScoringComponents(GetEngine()); }
    ~TextureUtilsTest() override { engine::RenderTexture::ClearTemporaryPool(); }

    static std::shared_ptr<engine::Texture2D> Flat(int size, Color c) {
        auto t = std::make_shared<engine::Texture2D>(size, size, engine::TextureFormat::RGBA32, false, false, "Flat");
        t->EditPixels().Fill(c);
        return t;
    }
};

TEST_F(TextureUtilsTest, ResizeAndCopiesKeepTheirPixelsAndTheActiveTarget) {
    // A real target is made active first, so a helper that merely cleared the active target would
    // be caught.
    const auto before = engine::RenderTexture::GetTemporary(4, 4);
    engine::RenderTexture::SetActive(before);
    auto rt = TextureUtils::Resize(Flat(64, Color(1, 0, 0, 1)), 8);
    EXPECT_EQ(rt->Width(), 8);
    EXPECT_EQ(rt->CpuPixels().Get(0), Color(1, 0, 0, 1));
    EXPECT_EQ(engine::RenderTexture::Active(), before) << "the active target is left as it was";

    const auto copy = TextureUtils::RenderTexture2Texture2D(rt);
    EXPECT_EQ(copy->Name(), rt->Name() + "_Copy_RT2Tex2D");
    EXPECT_EQ(copy->Format(), engine::TextureFormat::RGB24);
    EXPECT_EQ(copy->GetPixel(3, 3), Color(1, 0, 0, 1));

    // 0.5 lies on the power part of the sRGB curve: 1.055 x 0.5^(1/2.4) - 0.055 is about 0.735,
    // whereas an uncorrected copy would stay at 0.5.
    rt->EditPixels().Fill(Color(0.5f, 0.5f, 0.5f, 1));
    const auto corrected = TextureUtils::RenderTexture2Texture2D(rt, engine::RenderTextureReadWrite::Default, true);
    EXPECT_NEAR(corrected->GetPixel(0, 0).r, 0.735f, 0.01f) << "linear 0.5 encoded to sRGB";
    EXPECT_EQ(engine::RenderTexture::Active(), before);
    engine::RenderTexture::ReleaseTemporary(rt);

    // The format follows the source here, unlike the render texture read-back above, which gives
    // RGB24.
    const auto scaled = TextureUtils::ScaleTexture(Flat(16, Color(0, 1, 0, 1)), 4);
    EXPECT_EQ(scaled->Width(), 4);
    EXPECT_EQ(scaled->Format(), engine::TextureFormat::RGBA32);
    EXPECT_FALSE(scaled->HasMipChain());
    EXPECT_EQ(scaled->GetPixel(1, 1), Color(0, 1, 0, 1));
}

TEST_F(TextureUtilsTest, ShapeChecksAndComparisonNames) {
    // 1 counts as 2^0. 0 needs the n >= 1 rule, since the bit test n & (n - 1) alone would accept
    // it.
    for (const auto& [n, power] : {std::pair{1, true},
                                   {2, true},
                                   {8, true},
                                   {128, true},
                                   {1 << 29, true},
                                   {0, false},
                                   {3, false},
                                   {96, false},
                                   {-4, false}})
        EXPECT_EQ(TextureUtils::IsPowerOfTwo(n), power) << n;
    // Both sides are powers of two yet unequal, which shows that the two shape checks are
    // independent.
    engine::Texture2D wide(64, 32);
    EXPECT_FALSE(TextureUtils::IsUniformTexture(wide));
    EXPECT_TRUE(TextureUtils::IsPowerOfTwoTexture(wide));

    ComparisonItem item;
    item.result.texture = Flat(2, Color(0, 0, 0, 1));
    item.result.texture->SetName("Painted");
    item.expected.texture = Flat(2, Color(0, 0, 0, 1));
    item.expected.texture->SetName("Target");
    EXPECT_EQ(item.ToString(), "Painted VS Target");
    item.result.Dispose();
    // Disposing destroys the texture but keeps the pointer, so the destroyed state can still be
    // read through it.
    EXPECT_TRUE(item.result.texture->IsDestroyed());
    EXPECT_EQ(ProcessableTexture().Name(), "");
}

}  // namespace
}  // namespace Zib::ImageProcessing
