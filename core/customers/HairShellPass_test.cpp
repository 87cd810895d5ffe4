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
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(0.5f);
    // Height: left half bald, right half full length.
    auto height = std::make_shared<engine::Texture2D>(4, 4, engine::TextureFormat::R8);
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
    EXPECT_EQ(_backend->DrawCallCount() - drawsBefore, HairShellPass::kDefaultShellCount);
    EXPECT_TRUE(ColorNear(Pixel(*target, 4, 16), Color(0, 0, 0, 1), kByte));
    const Color right = Pixel(*target, 27, 16);
    EXPECT_GT(right.r, 0.1f);
    EXPECT_LT(right.g + right.b, 0.02f);

    // From a grazing angle the shells stand out of the surface: longer hair hides more of the background.
    auto coverage = [&](float h) {
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) height->SetPixel(x, y, Color(h, 0, 0, 1));
        height->Apply();
        camera->GetTransform()->SetPosition({-0.8f, 0, -0.25f});
        camera->GetTransform()->SetEulerAngles({0, 72, 0});
        camera->SetOrthographicSize(0.3f);
        Step();
        return target->Width() * target->Height() - CountNear(*target, Color(0, 0, 0, 1), kByte);
    };
    const int shortHair = coverage(0.25f), longHair = coverage(1.0f);
    EXPECT_GT(shortHair, 0);
    EXPECT_GT(longHair, shortHair + shortHair / 4) << "short " << shortHair << ", long " << longHair;

    // Without a painted length there is no hair at all.
    hair->SetTexture("_HairHeight", nullptr);
    const long drawsNow = _backend->DrawCallCount();
    Step();
    EXPECT_EQ(_backend->DrawCallCount(), drawsNow);
}

TEST(HairShellPassOnTheCpu, HairShowsItsColourOnlyWhereLengthIsPainted) {
    HairShellPass::Register();
    auto height = std::make_shared<engine::Texture2D>(2, 1, engine::TextureFormat::R8);
    height->SetFilterMode(engine::FilterMode::Point);
    height->SetPixels({Color(0, 0, 0, 1), Color(0.5f, 0, 0, 1)});
    auto colour = std::make_shared<engine::Texture2D>(1, 1);
    colour->SetPixel(0, 0, Color(0, 1, 0, 1));
    engine::Material hair(engine::Shader::Find(HairShellPass::kShaderName));
    hair.SetTexture("_HairHeight", height);
    hair.SetTexture("_HairColorTex", colour);
    auto target = std::make_shared<engine::RenderTexture>(8, 8);
    engine::RenderTexture::SetActive(target);
    engine::GL::Clear(false, true, Color(0, 0, 0, 1));
    engine::GL::PushMatrix();
    engine::GL::LoadOrtho();
    ASSERT_TRUE(hair.SetPass(0));
    engine::Graphics::DrawMeshNow(*engine::test::MakeQuadMesh(1.0f), engine::Matrix4x4::Translate({0.5f, 0.5f, 0}));
    engine::GL::PopMatrix();
    engine::RenderTexture::SetActive(nullptr);
    EXPECT_TRUE(ColorNear(target->CpuPixels().GetClamped(1, 4), Color(0, 0, 0, 1), kByte));
    EXPECT_TRUE(ColorNear(target->CpuPixels().GetClamped(6, 4), Color(0, 1, 0, 1), kByte));
}

}  // namespace
}  // namespace Game
