/*
 * Checks the GL ES back end against computed colours, against its own upload, download and draw
 * counters, and against the pictures the null back end draws on the CPU. A typical test builds a
 * small scene, runs frames with Step and reads the target's pixels, which first brings what the
 * GPU drew back into the CPU copy. Tests that compare both back ends swap the installed one
 * through Graphics::SetBackend, which hands over the previous one, and put it back afterwards. The
 * shader and pass registries, the screen size and SDL's driver variable outlive a test, so the
 * tests that change them undo the change.
 */
#include "engine/render/gl/GlesRenderBackend.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/io/Log.h"
#include "engine/jobs/JobSystem.h"
#include "engine/math/Quaternion.h"
#include "engine/render/AsyncGPUReadback.h"
#include "engine/render/ColorAdjustments.h"
#include "engine/render/Camera.h"
#include "engine/render/GL.h"
#include "engine/render/Graphics.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "engine/render/Volume.h"
#include "engine/render/VolumeProfile.h"
#include "engine/render/gl/GlesShaders.h"
#include "testing/CubeMesh.h"
#include "testing/GlesFixture.h"
#include "testing/PrimitiveMeshes.h"

namespace engine {
namespace {

using test::ColorNear;
using test::kByte;

class GlesTest : public test::GlesFixture {};

// Ambient light multiplies the albedo channel by channel, so the cube's front face, seen at the
// middle of the target, has one exact colour to compare on either back end.
TEST_F(GlesTest, TheScenesAmbientLightLightsWhatNoLightReachesOnBothBackEnds) {
    auto target = std::make_shared<RenderTexture>(16, 16, 24);
    MakeCamera({0, 0, -3}, Vector3::Zero(), target, Color(0, 0, 0, 1));
    const Color albedo(0.8f, 0.6f, 0.4f, 1.0f);
    auto material = std::make_shared<Material>(Shader::Find("Standard"));
    material->SetMainTexture(SolidTexture(4, albedo));
    MakeMeshObject(test::MakeCubeMesh(), material, Vector3::Zero());
    // No light in the scene: the ambient alone lights the cube.
    const struct {
        Color ambient;
    } cases[] = {{Color(0.2f, 0.2f, 0.2f, 1)}, {Color(1.0f, 0.5f, 0.25f, 1)}, {Color(0, 0, 0, 1)}};
    for (const auto& c : cases) {
        // The first case leaves RenderSettings untouched, so it also pins the default ambient
        // light at 0.2 grey; only the later cases set a value.
        if (c.ambient != Color(0.2f, 0.2f, 0.2f, 1)) RenderSettings::SetAmbientLight(c.ambient);
        // For the ambient (1, 0.5, 0.25) this gives 0.8 * 1 = 0.8, 0.6 * 0.5 = 0.3 and 0.4 * 0.25
        // = 0.1; black ambient must leave the cube black.
        const Color expected(albedo.r * c.ambient.r, albedo.g * c.ambient.g, albedo.b * c.ambient.b, 1);
        for (bool gpu : {true, false}) {
            std::unique_ptr<IRenderBackend> gl;
            // SetBackend returns the back end it replaces. Holding that one here keeps it alive,
            // with its GPU mirrors, while the null back end draws the same scene.
            if (!gpu) gl = Graphics::SetBackend(std::make_unique<NullRenderBackend>());
            Step();
            EXPECT_TRUE(ColorNear(Pixel(*target, 8, 8), expected, 2 * kByte))
                    << (gpu ? "GL ES" : "CPU") << " under ambient " << c.ambient.r << "," << c.ambient.g;
            // The pointer is set only in the CPU round, so the GL ES back end returns before the
            // next ambient is tried on the GPU.
            if (gl) Graphics::SetBackend(std::move(gl));
        }
    }
}

// Draws one frozen moment of the particle simulation twice, first on the GPU and then on the CPU,
// and compares the pictures statistically, because single edge pixels may differ.
TEST_F(GlesTest, ParticlesDrawTheSameOnTheGpuAndOnTheCpu) {
    auto target = std::make_shared<RenderTexture>(64, 64, 24);
    MakeCamera({0, 0, -4}, Vector3::Zero(), target, Color(0.1f, 0.1f, 0.2f, 1));
    // A blended cloud in front of an additive glow, both spread in a cone, over a lit cube behind them.
    auto cube = std::make_shared<Material>(Shader::Find("Standard"));
    cube->SetMainTexture(SolidTexture(4, Color(0.6f, 0.6f, 0.6f, 1)));
    MakeMeshObject(test::MakeCubeMesh(), cube, Vector3(0, 0, 2));
    // Builds one emitter with a fixed burst: play on awake is off, so its particles are the 40
    // emitted here. A null shader name keeps the component's default material.
    auto system = [](Vector3 at, Color color, const char* shader) {
        auto* ps = GameObject::Create("Fx")->AddComponent<ParticleSystem>();
        ps->GetTransform()->SetPosition(at);
        ps->GetTransform()->SetEulerAngles(Vector3(0, 0, 0));
        ps->SetPlayOnAwake(false);
        ps->SetShapeAngle(35.0f);
        ps->SetStartSpeed(0.5f);
        ps->SetStartSize(0.5f);
        ps->SetStartColor(color);
        if (shader) ps->SetSharedMaterial(std::make_shared<Material>(Shader::Find(shader)));
        ps->Emit(40);
        return ps;
    };
    system(Vector3(-0.4f, 0, -1), Color(1, 0.3f, 0.2f, 0.7f), nullptr);
    system(Vector3(0.4f, 0, -0.5f), Color(0.2f, 0.9f, 0.4f, 0.5f), "Particles/Additive");
    Step(1, 0.5f);
    std::vector<Color> gpu;
    // The GPU picture is copied out now because the second frame draws into the same target and
    // would replace it.
    for (int i = 0; i < target->CpuPixels().PixelCount(); ++i) gpu.push_back(target->CpuPixels().Get(i));
    auto gl = Graphics::SetBackend(std::make_unique<NullRenderBackend>());
    JobSystem::CompleteAll();
    // The same frame again: nothing moves while paused.
    for (ParticleSystem* ps : ParticleSystem::ActiveSystems()) ps->Pause();
    // The systems must be paused before this step: it passes another half second, which would
    // otherwise carry the particles on and make the two pictures differ for a reason unrelated to
    // drawing.
    Step(1, 0.5f);
    int differing = 0, particlePixels = 0;
    float total = 0.0f;
    for (int i = 0; i < target->CpuPixels().PixelCount(); ++i) {
        const Color cpu = target->CpuPixels().Get(i);
        // The difference of a pixel is that of its worst colour channel; alpha is left out.
        const float d = std::max({std::abs(cpu.r - gpu[i].r), std::abs(cpu.g - gpu[i].g), std::abs(cpu.b - gpu[i].b)});
        total += d;
        if (d > 0.1f) ++differing;
        // Background (0.1, 0.1, 0.2) and grey cube have equal red and green, so a gap between
        // those two channels marks a pixel that a reddish or greenish particle has tinted. This
        // guards against two empty pictures agreeing.
        if (std::abs(gpu[i].r - gpu[i].g) > 0.15f) ++particlePixels;
    }
    // Edges of sprites and quads fall on different pixels here and there; the picture is the same.
    EXPECT_GT(particlePixels, 80) << "the particles cover a good part of the view";
    // Two limits work together: the mean over all 64 * 64 = 4096 pixels must be tiny, and fewer
    // than 40 of them may be off by more than 0.1. The first catches a slight shift everywhere,
    // the second a local error.
    EXPECT_LT(total / static_cast<float>(gpu.size()), 2.0f * kByte);
    EXPECT_LT(differing, 40);
    Graphics::SetBackend(std::move(gl));
}

// Covers the whole path of a lit draw in one picture: clear colour, texture, object rotation,
// directional light and ambient.
TEST_F(GlesTest, LitTexturedCubeDrawsOffscreen) {
    EXPECT_EQ(Graphics::Backend()->Name(), "gles");
    auto target = std::make_shared<RenderTexture>(64, 64, 24);
    const Color background(0.1f, 0.2f, 0.3f, 1.0f);
    MakeCamera({0, 0, -3}, Vector3::Zero(), target, background);
    const Color albedo(0.9f, 0.5f, 0.2f, 1.0f);
    auto material = std::make_shared<Material>(Shader::Find("Standard"));
    material->SetMainTexture(SolidTexture(4, albedo));
    // Turned 30 degrees: the front face looks left of the camera, the right face looks away from the light.
    MakeMeshObject(test::MakeCubeMesh(), material, Vector3::Zero(), {0, 30, 0});
    GameObject* sun = GameObject::Create("Sun");
    // The light travels along (0.89, 0, 0.45). The front face's normal is (-0.5, 0, -0.87), so n.l
    // is 0.45 + 0.39 = 0.83; the right face's normal (0.87, 0, -0.5) gives -0.55, which counts as
    // no light at all.
    sun->GetTransform()->SetForward(Vector3(1, 0, 0.5f).Normalized());
    sun->AddComponent<Light>()->SetType(LightType::Directional);

    Step();

    for (auto [x, y] : {std::pair{0, 0}, {63, 0}, {0, 63}, {63, 63}})
        EXPECT_TRUE(ColorNear(Pixel(*target, x, y), background, 1.5f * kByte)) << x << "," << y;
    // Front face: n.l = 0.83 plus 0.2 ambient, in the texture's hue.
    const Color centre = Pixel(*target, 32, 32);
    EXPECT_NEAR(centre.r, std::min(1.0f, 0.9f * 1.03f), 0.05f);
    EXPECT_NEAR(centre.g, 0.5f * 1.03f, 0.05f);
    EXPECT_NEAR(centre.b, 0.2f * 1.03f, 0.05f);
    // The two pixels lie on either side of the cube's vertical edge, one on the front face and one
    // on the right. Their brightness should differ about fivefold, 1.03 against 0.2, so the factor
    // of two below leaves a wide margin.
    const Color lit = Pixel(*target, 26, 32), shaded = Pixel(*target, 41, 32);
    EXPECT_GT(lit.r + lit.g + lit.b, 2.0f * (shaded.r + shaded.g + shaded.b));
    // Unlit by the sun: ambient only.
    EXPECT_NEAR(shaded.g, 0.5f * 0.2f, 0.03f);
    EXPECT_GE(_backend->DrawCallCount(), 1);
}

// Checks which way up a texture is drawn and that uploads follow changes of the asset, not frames.
TEST_F(GlesTest, TexturesKeepTheirOrientationAndReuploadOnlyWhenChanged) {
    auto target = std::make_shared<RenderTexture>(32, 32);
    Camera* camera = MakeCamera({0, 0, -1}, Vector3::Zero(), target, Color(0, 0, 0, 1));
    camera->SetOrthographic(true);
    // Half the view height is 0.5, so the unit quad exactly fills the target and each of the four
    // texels covers a block of 16 by 16 pixels. The probes at 4 and 27 lie well inside the blocks.
    camera->SetOrthographicSize(0.5f);
    // Bottom row red, green; top row blue, white: texel row 0 is the bottom of the image.
    auto texture = std::make_shared<Texture2D>(2, 2);
    // Point filtering keeps each block one flat colour; blending between texels would spoil the
    // exact comparison.
    texture->SetFilterMode(FilterMode::Point);
    texture->SetPixels({Color(1, 0, 0, 1), Color(0, 1, 0, 1), Color(0, 0, 1, 1), Color(1, 1, 1, 1)});
    texture->Apply();
    auto material = std::make_shared<Material>(Shader::Find("Unlit/Texture"));
    material->SetMainTexture(texture);
    MakeMeshObject(test::MakeQuadMesh(1.0f), material, Vector3::Zero());

    Step();
    EXPECT_TRUE(ColorNear(Pixel(*target, 4, 4), Color(1, 0, 0, 1), kByte));
    EXPECT_TRUE(ColorNear(Pixel(*target, 27, 4), Color(0, 1, 0, 1), kByte));
    EXPECT_TRUE(ColorNear(Pixel(*target, 4, 27), Color(0, 0, 1, 1), kByte));
    EXPECT_TRUE(ColorNear(Pixel(*target, 27, 27), Color(1, 1, 1, 1), kByte));
    // Counts are taken after the first frame has uploaded everything. The Pixel calls above have
    // also read the target back by now, and that must not count as a CPU edit, or the target would
    // be uploaded again in the next frame.
    const long uploads = _backend->TextureUploadCount(), meshUploads = _backend->MeshUploadCount();

    Step();  // nothing changed: nothing uploaded
    EXPECT_EQ(_backend->TextureUploadCount(), uploads + 0);
    EXPECT_EQ(_backend->MeshUploadCount(), meshUploads);

    texture->SetPixel(0, 0, Color(1, 1, 0, 1));
    texture->Apply();
    Step();
    // Apply after the changed texel is one change, so one upload follows however many frames used
    // the old contents.
    EXPECT_EQ(_backend->TextureUploadCount(), uploads + 1);
    EXPECT_TRUE(ColorNear(Pixel(*target, 4, 4), Color(1, 1, 0, 1), kByte));
}

// Repeats the partial upload for three formats, since each stores its texels at a different size
// and the row and offset arithmetic has to hold for all of them.
TEST_F(GlesTest, AChangedRegionUploadsOnlyItsRectangle) {
    for (TextureFormat format : {TextureFormat::RGBA32, TextureFormat::RGB24, TextureFormat::RGBAFloat}) {
        SCOPED_TRACE(static_cast<int>(format));
        auto target = std::make_shared<RenderTexture>(32, 32);
        Camera* camera = MakeCamera({0, 0, -1}, Vector3::Zero(), target, Color(0, 0, 0, 1));
        camera->SetOrthographic(true);
        camera->SetOrthographicSize(0.5f);
        auto texture = std::make_shared<Texture2D>(32, 32, format, false);
        texture->SetFilterMode(FilterMode::Point);
        texture->SetPixels(std::vector<Color>(32 * 32, Color(1, 1, 1, 1)));
        auto material = std::make_shared<Material>(Shader::Find("Unlit/Texture"));
        material->SetMainTexture(texture);
        GameObject* quad = MakeMeshObject(test::MakeQuadMesh(1.0f), material, Vector3::Zero());
        Step();
        // Both differences below are measured from this baseline, so the second one still includes
        // the 60 texels of the first.
        const long texels = _backend->UploadedTexelCount();

        const RectInt region(8, 4, 10, 6);
        // The region only announces what will change; the returned pixels are still those of the
        // whole texture, which is why the index below uses the full row length of 32.
        auto& pixels = texture->EditPixels(region);
        for (int y = region.y; y < region.y + region.height; ++y)
            for (int x = region.x; x < region.x + region.width; ++x) pixels.Set(y * 32 + x, Color(1, 0, 0, 1));
        Step();
        // The rectangle is 10 wide and 6 high, so 60 texels are sent instead of 1024.
        EXPECT_EQ(_backend->UploadedTexelCount() - texels, 60);
        EXPECT_TRUE(ColorNear(Pixel(*target, 12, 6), Color(1, 0, 0, 1), kByte));
        EXPECT_TRUE(ColorNear(Pixel(*target, 2, 2), Color(1, 1, 1, 1), kByte));
        // Target and texture are both 32 by 32 and the quad fills the view, so one texel is one
        // pixel and the count shows that the rectangle neither grew nor moved elsewhere.
        EXPECT_EQ(CountNear(*target, Color(1, 0, 0, 1), kByte), 60);

        // A change of the whole texture (and one before any upload) still sends every texel.
        texture->EditPixels().Fill(Color(0, 1, 0, 1));
        Step();
        EXPECT_EQ(_backend->UploadedTexelCount() - texels, 60 + 32 * 32);
        EXPECT_EQ(CountNear(*target, Color(0, 1, 0, 1), kByte), 32 * 32);
        // Quad and camera go at once, so the next format's frame does not draw this round's
        // objects as well.
        Object::DestroyImmediate(quad);
        Object::DestroyImmediate(camera->GetGameObject());
    }
}

// GPU mirrors are keyed by the asset's Id(). Were they keyed by address, the second texture would
// match the first in both address and version, no upload would happen and the quad would stay red.
TEST_F(GlesTest, ANewTextureAtAFreedTexturesAddressIsNotMistakenForIt) {
    auto target = std::make_shared<RenderTexture>(8, 8);
    Camera* camera = MakeCamera({0, 0, -1}, Vector3::Zero(), target, Color(0, 0, 0, 1));
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(0.5f);
    auto material = std::make_shared<Material>(Shader::Find("Unlit/Texture"));
    MakeMeshObject(test::MakeQuadMesh(1.0f), material, Vector3::Zero());
    // Two textures made by the same calls (so the same version) in the same memory, one after the other; the
    // first goes while another back end is installed, so this one never hears of it.
    alignas(Texture2D) unsigned char storage[sizeof(Texture2D)];
    for (const Color colour : {Color(1, 0, 0, 1), Color(0, 0, 1, 1)}) {
        // Placement new puts both textures into the same array, which makes the reused address
        // certain instead of leaving it to the allocator.
        auto* texture = new (storage) Texture2D(4, 4);
        texture->SetPixels(std::vector<Color>(16, colour));
        texture->Apply();
        // The deleter only runs the destructor, because the memory belongs to the array above and
        // must not be freed.
        material->SetMainTexture(std::shared_ptr<Texture>(texture, [](Texture* t) { t->~Texture(); }));
        Step();
        EXPECT_TRUE(ColorNear(Pixel(*target, 4, 4), colour, kByte));
        // The GL ES back end is taken out first, so the release of the texture in the next line
        // does not reach it and its mirror of the dead texture stays behind.
        auto gles = Graphics::SetBackend(nullptr);
        // The material held the last reference, so the texture is destroyed here, before the loop
        // builds the next one in the same storage.
        material->SetMainTexture(nullptr);
        Graphics::SetBackend(std::move(gles));
    }
}

// Follows one target through its three ways between GPU and CPU: a direct read, an asynchronous
// read, and an edit on the CPU that has to go back up.
TEST_F(GlesTest, RenderTextureDrawnByACameraReadsBackOnTheCpu) {
    auto target = std::make_shared<RenderTexture>(16, 16, 16);
    Camera* camera = MakeCamera({0, 0, -1}, Vector3::Zero(), target, Color(0, 0, 1, 1));
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(0.5f);
    auto material = std::make_shared<Material>(Shader::Find("Unlit/Color"));
    material->SetMainColor(Color(1, 0.5f, 0, 1));
    MakeMeshObject(test::MakeQuadMesh(0.5f), material, Vector3::Zero());

    Step();
    // After a camera drew, the newest pixels exist only on the GPU; the flag says the CPU copy is
    // stale until something reads it.
    EXPECT_TRUE(target->IsGpuNewer());
    // Through ReadPixels from the active target, as game code reads it.
    RenderTexture::SetActive(target);
    Texture2D copy(16, 16, TextureFormat::RGBA32, false);
    copy.ReadPixels(Rect(0, 0, 16, 16), 0, 0);
    RenderTexture::SetActive(nullptr);
    EXPECT_FALSE(target->IsGpuNewer());
    // The read through ReadPixels costs exactly one download, and it clears the flag, so later
    // reads can use the CPU copy.
    EXPECT_EQ(_backend->DownloadCount(), 1);
    EXPECT_TRUE(ColorNear(copy.GetPixel(8, 8), Color(1, 0.5f, 0, 1), kByte));
    EXPECT_TRUE(ColorNear(copy.GetPixel(1, 1), Color(0, 0, 1, 1), kByte));
    // The quad is half as wide and high as the view, so it covers 8 by 8 of the 16 by 16 pixels.
    EXPECT_EQ(CountNear(*target, Color(1, 0.5f, 0, 1), kByte), 8 * 8);

    // Asynchronously, as painting and comparison code reads it: the texels of the frame it was asked in.
    material->SetMainColor(Color(0, 1, 1, 1));
    Step();
    auto request = AsyncGPUReadback::Request(target);
    // The colour changes right after the request. Were the texels fetched when the request
    // completes, they would be white; red at 0 below proves that they come from the cyan frame.
    material->SetMainColor(Color(1, 1, 1, 1));
    // The request may take a few frames, so it gets up to three before the test gives up.
    for (int frame = 0; frame < 3 && !request->Done(); ++frame) Step();
    ASSERT_TRUE(request->Done());
    ASSERT_FALSE(request->HasError());
    const auto& data = request->GetData();
    ASSERT_EQ(data.size(), 16u * 16u * 4u);
    // Byte offset of pixel (8, 8) at four bytes per texel: (8 * 16 + 8) * 4 = 544.
    const std::size_t centre = (8 * 16 + 8) * 4;
    EXPECT_EQ(data[centre], 0);
    EXPECT_EQ(data[centre + 1], 255);
    EXPECT_EQ(data[centre + 2], 255);

    // A CPU edit of the read-back pixels goes back up before the next draw, which then covers it.
    target->EditPixels().Fill(Color(0, 1, 0, 1));
    // With clearing on, the camera would wipe the edit and hide a missing upload. Without it the
    // corner stays green only if the edit reached the GPU, while the quad still covers the centre
    // in white.
    camera->SetClearFlags(CameraClearFlags::Nothing);
    Step();
    EXPECT_TRUE(ColorNear(Pixel(*target, 1, 1), Color(0, 1, 0, 1), kByte));
    EXPECT_TRUE(ColorNear(Pixel(*target, 8, 8), Color(1, 1, 1, 1), kByte));
}

// A clamped format would read back 1 here; 2.5 is exactly representable as a float, hence the very
// small tolerance.
TEST_F(GlesTest, FloatRenderTexturesKeepValuesAboveOne) {
    auto target = std::make_shared<RenderTexture>(8, 8, 0, RenderTextureFormat::RFloat);
    Graphics::Backend()->Clear(target.get(), true, true, Color(2.5f, 0, 0, 1));
    EXPECT_NEAR(Pixel(*target, 3, 3).r, 2.5f, 1e-6f);
}

// Shows both routes of an immediate draw on the same target: a shader with a GPU program, then one
// that has only a CPU function.
TEST_F(GlesTest, ImmediateDrawsUseTheGpuOrTheShadersCpuFunction) {
    auto target = std::make_shared<RenderTexture>(16, 16);
    RenderTexture::SetActive(target);
    GL::Clear(true, true, Color(0, 0, 0, 1));
    GL::PushMatrix();
    GL::LoadOrtho();
    Material sprite(Shader::Find("Sprites/Default"));
    sprite.SetMainColor(Color(0, 1, 0, 0.5f));
    // SetPass chooses the material for the DrawMeshNow calls that follow, which take none
    // themselves, so it has to succeed before each draw.
    ASSERT_TRUE(sprite.SetPass(0));
    // Quad of side 0.5 centred on (0.5, 0.5): the middle quarter of the target.
    Graphics::DrawMeshNow(*test::MakeQuadMesh(0.5f), Matrix4x4::Translate({0.5f, 0.5f, 0}));
    // Green at half alpha over black gives 0.5 * 1 + 0.5 * 0 = 0.5. The quad spans 0.25 to 0.75,
    // pixels 4 to 11, so (1, 1) stays black.
    EXPECT_TRUE(ColorNear(Pixel(*target, 8, 8), Color(0, 0.5f, 0, 1), 1.5f * kByte));
    EXPECT_TRUE(ColorNear(Pixel(*target, 1, 1), Color(0, 0, 0, 1), kByte));

    ShaderProgram cpuOnly;
    cpuOnly.fragment = [](const FragmentInput& in, const Material&) { return Color(in.uv.x, in.uv.y, 1, 1); };
    const Shader* shader = Shader::Register("Test/CpuOnly", cpuOnly);
    Material custom(shader);
    ASSERT_TRUE(custom.SetPass(0));
    Graphics::DrawMeshNow(*test::MakeQuadMesh(1.0f), Matrix4x4::Translate({0.5f, 0.5f, 0}));
    GL::PopMatrix();
    // The function returns the uv it receives, so the colour shows where it was evaluated: at
    // pixel centres, 0.5 / 16 for the first pixel and 15.5 / 16 for the last.
    EXPECT_TRUE(ColorNear(Pixel(*target, 0, 0), Color(0.5f / 16, 0.5f / 16, 1, 1), 1.5f * kByte));
    EXPECT_TRUE(ColorNear(Pixel(*target, 15, 8), Color(15.5f / 16, 8.5f / 16, 1, 1), 1.5f * kByte));
    Shader::Unregister("Test/CpuOnly");
}

// The game gives one of its shaders a program and pass of its own: its uniforms reach the program, and each
// Draw of the pass is one draw call. A program that does not build is reported once and the shader draws as if
// it had none.
TEST_F(GlesTest, GameShaderPassDrawsWithItsOwnProgram) {
    ShaderProgram cpu;
    cpu.fragment = [](const FragmentInput&, const Material& m) { return m.MainColor(); };
    Shader::Register("Test/Gain", cpu);
    GlesShaderPass pass;
    pass.fragmentMain = R"(
uniform float u_gain;
void main() { o_color = vec4(u_gain, 0.0, 1.0 - u_gain, 1.0); }
)";
    pass.draw = [](GlesPassContext& context) {
        // The value travels from the material's "_Gain" to the program's u_gain only because this
        // line copies it; the material's own floats are not among the common uniforms.
        context.SetFloat("u_gain", context.GetMaterial().GetFloat("_Gain"));
        context.SetFloat("u_missing", 1.0f);  // ignored
        context.Draw();
        context.Draw();
    };
    // The pass is taken by value, so changing the local variable later has no effect until it is
    // registered again.
    GlesRenderBackend::RegisterShaderPass("Test/Gain", pass);
    auto target = std::make_shared<RenderTexture>(16, 16, 24);
    Camera* camera = MakeCamera({0, 0, -1}, Vector3::Zero(), target, Color(0, 0, 0, 1));
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(0.5f);
    auto material = std::make_shared<Material>(Shader::Find("Test/Gain"));
    material->SetFloat("_Gain", 0.75f);
    // The game's program never reads this green, so green on screen can only come from the
    // built-in program that takes over when the game's fails.
    material->SetColor("_Color", Color(0, 1, 0, 1));
    MakeMeshObject(test::MakeQuadMesh(1.0f), material, Vector3::Zero());
    const long drawsBefore = _backend->DrawCallCount();
    Step();
    EXPECT_EQ(_backend->DrawCallCount() - drawsBefore, 2);
    // A gain of 0.75 gives red 0.75 and blue 1 - 0.75 = 0.25.
    EXPECT_TRUE(ColorNear(Pixel(*target, 8, 8), Color(0.75f, 0, 0.25f, 1), 1.5f * kByte));

    CapturingLogSink log;
    pass.fragmentMain = "void main() { o_color = not_declared; }";
    GlesRenderBackend::RegisterShaderPass("Test/Gain", pass);
    // Two frames draw the broken shader, yet one error is expected: the failure is remembered and
    // not compiled and reported again in each frame.
    Step(2);
    EXPECT_EQ(log.Count(LogType::Error), 1u);
    EXPECT_TRUE(log.Contains(LogType::Error, "Test/Gain"));
    EXPECT_TRUE(ColorNear(Pixel(*target, 8, 8), Color(0, 1, 0, 1), 1.5f * kByte)) << "drawn with the stand-in";

    // Registered passes are static and would outlast this back end, so the test removes its own.
    EXPECT_TRUE(GlesRenderBackend::UnregisterShaderPass("Test/Gain"));
    EXPECT_EQ(GlesRenderBackend::FindShaderPass("Test/Gain"), nullptr);
    Shader::Unregister("Test/Gain");
}

// Chooses SDL's video driver for one test and restores the previous choice.
class VideoDriver {
public:
    // Takes effect for SDL video started while this object lives, so it must be constructed before
    // the back end is created.
    explicit VideoDriver(const char* name) {
        // The old value is copied into a string because setenv may invalidate the pointer that
        // getenv returned.
        if (const char* old = std::getenv("SDL_VIDEODRIVER")) _old = old;
        setenv("SDL_VIDEODRIVER", name, 1);
    }
    ~VideoDriver() {
        // An empty string means the variable had no value before, so it is removed instead of
        // being set to an empty one.
        if (_old.empty())
            unsetenv("SDL_VIDEODRIVER");
        else
            setenv("SDL_VIDEODRIVER", _old.c_str(), 1);
    }

private:
    std::string _old;
};

// Uses no fixture because no GL ES back end is wanted: the start must fail by itself, report why,
// and leave drawing on the CPU working.
TEST(GlesBackendStart, AWindowThatCannotOpenFailsClearlyAndTheNullBackEndStays) {
    VideoDriver driver("no-such-driver");
    GlesOptions options;
    options.window = true;
    std::string error;
    EXPECT_FALSE(GlesRenderBackend::Create(options, &error));
    EXPECT_NE(error.find("OpenGL ES 3.1 is not available: SDL video could not start"), std::string::npos) << error;
    CapturingLogSink log;
    // Create only hands the reason to its caller, whereas Install logs it, once, and leaves the
    // current back end in place.
    EXPECT_FALSE(GlesRenderBackend::Install(options));
    EXPECT_EQ(log.Count(LogType::Error), 1u);
    EXPECT_EQ(Graphics::Backend()->Name(), "null");
    auto target = std::make_shared<RenderTexture>(4, 4);
    Graphics::Backend()->Clear(target.get(), false, true, Color(1, 0, 0, 1));
    EXPECT_TRUE(ColorNear(target->CpuPixels().Get(0), Color(1, 0, 0, 1), kByte));
}

// Builds on the plain engine fixture because the test creates its own back end with a window.
class GlesWindowTest : public test::EngineFixture {};

TEST_F(GlesWindowTest, CamerasWithoutATargetDrawIntoTheWindow) {
    VideoDriver driver("offscreen");  // SDL's display-less driver: a real window surface without a screen
    GlesOptions options;
    options.window = true;
    options.width = 40;
    options.height = 30;
    std::string error;
    auto backend = GlesRenderBackend::Create(options, &error);
    // A machine whose SDL lacks this driver cannot run the test, so it is skipped and not counted
    // as a failure.
    if (!backend) GTEST_SKIP() << "this SDL has no offscreen video driver: " << error;
    EXPECT_TRUE(backend->HasWindow());
    // Creating the window already sets the screen size, before the back end is installed.
    EXPECT_EQ(Graphics::ScreenWidth(), 40);
    EXPECT_EQ(Graphics::ScreenHeight(), 30);
    // Ownership moves to Graphics in the next line; this plain pointer keeps the counters
    // reachable and is valid only until the back end is removed at the end.
    GlesRenderBackend* gles = backend.get();
    Graphics::SetBackend(std::move(backend));
    GameObject* object = GameObject::Create("Camera");
    object->GetTransform()->SetPosition({0, 0, -3});
    object->AddComponent<Camera>();
    auto material = std::make_shared<Material>(Shader::Find("Unlit/Color"));
    GameObject* cube = GameObject::Create("Cube");
    cube->AddComponent<MeshFilter>()->SetSharedMesh(test::MakeCubeMesh());
    cube->AddComponent<MeshRenderer>()->SetSharedMaterial(material);
    // The camera clears to the sky, and a volume grades the window's picture.
    RenderSettings::SetSkybox(std::make_shared<Material>(Shader::Find("Skybox/Gradient")));
    auto profile = std::make_shared<VolumeProfile>();
    // A saturation other than neutral is needed, since a volume that changes nothing would add no
    // grading pass and the draw count below would be lower.
    profile->Add<ColorAdjustments>().saturation.Override(-50);
    object->GetComponent<Camera>()->SetRenderPostProcessing(true);
    GameObject::Create("Volume")->AddComponent<Volume>()->SetProfile(profile);
    CapturingLogSink log;
    Step(2);
    EXPECT_EQ(gles->DrawCallCount(), 6);         // sky, cube and grading, twice
    EXPECT_EQ(log.Count(LogType::Warning), 0u);  // no GL error on drawing and presenting
    // The returned back end is dropped, which destroys it and its window while the driver choice
    // above is still in force.
    Graphics::SetBackend(nullptr);
    // The window changed the global screen size to 40 by 30; later tests expect the usual one.
    Graphics::SetScreenSize(1280, 720);
}

}  // namespace
}  // namespace engine
