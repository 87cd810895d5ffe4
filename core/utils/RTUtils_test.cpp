/*
 * Checks drawing by reading pixels back on the CPU: Target makes a filled target, Solid a
 * flat-coloured material, and IsColor compares one pixel. The shared quad, material, shader and
 * active target are process-wide, so state can carry from one test to the next; the fixture resets
 * the active target, while the caches stay. Sample points sit on both sides of expected edges, so
 * a wrong scale or offset shows up.
 */
#include "core/utils/RTUtils.h"

#include <gtest/gtest.h>

#include "engine/io/Log.h"
#include "engine/render/GL.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"

namespace Vessar::Utils {
namespace {

using namespace engine;

class RTUtilsTest : public ::testing::Test {
protected:
    // Runs even when an assertion ends a test early, and the pixel rendering test ends with its
    // own target still active.
    ~RTUtilsTest() override { RenderTexture::SetActive(nullptr); }
    static std::shared_ptr<RenderTexture> Target(int w, int h, Color fill) {
        auto rt = std::make_shared<RenderTexture>(w, h);
        rt->EditPixels().Fill(fill);
        return rt;
    }
    static std::shared_ptr<Material> Solid(Color c) {
        auto m = std::make_shared<Material>(Shader::Find("Unlit/Color"));
        m->SetMainColor(c);
        return m;
    }
    static bool IsColor(const RenderTexture& rt, int x, int y, Color c) {
        // Pixels lie row by row: (127, 64) on a 256 wide target is index 64 * 256 + 127 = 16511.
        // Both sides go through Color32, so they are compared at the same precision.
        return Color32(rt.CpuPixels().Get(y * rt.Width() + x)) == Color32(c);
    }
};

// Runs first: the shader is cached once found, so its absence can only be seen before any other use.
TEST_F(RTUtilsTest, AMissingSpriteShaderIsLoggedAndLookedUpAgainNextTime) {
    const ShaderProgram program = Shader::Find("Sprites/Default")->Program();
    Shader::Unregister("Sprites/Default");
    CapturingLogSink log;
    EXPECT_EQ(RTUtils::GetBlitShader(), nullptr);
    EXPECT_TRUE(log.Contains(
            LogType::Error, "Sprites/Default shader not found, did you forget to include it in the project settings?"));
    Shader::Register("Sprites/Default", program);
    EXPECT_EQ(RTUtils::GetBlitShader(), Shader::Find("Sprites/Default"));
}

TEST_F(RTUtilsTest, SharedQuadAndMaterialAreCachedAndTheQuadIsRebuiltAfterDestruction) {
    const auto quad = RTUtils::GetQuad();
    EXPECT_EQ(RTUtils::GetQuad(), quad);
    EXPECT_EQ(quad->Triangles(), (std::vector<int>{0, 2, 1, 2, 3, 1}));
    EXPECT_EQ(quad->Vertices()[3], Vector3(1, 1, 0));
    EXPECT_EQ(quad->UV()[3], Vector2(1, 1));
    // The test still holds the old pointer, so its address cannot be reused and the inequality
    // below really means a new mesh.
    quad->Destroy();
    const auto rebuilt = RTUtils::GetQuad();
    EXPECT_NE(rebuilt, quad);
    EXPECT_FALSE(rebuilt->IsDestroyed());
    EXPECT_EQ(RTUtils::GetBlitMaterial(), RTUtils::GetBlitMaterial());
    EXPECT_EQ(RTUtils::GetBlitMaterial()->GetShader(), Shader::Find("Sprites/Default"));
}

TEST_F(RTUtilsTest, PixelRenderingQuadCoversTheLeftHalfAndEndRestoresThePreviousTarget) {
    const auto before = Target(4, 4, Color::Black());
    // A non-null target, so that restoring it can be told apart from resetting to null.
    RenderTexture::SetActive(before);
    const auto rt = Target(256, 128, Color::Black());
    RTUtils::BeginPixelRendering(rt);
    EXPECT_EQ(RenderTexture::Active(), rt);
    RTUtils::DrawQuad(rt, *Solid(Color::White()), Rect(0, 0, 128, 128));
    RTUtils::EndRendering(nullptr);  // rt is not needed to end
    EXPECT_EQ(RenderTexture::Active(), before);
    EXPECT_EQ(GL::StackDepth(), 0);
    // The quad spans x 0..128 of 256, so 127 is the last white column and 128 the first black one;
    // rows 0 and 127 check the full height.
    for (int y : {0, 64, 127})
        for (int x : {0, 127, 128, 255}) EXPECT_EQ(IsColor(*rt, x, y, Color::White()), x < 128) << x << "," << y;
}

TEST_F(RTUtilsTest, DrawSpriteDrawsTheTextureThroughTheSharedMaterial) {
    auto sprite = std::make_shared<Texture2D>(1, 1);
    sprite->SetPixel(0, 0, Color(1, 0, 0, 1));
    const auto rt = Target(4, 4, Color::Black());
    RTUtils::BeginOrthoRendering(rt);
    // From 0.5 to 1 on a 4 x 4 target is pixels 2 and 3 on each axis, so (3,3) is red and (1,1)
    // stays black.
    RTUtils::DrawSprite(rt, sprite, Rect(0.5f, 0.5f, 0.5f, 0.5f));
    RTUtils::EndRendering(rt);
    EXPECT_TRUE(IsColor(*rt, 3, 3, Color(1, 0, 0, 1)));
    EXPECT_TRUE(IsColor(*rt, 1, 1, Color::Black()));
    EXPECT_EQ(RTUtils::GetBlitMaterial()->MainTexture(), sprite);
}

TEST_F(RTUtilsTest, BlitTextKeepsOrClearsThePreviousContents) {
    TextMesh text{RTUtils::GetQuad(), Solid(Color::White())};  // a text mesh stand-in: one glyph box
    const auto kept = Target(8, 8, Color(0, 0, 1, 1));
    // Size 0.5 on an 8 x 8 target covers pixels 0..3 on each axis: (1,1) is inside, (6,6) outside.
    RTUtils::BlitText(kept, text, Vector2(0, 0), 0.5f, false, Color::Black());
    EXPECT_TRUE(IsColor(*kept, 1, 1, Color::White()));
    EXPECT_TRUE(IsColor(*kept, 6, 6, Color(0, 0, 1, 1)));  // under nothing: previous contents stay
    const auto cleared = Target(8, 8, Color(0, 0, 1, 1));
    RTUtils::BlitText(cleared, text, Vector2(0, 0), 0.5f, true, Color(0, 1, 0, 1));
    EXPECT_TRUE(IsColor(*cleared, 6, 6, Color(0, 1, 0, 1)));
    EXPECT_EQ(RenderTexture::Active(), nullptr);
    EXPECT_FALSE(GL::InvertCulling());
}

TEST_F(RTUtilsTest, DrawTextOnATwoToOneTargetScalesHeightByTheAspect) {
    TextMesh text{RTUtils::GetQuad(), Solid(Color::White())};
    const auto rt = Target(200, 100, Color::Black());
    RTUtils::BeginOrthoRendering(rt);
    RTUtils::DrawText(rt, text, Vector2(0, 0), 0.1f);
    RTUtils::EndRendering(rt);
    // 0.1 of the width (20 px) and 0.2 of the height (20 px).
    EXPECT_TRUE(IsColor(*rt, 19, 19, Color::White()));
    EXPECT_TRUE(IsColor(*rt, 20, 5, Color::Black()));
    EXPECT_TRUE(IsColor(*rt, 5, 20, Color::Black()));
}

TEST_F(RTUtilsTest, ConvertToTexture2DReadsTheWholeTargetAndRestoresTheActiveOne) {
    // 3 x 2 is not square, so swapped dimensions would show; (2, 1) below is the far corner.
    const auto rt = Target(3, 2, Color(0, 1, 0, 1));
    const auto texture = RTUtils::ConvertToTexture2D(rt, TextureFormat::RGB24, FilterMode::Point);
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->Width(), 3);
    EXPECT_EQ(texture->Format(), TextureFormat::RGB24);
    EXPECT_FALSE(texture->HasMipChain());
    EXPECT_EQ(texture->GetFilterMode(), FilterMode::Point);
    EXPECT_EQ(texture->GetPixel(2, 1), Color(0, 1, 0, 1));
    EXPECT_EQ(RenderTexture::Active(), nullptr);
    EXPECT_FLOAT_EQ(RTUtils::Aspect(*rt), 1.5f);
}

TEST_F(RTUtilsTest, AMaterialWhosePassCannotBeSetUpDrawsNothing) {
    const auto rt = Target(4, 4, Color::Black());
    Material broken(nullptr);
    RTUtils::BeginOrthoRendering(rt);
    // The rect fills the whole target, so a black centre pixel means that nothing was drawn.
    RTUtils::DrawQuad(rt, broken, Rect(0, 0, 1, 1));
    RTUtils::EndRendering(rt);
    EXPECT_TRUE(IsColor(*rt, 2, 2, Color::Black()));
}

}  // namespace
}  // namespace Vessar::Utils
