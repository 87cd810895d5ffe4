/*
 * Checks a decompressed copy for size, readability and pixel values, and that the active target is
 * left as it was.
 */
#include "core/utils/TextureExtensions.h"

#include <gtest/gtest.h>

#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "testing/EngineFixture.h"

namespace {

class TextureExtensionsTest : public engine::test::EngineFixture {};

TEST_F(TextureExtensionsTest, MakesAReadableCopyAndRestoresTheTarget) {
    // Unequal sides and pixels in different rows and columns would expose swapped axes or a
    // flipped image.
    auto source = std::make_shared<engine::Texture2D>(4, 2);
    source->SetPixel(1, 1, engine::Color(1, 0, 0, 1));
    source->SetPixel(3, 0, engine::Color(0, 0.5f, 0, 1));
    source->Apply();
    const auto before = engine::RenderTexture::Active();
    const auto copy = TextureExtensions::Decompress(source);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Width(), 4);
    EXPECT_EQ(copy->Height(), 2);
    EXPECT_TRUE(copy->IsReadable());
    EXPECT_EQ(copy->GetPixel(1, 1), engine::Color(1, 0, 0, 1));
    // In steps of 1/255, 0.5 falls at 127.5, between two storable values, so one step of error is
    // allowed.
    EXPECT_NEAR(copy->GetPixel(3, 0).g, 0.5f, 1.0f / 255);
    EXPECT_EQ(engine::RenderTexture::Active(), before);
    EXPECT_EQ(TextureExtensions::Decompress(nullptr), nullptr);
}

}  // namespace
