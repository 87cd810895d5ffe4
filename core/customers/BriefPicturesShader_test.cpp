/*
 * Tests the picture layout at three levels: the bare coordinate arithmetic, the CPU colours of a
 * material filled by the picture frame, and a rendered image compared between the CPU and GL ES
 * back ends. The fixture supplies four single-colour pictures, so a colour alone tells which
 * picture was drawn at a point. The last test needs a working GL ES context and skips its second
 * half without one.
 */
#include "core/customers/BriefPicturesShader.h"

#include <gtest/gtest.h>

#include "core/customers/PictureFrames.h"
#include "core/customers/TextureHelper.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/gl/GlesRenderBackend.h"
#include "testing/PrimitiveMeshes.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "testing/EngineFixture.h"

namespace Game {
namespace {

TEST(BriefPicturesShader, OnePictureFillsTwoStackAndThreeOrFourShareAGrid) {
    struct Case {
        int count;
        engine::Vector2 uv;
        int slot;
    };
    // The -1 rows cover the different ways to hit paper: no pictures at all, a point inside the
    // margin (0.01 is less than 0.04), the empty fourth cell of three pictures, and the far
    // corner, where the margin applies again.
    for (const Case& c :
         {Case{0, {0.5f, 0.5f}, -1}, Case{1, {0.5f, 0.5f}, 0}, Case{1, {0.01f, 0.5f}, -1}, Case{2, {0.5f, 0.25f}, 0},
          Case{2, {0.5f, 0.75f}, 1}, Case{3, {0.25f, 0.25f}, 0}, Case{3, {0.75f, 0.25f}, 1}, Case{3, {0.25f, 0.75f}, 2},
          Case{3, {0.75f, 0.75f}, -1}, Case{4, {0.75f, 0.75f}, 3}, Case{4, {1.0f, 1.0f}, -1}}) {
        engine::Vector2 local;
        EXPECT_EQ(BriefPicturesShader::Locate(c.uv, c.count, local), c.slot)
                << c.count << " at " << c.uv.x << "," << c.uv.y;
    }
    engine::Vector2 local;
    // Doubling gives (0.5, 1.5), the second row's first cell, and removing the margin leaves the
    // picture's centre.
    BriefPicturesShader::Locate({0.25f, 0.75f}, 4, local);  // the middle of the third cell
    EXPECT_NEAR(local.x, 0.5f, 1e-5f);
    EXPECT_NEAR(local.y, 0.5f, 1e-5f);
}

class BriefPicturesFrameTest : public engine::test::EngineFixture {
protected:
    // The active target is let go before the pool is emptied, so no pooled texture is still in use
    // as the target.
    ~BriefPicturesFrameTest() override {
        engine::RenderTexture::SetActive(nullptr);
        engine::RenderTexture::ClearTemporaryPool();
    }
    // Four single-colour pictures: red, green, blue, yellow.
    static std::vector<std::shared_ptr<engine::Texture>> Pictures() {
        std::vector<std::shared_ptr<engine::Texture>> pictures;
        for (const auto& colour : kColours) {
            // Texels of one colour give that colour wherever the picture is sampled, with or
            // without filtering.
            auto picture = std::make_shared<engine::Texture2D>(2, 2);
            for (int y = 0; y < 2; ++y)
                for (int x = 0; x < 2; ++x) picture->SetPixel(x, y, colour);
            picture->Apply();
            pictures.push_back(picture);
        }
        return pictures;
    }
    static MultipleImagesPictureFrame* MakeFrame(engine::GameObject* object) {
        // Registering here keeps each test independent of the others, because the lookup by name
        // below needs the shader to be there already.
        BriefPicturesShader::Register();
        auto* renderer = object->AddComponent<engine::MeshRenderer>();
        renderer->SetSharedMaterial(
                std::make_shared<engine::Material>(engine::Shader::Find(BriefPicturesShader::kShaderName)));
        auto* frame = object->AddComponent<MultipleImagesPictureFrame>();
        // The renderer must be assigned before a caller runs Setup, which puts the pictures on its
        // material.
        frame->targetImageRenderer = renderer;
        return frame;
    }
    static constexpr engine::Color kColours[] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 0, 1}};
};

TEST_F(BriefPicturesFrameTest, FourPicturesOfTheFrameShowInFourPlacesOfThePaper) {
    auto* frame = MakeFrame(engine::GameObject::Create("Pictures"));
    const auto pictures = Pictures();
    const auto& colours = kColours;
    frame->Setup(pictures);
    // The centres of the four cells in slot order, row by row, so index i belongs to picture i.
    const engine::Vector2 middles[] = {{0.25f, 0.25f}, {0.75f, 0.25f}, {0.25f, 0.75f}, {0.75f, 0.75f}};
    for (int i = 0; i < 4; ++i) {
        const engine::Color c = BriefPicturesShader::Sample(*frame->GetMaterial(), middles[i]);
        EXPECT_NEAR(c.r, colours[i].r, 0.01f) << i;
        EXPECT_NEAR(c.g, colours[i].g, 0.01f) << i;
        EXPECT_NEAR(c.b, colours[i].b, 0.01f) << i;
    }
    // Three pictures leave the fourth place as paper.
    frame->Setup({pictures[0], pictures[1], pictures[2]});
    // The same frame showed a fourth picture a moment ago. With a count of three its slot is not
    // drawn, and the paper colour comes back unchanged, so exact equality holds.
    const engine::Color paper = BriefPicturesShader::Sample(*frame->GetMaterial(), middles[3]);
    EXPECT_TRUE(paper == frame->GetMaterial()->MainColor());
}

TEST_F(BriefPicturesFrameTest, TheGlesBackEndLaysOutThePicturesAsTheCpuDoes) {
    auto* paper = engine::GameObject::Create("Pictures");
    // One unit in front of the camera, where a 60 degree field of view spans about 1.15 units (2 *
    // tan 30°).
    paper->GetTransform()->SetPosition(engine::Vector3(0, 0, 1));
    paper->AddComponent<engine::MeshFilter>()->SetSharedMesh(engine::test::MakeQuadMesh());
    MakeFrame(paper)->Setup(Pictures());
    auto* camera = engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
    // The camera stays disabled because the test calls Render itself, once per back end.
    camera->SetEnabled(false);
    camera->SetFieldOfView(60.0f);
    // The colours at the middles of the four quarters of the picture.
    auto render = [&] {
        auto target = engine::RenderTexture::GetTemporary(32, 32, 24);
        camera->SetTargetTexture(target);
        camera->Render();
        camera->SetTargetTexture(nullptr);
        // Copies the target into a texture whose pixels can be read, since GetPixel is needed
        // below.
        const auto shot = TextureHelper::GetReadableCopy(target, engine::TextureWrapMode::Clamp,
                                                         engine::TextureFormat::ARGB32, false, true);
        std::vector<engine::Color> quarters;
        // Pixels 10 and 22 lie on either side of the centre at 16, so each pair falls in a
        // different quarter, listed in slot order.
        for (auto [x, y] : {std::pair{10, 10}, {22, 10}, {10, 22}, {22, 22}}) quarters.push_back(shot->GetPixel(x, y));
        return quarters;
    };
    // Rendered before the GL ES back end is installed, so this is the reference image.
    const auto cpu = render();
    // The four colours must differ pairwise; otherwise a blank or one-picture image could pass the
    // comparison with the GPU.
    for (int i = 0; i < 4; ++i)
        for (int j = i + 1; j < 4; ++j) EXPECT_FALSE(cpu[i] == cpu[j]) << i << " " << j;

    std::string error;
    auto backend = engine::GlesRenderBackend::Create({}, &error);
    // The CPU checks above have already run, so a machine without GL ES still tests that half.
    if (!backend) GTEST_SKIP() << "no GL ES 3.1 here: " << error;
    engine::Graphics::SetBackend(std::move(backend));
    const auto gpu = render();
    // Targets drawn with this back end leave the pool while it is still installed; only then is it
    // removed, so later tests do not render through it.
    engine::RenderTexture::ClearTemporaryPool();
    engine::Graphics::SetBackend(nullptr);
    for (int i = 0; i < 4; ++i) {
        // The tolerance of 0.05 allows for small rounding and filtering differences, yet is far
        // below the gap of 1 between the picture colours' channels.
        EXPECT_NEAR(gpu[i].r, cpu[i].r, 0.05f) << i;
        EXPECT_NEAR(gpu[i].g, cpu[i].g, 0.05f) << i;
        EXPECT_NEAR(gpu[i].b, cpu[i].b, 0.05f) << i;
    }
}

}  // namespace
}  // namespace Game
