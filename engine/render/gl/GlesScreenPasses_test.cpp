// The sky behind the scene and the post-processing colour grading after it, drawn by both back ends: the GL ES back
// end on the GPU and the null back end's CPU rasteriser give the same picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ColorAdjustments.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Shader.h"
#include "engine/render/Volume.h"
#include "engine/render/VolumeProfile.h"
#include "engine/render/detail/SkyShaders.h"
#include "testing/GlesFixture.h"
#include "testing/PrimitiveMeshes.h"

namespace engine {
namespace {

using test::ColorNear;
using test::kByte;

// How far apart the two back ends' pictures may be, per channel (the GPU rounds, filters and evaluates its
// functions a little differently).
constexpr float kBackEndsAgree = 3 * kByte;
constexpr int kWidth = 40, kHeight = 30;
const Color kBackground(0.1f, 0.2f, 0.3f, 1);
const Color kQuad(0.8f, 0.6f, 0.4f, 1);
constexpr int kQuadX = 20, kQuadY = 8;  // a pixel the quad covers

using Picture = std::vector<Color>;

// Gives each test the same scene: a camera at the origin looking along +z, one unlit quad in front
// of it, and a target small enough to compare pixel by pixel. Tests add a sky or volumes and turn
// the camera.
class ScreenPassTest : public test::GlesFixture {
public:
    void SetUp() override {
        // The base fixture comes first, since the camera and objects below need the engine and
        // back end it sets up.
        test::GlesFixture::SetUp();
        _target = std::make_shared<RenderTexture>(kWidth, kHeight, 24);
        _camera = MakeCamera(Vector3::Zero(), Vector3::Zero(), _target, kBackground);
        // Without a sky material this clears to the background colour, so tests that set no sky
        // see kBackground around the quad.
        _camera->SetClearFlags(CameraClearFlags::Skybox);
        _camera->SetRenderPostProcessing(true);
        // In the lower middle, its edges between pixel centres.
        auto quad = std::make_shared<Material>(Shader::Find("Unlit/Color"));
        quad->SetMainColor(kQuad);
        MakeMeshObject(test::MakeQuadMesh(1.0f), quad, Vector3(0.1f, -0.5f, 2));
    }

    std::shared_ptr<Material> GradientSky() {
        auto sky = std::make_shared<Material>(Shader::Find(detail::kGradientSky), "Sky");
        sky->SetColor("_SkyColor", Color(0.2f, 0.4f, 0.9f, 1));
        sky->SetColor("_HorizonColor", Color(0.9f, 0.85f, 0.8f, 1));
        sky->SetColor("_GroundColor", Color(0.3f, 0.25f, 0.2f, 1));
        sky->SetFloat("_Exponent", 0.7f);
        return sky;
    }

    // Only the colour filter is overridden, so the other adjustments stay neutral unless a test
    // overrides them on the profile afterwards.
    Volume* MakeVolume(float weight, float priority, Color filter) {
        auto profile = std::make_shared<VolumeProfile>();
        profile->Add<ColorAdjustments>().colorFilter.Override(filter);
        auto* volume = GameObject::Create("Volume")->AddComponent<Volume>();
        volume->SetWeight(weight);
        volume->SetPriority(priority);
        volume->SetProfile(profile);
        return volume;
    }

    // One frame on the GL ES back end, or on the null back end in its place.
    Picture Render(bool gpu) {
        std::unique_ptr<IRenderBackend> gl;
        // The replaced GL ES back end is parked in the local pointer for the length of one frame
        // and reinstalled before returning, so calls for either back end can follow in any order.
        if (!gpu) gl = Graphics::SetBackend(std::make_unique<NullRenderBackend>());
        Step();
        Picture picture(static_cast<std::size_t>(kWidth) * kHeight);
        // Copies the pixels while the back end that drew them is still installed, because the next
        // call draws into the same target.
        for (int i = 0; i < kWidth * kHeight; ++i) picture[i] = _target->CpuPixels().Get(i);
        if (gl) Graphics::SetBackend(std::move(gl));
        return picture;
    }

    // What the sky shows through the centre of pixel (x, y), found through the camera's own rays.
    Color SkyAt(const Material& sky, int x, int y) const {
        // The half moves from a pixel's corner to its centre: pixel (20, 15) becomes (20.5 / 40,
        // 15.5 / 30), about (0.51, 0.52) in the viewport.
        const Vector3 d = _camera->ViewportPointToRay(Vector3((x + 0.5f) / kWidth, (y + 0.5f) / kHeight, 0)).direction;
        // Evaluates the shader's own CPU function, so the GPU program is measured against it and
        // not against copied numbers.
        return sky.GetShader()->Program().sky(d, sky);
    }

    // Pictures are stored row by row from the bottom, so (20, 8) is element 8 * 40 + 20 = 340.
    static Color At(const Picture& p, int x, int y) { return p[y * kWidth + x]; }
    Camera* GetCamera() const { return _camera; }

protected:
    std::shared_ptr<RenderTexture> _target;
    Camera* _camera = nullptr;
};

// Each case sets up the scene, then checks the picture of each back end; the two pictures must also agree.
struct ScreenCase {
    // Becomes part of the test's name, so it must be unique and made of letters, digits and
    // underscores.
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture and get all they need
    // as arguments. A case that leaves sky null runs without a skybox.
    void (*setUp)(ScreenPassTest&, std::shared_ptr<Material>& sky);
    // Runs once for each back end with the same expectations; sky is null when the case set none.
    void (*check)(const ScreenPassTest&, const Material* sky, const Picture& picture);
};

// GoogleTest finds this by argument type and prints the case's name in failures instead of the
// bytes of the struct.
void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.name; }

// What an 8-bit target keeps of a colour.
Color Stored(const Color& c) {
    // Grading can leave the range 0 to 1, as with a filter of 1.15, and the target clamps it.
    // Rounding to whole steps is not modelled; the tolerance of the comparison absorbs it.
    auto k = [](float v) { return std::clamp(v, 0.0f, 1.0f); };
    return Color(k(c.r), k(c.g), k(c.b), k(c.a));
}

class ScreenPassCases : public ScreenPassTest, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(ScreenPassCases, BothBackEndsDrawIt) {
    const ScreenCase& c = GetParam();
    std::shared_ptr<Material> sky;
    c.setUp(*this, sky);
    // The sky is installed after the case's set-up, and a null one removes the skybox.
    RenderSettings::SetSkybox(sky);
    // Both pictures are taken before any check, from a scene that does not change between the two
    // frames.
    const Picture gpu = Render(true), cpu = Render(false);
    {
        SCOPED_TRACE("GL ES");
        c.check(*this, sky.get(), gpu);
    }
    {
        SCOPED_TRACE("CPU");
        c.check(*this, sky.get(), cpu);
    }
    int apart = 0;
    for (std::size_t i = 0; i < gpu.size(); ++i)
        if (!ColorNear(gpu[i], cpu[i], kBackEndsAgree)) {
            // All differing pixels are counted but only the first three are described, so a
            // picture that is wrong throughout does not flood the log.
            if (++apart <= 3)
                ADD_FAILURE() << "pixel " << i % kWidth << "," << i / kWidth << ": "
                              << ColorNear(gpu[i], cpu[i], kBackEndsAgree).message();
        }
    EXPECT_EQ(apart, 0) << "pixels where the back ends differ";
}

using Self = ScreenPassTest;

const ScreenCase kCases[] = {
        {"SkyWhereNothingElseIs", [](ScreenPassTest& t, auto& sky) { sky = t.GradientSky(); },
         [](const ScreenPassTest& t, const Material* sky, const Picture& p) {
             EXPECT_TRUE(ColorNear(Self::At(p, kQuadX, kQuadY), kQuad, kByte));
             // Corners, edges and a pixel above the quad, all clear of it, so each must show pure
             // sky.
             for (auto [x, y] : {std::pair{20, 29}, {0, 0}, {39, 15}, {5, 20}, {35, 3}})
                 EXPECT_TRUE(ColorNear(Self::At(p, x, y), t.SkyAt(*sky, x, y), 2 * kByte)) << x << "," << y;
             // Level: the horizon runs through the middle rows, the sky above, the ground below.
             EXPECT_GT(Self::At(p, 0, 29).b, Self::At(p, 0, 15).b);
             // Row 14 lies just below the horizon and takes nearly the bright horizon colour,
             // while row 0 is further towards the ground's darker red of 0.3.
             EXPECT_LT(Self::At(p, 0, 0).r, Self::At(p, 0, 14).r);
         }},
        {"LookingUpSeesTheSkyColour",
         [](ScreenPassTest& t, auto& sky) {
             sky = t.GradientSky();
             t.GetCamera()->GetTransform()->SetEulerAngles(Vector3(-90, 0, 0));
         },
         [](const ScreenPassTest&, const Material*, const Picture& p) {
             // The pixel's centre is half a pixel off the view axis and so not exactly overhead,
             // which the wider tolerance allows for.
             EXPECT_TRUE(ColorNear(Self::At(p, 20, 15), Color(0.2f, 0.4f, 0.9f, 1), 3 * kByte));
         }},
        {"LookingDownSeesTheGround",
         [](ScreenPassTest& t, auto& sky) {
             sky = t.GradientSky();
             // Exposure multiplies the sky: the ground colour (0.3, 0.25, 0.2) doubles to the
             // (0.6, 0.5, 0.4) expected below.
             sky->SetFloat("_Exposure", 2.0f);
             t.GetCamera()->GetTransform()->SetEulerAngles(Vector3(90, 0, 0));
         },
         [](const ScreenPassTest&, const Material*, const Picture& p) {
             EXPECT_TRUE(ColorNear(Self::At(p, 20, 15), Color(0.6f, 0.5f, 0.4f, 1), 3 * kByte));
         }},
        {"PanoramaTurnsWithTheView",
         [](ScreenPassTest& t, auto& sky) {
             // Eight columns of distinct colours round the horizon, the same in both rows.
             auto texture = std::make_shared<Texture2D>(8, 2);
             std::vector<Color> texels;
             for (int y = 0; y < 2; ++y)
                 for (int x = 0; x < 8; ++x) texels.push_back(Color(x / 7.0f, 1 - x / 7.0f, 0.5f, 1));
             texture->SetPixels(texels);
             texture->Apply();
             sky = std::make_shared<Material>(Shader::Find(detail::kPanoramicSky), "Panorama");
             sky->SetMainTexture(texture);
             sky->SetColor("_Tint", Color(1, 0.8f, 0.9f, 1));
             sky->SetFloat("_Exposure", 0.9f);
             sky->SetFloat("_Rotation", 45.0f);
             // Looking along +x: u 0.75, less the rotation's eighth of a turn.
             t.GetCamera()->GetTransform()->SetEulerAngles(Vector3(0, 90, 0));
         },
         [](const ScreenPassTest& t, const Material* sky, const Picture& p) {
             // A turn of 45 degrees is 0.125 of the panorama's width, so the centre of the view
             // lands on 0.75 - 0.125 = 0.625.
             const Color texel = sky->MainTexture()->Sample(0.625f, 0.5f);
             // Tint and exposure multiply: 1 * 0.9 = 0.9, 0.8 * 0.9 = 0.72 and 0.9 * 0.9 = 0.81.
             EXPECT_TRUE(ColorNear(Self::At(p, 20, 15), Color(texel.r * 0.9f, texel.g * 0.72f, texel.b * 0.81f, 1),
                                   3 * kByte));
             for (auto [x, y] : {std::pair{3, 27}, {36, 2}, {30, 18}})
                 EXPECT_TRUE(ColorNear(Self::At(p, x, y), t.SkyAt(*sky, x, y), 3 * kByte)) << x << "," << y;
         }},
        {"WithoutASkyMaterialTheBackgroundColour", [](ScreenPassTest&, auto&) {},
         [](const ScreenPassTest&, const Material*, const Picture& p) {
             EXPECT_TRUE(ColorNear(Self::At(p, 20, 29), kBackground, kByte));
             EXPECT_TRUE(ColorNear(Self::At(p, kQuadX, kQuadY), kQuad, kByte));
         }},
        {"VolumeAtWeightZeroChangesNothing", [](ScreenPassTest& t, auto&) { t.MakeVolume(0.0f, 0, Color(1, 0, 0, 1)); },
         [](const ScreenPassTest&, const Material*, const Picture& p) {
             EXPECT_TRUE(ColorNear(Self::At(p, kQuadX, kQuadY), kQuad, kByte));
             EXPECT_TRUE(ColorNear(Self::At(p, 0, 0), kBackground, kByte));
         }},
        {"VolumeAtWeightOneFilters", [](ScreenPassTest& t, auto&) { t.MakeVolume(1.0f, 0, Color(1, 0.5f, 0.25f, 1)); },
         [](const ScreenPassTest&, const Material*, const Picture& p) {
             EXPECT_TRUE(ColorNear(Self::At(p, kQuadX, kQuadY), Color(0.8f, 0.3f, 0.1f, 1), kByte));
             // Grading covers the whole picture, background included: 0.1 * 1, 0.2 * 0.5 and 0.3 *
             // 0.25.
             EXPECT_TRUE(ColorNear(Self::At(p, 0, 0), Color(0.1f, 0.1f, 0.075f, 1), kByte));
         }},
        {"VolumeAtHalfWeightFiltersHalfway",
         [](ScreenPassTest& t, auto&) { t.MakeVolume(0.5f, 0, Color(1, 0.5f, 0.25f, 1)); },
         [](const ScreenPassTest&, const Material*, const Picture& p) {
             // Half weight moves the filter halfway from white, to (1, 0.75, 0.625), so green is
             // 0.6 * 0.75 = 0.45 and blue 0.4 * 0.625 = 0.25.
             EXPECT_TRUE(ColorNear(Self::At(p, kQuadX, kQuadY), Color(0.8f, 0.45f, 0.25f, 1), kByte));
         }},
        {"TheHigherPriorityVolumeBlendsLast",
         [](ScreenPassTest& t, auto&) {
             auto& s = t;
             // The higher priority is created first on purpose: blending in creation order would
             // end on pure red and give (0.8, 0, 0).
             s.MakeVolume(0.5f, 10, Color(0, 1, 0, 1));
             s.MakeVolume(1.0f, 1, Color(1, 0, 0, 1));
         },
         [](const ScreenPassTest&, const Material*, const Picture& p) {
             // Red at full weight, then halfway to green: (0.5, 0.5, 0) times the quad.
             EXPECT_TRUE(ColorNear(Self::At(p, kQuadX, kQuadY), Color(0.4f, 0.3f, 0, 1), kByte));
         }},
        {"EveryAdjustmentOverTheSky",
         [](ScreenPassTest& t, auto& sky) {
             auto& s = t;
             sky = s.GradientSky();
             Volume* volume = s.MakeVolume(0.75f, 0, Color(0.9f, 1.2f, 0.8f, 1));
             auto& a = *volume->Profile()->TryGet<ColorAdjustments>();
             a.postExposure.Override(0.4f);
             a.contrast.Override(25);
             a.hueShift.Override(-40);
             a.saturation.Override(30);
         },
         [](const ScreenPassTest& t, const Material* sky, const Picture& p) {
             // The expected grading is the neutral one moved 0.75 of the way to each override:
             // exposure 0.4 * 0.75 = 0.3, contrast 25 * 0.75 = 18.75, hue -40 * 0.75 = -30, and a
             // filter green of 1 + 0.2 * 0.75 = 1.15.
             ColorGrading g;
             g.postExposure = 0.3f;
             g.contrast = 18.75f;
             g.colorFilter = Color(0.925f, 1.15f, 0.85f, 1);
             g.hueShift = -30;
             g.saturation = 22.5f;
             EXPECT_TRUE(ColorNear(Self::At(p, kQuadX, kQuadY), Stored(g.Apply(kQuad)), 2 * kByte));
             const Color sky0 = t.SkyAt(*sky, 35, 25);
             EXPECT_TRUE(ColorNear(Self::At(p, 35, 25), Stored(g.Apply(sky0)), 3 * kByte));
         }},
        {"ACameraWithoutPostProcessingIsNotGraded",
         [](ScreenPassTest& t, auto&) {
             auto& s = t;
             // If this filter were applied, the quad would lose its red and green, so an unchanged
             // quad shows that the camera's switch wins over a volume at full weight.
             s.MakeVolume(1.0f, 0, Color(0, 0, 1, 1));
             s.GetCamera()->SetRenderPostProcessing(false);
         },
         [](const ScreenPassTest&, const Material*, const Picture& p) {
             EXPECT_TRUE(ColorNear(Self::At(p, kQuadX, kQuadY), kQuad, kByte));
         }},
};

TEST_F(ScreenPassTest, ASkyShaderWithoutAGpuProgramClearsToTheBackgroundWithOneWarning) {
    ShaderProgram program;
    // Only the CPU function is given, which the GL ES back end cannot run for a sky.
    program.sky = [](const Vector3&, const Material&) { return Color(0, 1, 0, 1); };
    RenderSettings::SetSkybox(std::make_shared<Material>(Shader::Register("Test/CpuOnlySky", program)));
    const Picture gpu = Render(true);
    // A second frame with the same sky checks that the warning is not repeated.
    Render(true);
    EXPECT_TRUE(ColorNear(At(gpu, 20, 29), kBackground, kByte));
    EXPECT_EQ(Logs().Count(LogType::Warning), 1u);
    EXPECT_TRUE(Logs().Contains(LogType::Warning, "\"Test/CpuOnlySky\" has no GPU program"));
    // The CPU runs its function.
    EXPECT_TRUE(ColorNear(At(Render(false), 20, 29), Color(0, 1, 0, 1), kByte));
    Shader::Unregister("Test/CpuOnlySky");
}

TEST_F(ScreenPassTest, AVolumeAtWeightZeroCostsNoPass) {
    Volume* volume = MakeVolume(0.0f, 0, Color(1, 0, 0, 1));
    // A first frame gets start-up work out of the way before draw calls are counted.
    Step();
    long before = _backend->DrawCallCount();
    Step();
    EXPECT_EQ(_backend->DrawCallCount() - before, 1);  // the quad alone
    // Even a very small weight changes the picture, so from here on the grading pass has to be
    // drawn.
    volume->SetWeight(0.01f);
    before = _backend->DrawCallCount();
    Step();
    EXPECT_EQ(_backend->DrawCallCount() - before, 2);  // and the grading
}

TEST_F(ScreenPassTest, GradingAFloatTargetKeepsValuesAboveOne) {
    // The copy the GPU grades from is a float texture too: nothing is clamped to 1 on the way.
    auto target = std::make_shared<RenderTexture>(8, 8, 24, RenderTextureFormat::ARGBFloat);
    _camera->SetTargetTexture(target);
    _camera->SetClearFlags(CameraClearFlags::SolidColor);
    _camera->SetBackgroundColor(Color(0.75f, 0.5f, 0.25f, 1));
    Volume* volume = MakeVolume(1.0f, 0, Color(3, 1, 2, 1));
    volume->Profile()->TryGet<ColorAdjustments>()->postExposure.Override(1);
    // Exposure is in stops, so 1 doubles: 0.75 * 3 * 2 = 4.5, 0.5 * 1 * 2 = 1 and 0.25 * 2 * 2 =
    // 1.
    const Color expected(4.5f, 1.0f, 1.0f, 1);
    for (bool gpu : {true, false}) {
        std::unique_ptr<IRenderBackend> gl;
        if (!gpu) gl = Graphics::SetBackend(std::make_unique<NullRenderBackend>());
        Step();
        // Pixel (1, 1) lies left of the quad and shows the graded background. The tolerance is far
        // finer than an 8-bit step because nothing on the way may round to bytes.
        EXPECT_TRUE(ColorNear(target->CpuPixels().GetClamped(1, 1), expected, 1e-4f)) << (gpu ? "GL ES" : "CPU");
        if (gl) Graphics::SetBackend(std::move(gl));
    }
}

TEST_F(ScreenPassTest, AViewportReachingOutOfTheTargetIsGradedWhereItLies) {
    _camera->SetClearFlags(CameraClearFlags::SolidColor);
    // In pixels the viewport runs from x 20 to 60 on a target 40 wide, so the grading has to cope
    // with a rectangle of which only half exists.
    _camera->SetRect(Rect(0.5f, 0, 1, 1));  // the right half of the target, and as much again beyond it
    MakeVolume(1.0f, 0, Color(0, 1, 1, 1));
    Step();
    // The filter removes red, turning the background (0.1, 0.2, 0.3) into (0, 0.2, 0.3), which
    // proves that the visible half was graded.
    EXPECT_TRUE(ColorNear(Pixel(*_target, 30, 20), Color(0, 0.2f, 0.3f, 1), kByte));
    EXPECT_EQ(Logs().Count(LogType::Warning), 0u);  // no GL error
}

// Names each instance after its table entry instead of its index, so a failing case can be
// recognised and filtered by name.
INSTANTIATE_TEST_SUITE_P(Table, ScreenPassCases, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ScreenCase>& param) { return param.param.name; });

}  // namespace
}  // namespace engine
