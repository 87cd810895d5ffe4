/*
 * Tests the skin shader in two ways. The fixture test draws a lit quad with the GL ES back end and
 * the CPU rasteriser and compares pixels, first to find the inked side and then to check that both
 * agree. The plain test calls Albedo directly, without rendering, and checks each layer against
 * numbers worked out by hand.
 */
#include "core/customers/TattooSkinShader.h"

#include <gtest/gtest.h>

#include "engine/render/Light.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/Shader.h"
#include "testing/GlesFixture.h"
#include "testing/PrimitiveMeshes.h"

namespace Game {
namespace {

using engine::Color;
using engine::test::ColorNear;

// The two back ends round and filter differently; skin and ink must still agree to a few 8-bit steps.
constexpr float kBackEndTolerance = 4.0f / 255.0f;

class TattooSkinShaderTest : public engine::test::GlesFixture {
protected:
    void SetUp() override {
        GlesFixture::SetUp();
        // Has to precede the Find below, which looks the shader up by name for the material.
        TattooSkinShader::Register();
        _target = std::make_shared<engine::RenderTexture>(32, 32, 24);
        engine::Camera* camera = MakeCamera({0, 0, -1}, engine::Vector3::Zero(), _target, Color(0, 0, 0, 1));
        camera->SetOrthographic(true);
        // Half the height of the view: it is 1 unit high, the same as the quad, so the skin fills
        // the picture and every sampled pixel lies on it.
        camera->SetOrthographicSize(0.5f);
        _skin = std::make_shared<engine::Material>(engine::Shader::Find(TattooSkinShader::kShaderName));
        _skin->SetColor("_Color", kSkin);
        MakeMeshObject(engine::test::MakeQuadMesh(1.0f), _skin, engine::Vector3::Zero());
        engine::GameObject* sun = engine::GameObject::Create("Sun");
        // Shines along +z, the way the camera looks from z = -1, so the visible face is lit.
        sun->GetTransform()->SetForward(engine::Vector3(0, 0, 1));
        sun->AddComponent<engine::Light>()->SetType(engine::LightType::Directional);
    }

    // One frame on the GL ES back end, or on the CPU rasteriser in its place; the pixel at (x, y).
    Color Render(bool gpu, int x, int y) {
        std::unique_ptr<engine::IRenderBackend> gl;
        // SetBackend hands back the previous back end; gl keeps the GL ES one alive during the CPU
        // frame. It stays null for a GPU frame, so nothing is put back then.
        if (!gpu) gl = engine::Graphics::SetBackend(std::make_unique<engine::NullRenderBackend>());
        Step();
        const Color c = Pixel(*_target, x, y);
        if (gl) engine::Graphics::SetBackend(std::move(gl));
        return c;
    }

    // Red is well above blue, so comparing the two channels is enough to recognise skin.
    static constexpr Color kSkin{0.9f, 0.75f, 0.6f, 1.0f};
    std::shared_ptr<engine::RenderTexture> _target;
    std::shared_ptr<engine::Material> _skin;
};

TEST_F(TattooSkinShaderTest, InkShowsWherePaintedAndBothBackEndsAgree) {
    // Taken before any work texture is set, as the reference for the unpainted side later.
    const Color plainSkin = Render(true, 27, 16);
    EXPECT_GT(plainSkin.r, 0.3f);
    EXPECT_GT(plainSkin.r, plainSkin.b);

    // A stroke of blue ink over the right half.
    auto tattoo = std::make_shared<engine::Texture2D>(4, 4);
    auto paint = std::make_shared<engine::Texture2D>(4, 4);
    // Point filtering keeps the border between ink and skin sharp, so no blended texels blur the
    // comparison.
    tattoo->SetFilterMode(engine::FilterMode::Point);
    paint->SetFilterMode(engine::FilterMode::Point);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            // Only red, the ink's opacity, is set; zero green and alpha keep dirt and stencil out
            // of this test.
            tattoo->SetPixel(x, y, Color(x >= 2 ? 1.0f : 0.0f, 0, 0, 0));
            paint->SetPixel(x, y, x >= 2 ? Color(0.1f, 0.2f, 0.9f, 1) : Color(1, 1, 1, 1));
        }
    tattoo->Apply();
    paint->Apply();
    _skin->SetTexture("_TattooTex", tattoo);
    _skin->SetTexture("_PaintTex", paint);

    // The quad faces the camera, so the image is mirrored: find the inked side through the CPU copy's layout.
    const Color a = Render(true, 27, 16), b = Render(true, 4, 16);
    // Columns 4 and 27 mirror each other in a picture 32 wide (31 - 27 = 4), so one lies on each
    // half. The ink's blue of 0.9 against the skin's 0.6 tells them apart under the same light.
    const Color& ink = a.b > b.b ? a : b;
    const Color& skin = a.b > b.b ? b : a;
    const int inkX = a.b > b.b ? 27 : 4, skinX = a.b > b.b ? 4 : 27;
    EXPECT_GT(ink.b, ink.r + 0.2f) << "ink drawn blue";
    EXPECT_GT(skin.r, skin.b) << "unpainted skin stays skin";
    EXPECT_TRUE(ColorNear(skin, plainSkin, kBackEndTolerance)) << "the other side keeps its skin";

    // Two rows on each side, a quarter and three quarters of the way through the picture, so that
    // agreement does not rest on a single spot.
    for (const auto& [x, y] : {std::pair{inkX, 8}, std::pair{inkX, 24}, std::pair{skinX, 8}, std::pair{skinX, 24}}) {
        const Color gpu = Render(true, x, y), cpu = Render(false, x, y);
        EXPECT_TRUE(ColorNear(gpu, cpu, kBackEndTolerance)) << "at " << x << "," << y;
    }
}

TEST(TattooSkinShaderAlbedo, LayersStencilInkAndDirtOverTheSkin) {
    TattooSkinShader::Register();
    engine::Material skin(engine::Shader::Find(TattooSkinShader::kShaderName));
    skin.SetColor("_Color", Color(1, 0.8f, 0.6f, 1));
    // No work texture is set yet, so Albedo returns the tint unchanged and the tolerance can be
    // tiny.
    EXPECT_TRUE(ColorNear(TattooSkinShader::Albedo(skin, 0.5f, 0.5f), Color(1, 0.8f, 0.6f, 1), 1e-5f));
    // With a single texel, the sample at (0.5, 0.5) reads just the value each case writes.
    auto work = std::make_shared<engine::Texture2D>(1, 1);
    auto paint = std::make_shared<engine::Texture2D>(1, 1);
    skin.SetTexture("_TattooTex", work);
    skin.SetTexture("_PaintTex", paint);
    // Each case raises one channel at most, so a wrong result points to one layer. Full dirt on
    // red 1, for instance, gives 1 - 0.65 * 0.6 = 0.61.
    const struct {
        Color work, paint, expected;
    } cases[] = {
            {Color(0, 0, 0, 0), Color(1, 1, 1, 1), Color(1, 0.8f, 0.6f, 1)},  // nothing done yet
            {Color(1, 0, 0, 0), Color(0, 0, 1, 1), Color(0, 0, 1, 1)},        // full ink
            {Color(0, 1, 0, 0), Color(1, 1, 1, 1),
             Color(1 - 0.65f * 0.6f, 0.8f - 0.72f * 0.6f, 0.6f - 0.52f * 0.6f, 1)},  // dirt
            {Color(0, 0, 0, 1), Color(1, 1, 1, 1),
             Color(1 - 0.72f * 0.7f, 0.8f - 0.64f * 0.7f, 0.6f - 0.15f * 0.7f, 1)},  // the stencil's print
    };
    for (const auto& c : cases) {
        // The material shares these textures, so new pixels reach Albedo without setting them on
        // it again.
        work->SetPixel(0, 0, c.work);
        work->Apply();
        paint->SetPixel(0, 0, c.paint);
        paint->Apply();
        EXPECT_TRUE(ColorNear(TattooSkinShader::Albedo(skin, 0.5f, 0.5f), c.expected, 2.0f / 255.0f));
    }
}

}  // namespace
}  // namespace Game
