/*
 * Checks the hair shells on both drawing paths: the GL ES pass through a camera, and the CPU
 * program through an immediate draw into a render texture. Both tests paint a 4 by 4 height
 * texture, draw a quad with the hair shader and judge the pixels. To compare lengths they view the
 * quad at a slant, since shells pushed out along the normal hardly show from straight ahead.
 */
#include "core/customers/HairShellPass.h"

#include <gtest/gtest.h>

#include "engine/render/GL.h"
#include "engine/render/Shader.h"
#include "testing/GlesFixture.h"
#include "testing/PrimitiveMeshes.h"

namespace Game {
namespace {

using engine::Color;
using engine::test::ColorNear;
using engine::test::kByte;

class HairShellPassTest : public engine::test::GlesFixture {
protected:
    void SetUp() override {
        GlesFixture::SetUp();
        HairShellPass::Register();
    }
};

TEST_F(HairShellPassTest, HairShowsWherePaintedAndCoversMoreWhenLonger) {
    auto target = std::make_shared<engine::RenderTexture>(32, 32, 24);
    engine::Camera* camera = MakeCamera({0, 0, -1}, engine::Vector3::Zero(), target, Color(0, 0, 0, 1));
    // Half a unit above and below the centre makes the view as high as the quad, so the quad fills
    // the target: pixel column 4 falls in the bald half and column 27 in the painted half.
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(0.5f);
    // Height: left half bald, right half full length.
    auto height = std::make_shared<engine::Texture2D>(4, 4, engine::TextureFormat::R8);
    // Point filtering keeps the edge between bald and painted sharp; blended texels would grow
    // hair of in-between lengths there.
    height->SetFilterMode(engine::FilterMode::Point);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) height->SetPixel(x, y, Color(x >= 2 ? 1.0f : 0.0f, 0, 0, 1));
    height->Apply();
    auto hair = std::make_shared<engine::Material>(engine::Shader::Find(HairShellPass::kShaderName));
    hair->SetTexture("_HairHeight", height);
    hair->SetTexture("_HairColorTex", SolidTexture(2, Color(1, 0, 0, 1)));
    hair->SetFloat("_HairLength", 0.2f);
    MakeMeshObject(engine::test::MakeQuadMesh(1.0f), hair, engine::Vector3::Zero());
    const long drawsBefore = _backend->DrawCallCount();
    Step();
    // The material sets no shell count, so the default of 16 applies, with one draw call per
    // shell.
    EXPECT_EQ(_backend->DrawCallCount() - drawsBefore, HairShellPass::kDefaultShellCount);
    EXPECT_TRUE(ColorNear(Pixel(*target, 4, 16), Color(0, 0, 0, 1), kByte));
    const Color right = Pixel(*target, 27, 16);
    // The bounds are loose because lighting and the darkening of inner shells change the
    // brightness; the hue is what matters.
    EXPECT_GT(right.r, 0.1f);
    EXPECT_LT(right.g + right.b, 0.02f);

    // From a grazing angle the shells stand out of the surface: longer hair hides more of the background.
    auto coverage = [&](float h) {
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) height->SetPixel(x, y, Color(h, 0, 0, 1));
        height->Apply();
        // From here a turn of 72 degrees about y aims the camera close to the origin, with the
        // view only 18 degrees off the quad's plane.
        camera->GetTransform()->SetPosition({-0.8f, 0, -0.25f});
        camera->GetTransform()->SetEulerAngles({0, 72, 0});
        camera->SetOrthographicSize(0.3f);
        Step();
        return target->Width() * target->Height() - CountNear(*target, Color(0, 0, 0, 1), kByte);
    };
    // At height 0.25 strands are 0.15 to 0.25 long, so of the shells at 0, 1/15, 2/15 and so on,
    // none beyond 3/15 = 0.2 survives, and that one stands 0.2 * 0.2 * 0.25 = 0.01 out. At height
    // 1 strands reach 0.6 to 1, and the hair uses most of the 0.2 length.
    const int shortHair = coverage(0.25f), longHair = coverage(1.0f);
    EXPECT_GT(shortHair, 0);
    EXPECT_GT(longHair, shortHair + shortHair / 4) << "short " << shortHair << ", long " << longHair;

    // Without a painted length there is no hair at all.
    hair->SetTexture("_HairHeight", nullptr);
    // DrawShells returns before its loop when the height texture is null, so the count must not
    // move even though the camera still renders.
    const long drawsNow = _backend->DrawCallCount();
    Step();
    EXPECT_EQ(_backend->DrawCallCount(), drawsNow);
}

TEST(HairShellPassOnTheCpu, HairShowsOnlyWherePaintedAndItsShellsStandOutByThePaintedLength) {
    // This test has no fixture to register the shader for it.
    HairShellPass::Register();
    // Height: left half bald, right half painted.
    auto height = std::make_shared<engine::Texture2D>(4, 4, engine::TextureFormat::R8);
    height->SetFilterMode(engine::FilterMode::Point);
    auto paint = [&](float left, float right) {
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) height->SetPixel(x, y, Color(x >= 2 ? right : left, 0, 0, 1));
        height->Apply();
    };
    engine::Material hair(engine::Shader::Find(HairShellPass::kShaderName));
    hair.SetTexture("_HairHeight", height);
    auto colour = std::make_shared<engine::Texture2D>(1, 1);
    colour->SetPixel(0, 0, Color(0, 1, 0, 1));
    hair.SetTexture("_HairColorTex", colour);
    hair.SetFloat("_HairLength", 0.3f);
    auto target = std::make_shared<engine::RenderTexture>(32, 32);
    // Draws the quad turned 70 degrees about y, so that the shells, pushed out along its normal, stand out sideways;
    // returns the pixels that show hair.
    auto draw = [&] {
        engine::RenderTexture::SetActive(target);
        engine::GL::Clear(false, true, Color(0, 0, 0, 1));
        engine::GL::PushMatrix();
        engine::GL::LoadOrtho();
        // Selects the hair program for the immediate draw that follows, so it has to come first.
        EXPECT_TRUE(hair.SetPass(0));
        engine::Graphics::DrawMeshNow(*engine::test::MakeQuadMesh(0.6f),
                                      engine::Matrix4x4::TRS({0.5f, 0.5f, 0.5f}, engine::Quaternion::Euler(0, 70, 0),
                                                             engine::Vector3::One()));
        engine::GL::PopMatrix();
        // Released so that later drawing does not land in this target.
        engine::RenderTexture::SetActive(nullptr);
        int shown = 0;
        for (int i = 0; i < target->CpuPixels().PixelCount(); ++i) {
            const Color c = target->CpuPixels().Get(i);
            EXPECT_LT(c.r + c.b, 0.02f) << "only the hair colour, shaded";
            shown += c.g > 0.1f;
        }
        return shown;
    };
    paint(0.0f, 1.0f);
    const int halfLong = draw();
    EXPECT_GT(halfLong, 0);
    paint(0.0f, 0.0f);
    // At or below the bald height the fragment has zero alpha, and blending then keeps the black
    // the target was cleared to.
    EXPECT_EQ(draw(), 0) << "bald texels show nothing";
    paint(1.0f, 1.0f);
    const int allLong = draw();
    EXPECT_GT(allLong, halfLong + halfLong / 4);
    // Strand lengths drop from between 0.6 and 1 to between 0.12 and 0.2, so the outer shells
    // vanish and the hair stands out less at the side.
    paint(0.2f, 0.2f);
    const int trimmed = draw();
    EXPECT_GT(trimmed, 0);
    EXPECT_LT(trimmed, allLong - allLong / 5) << "a cut shows as shorter hair: long " << allLong << ", cut " << trimmed;
}

}  // namespace
}  // namespace Game
