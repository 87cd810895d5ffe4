/*
 * Checks the share photo's composition in one pass, first without a blit material and then with
 * one. The same frame, photo and background serve both halves, so the order of the steps matters.
 */
#include "mobile/ui/PhotoImageFrame.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/math/Vector4.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "testing/EngineFixture.h"

namespace Game::Mobile {
namespace {

class PhotoImageFrameTest : public engine::test::EngineFixture {};

TEST_F(PhotoImageFrameTest, TheSharePhotoIsANewTextureOfThePhotosSizeDrawnThroughAPrivateMaterialCopy) {
    auto* frame = engine::GameObject::Create("Frame")->AddComponent<PhotoImageFrame>();
    // The photo is 8 by 4 and the background 16 by 16, so the size checks below show which of them
    // sets the result's size.
    auto photo = std::make_shared<engine::Texture2D>(8, 4, engine::TextureFormat::RGBA32, false);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x) photo->SetPixel(x, y, engine::Color(1, 0, 0, 1));
    photo->Apply();
    const BgTextureData bg{std::make_shared<engine::Texture2D>(16, 16), engine::Vector2(-0.1f, 0.2f)};

    EXPECT_FALSE(frame->CombineTextureWithFrame(photo, bg));  // no blit material: logged, nothing made
    // The count is exact: the refused call has to log one warning, no more and no less.
    EXPECT_EQ(Logs().Count(engine::LogType::Warning), 1u);

    frame->frameBlitMaterial = std::make_shared<engine::Material>(engine::Shader::Find("Unlit/Texture"));
    const auto combined = frame->CombineTextureWithFrame(photo, bg);
    ASSERT_TRUE(combined);
    EXPECT_NE(combined, photo);
    EXPECT_EQ(combined->Width(), 8);
    EXPECT_EQ(combined->Height(), 4);
    EXPECT_EQ(combined->Format(), engine::TextureFormat::ARGB32);
    // The photo is solid red, so a red value near 1 shows that its pixels reached the result; the
    // tolerance of 0.01 allows for rounding.
    EXPECT_NEAR(combined->GetPixel(3, 2).r, 1.0f, 0.01f);
    engine::Material* copy = frame->BlitMaterialCopy();
    ASSERT_TRUE(copy);
    EXPECT_NE(copy, frame->frameBlitMaterial.get());
    EXPECT_EQ(copy->GetTexture(PhotoImageFrame::BgTexProperty), bg.tex);
    // The offset fills x and y, and the other two components stay zero.
    EXPECT_EQ(copy->GetVector(PhotoImageFrame::MainTexUVOffsetProperty), engine::Vector4(-0.1f, 0.2f, 0, 0));
    EXPECT_FALSE(frame->frameBlitMaterial->GetTexture(PhotoImageFrame::BgTexProperty));  // the authored one untouched
    EXPECT_EQ(frame->BlitMaterialCopy(), copy);                                          // made once
}

}  // namespace
}  // namespace Game::Mobile
