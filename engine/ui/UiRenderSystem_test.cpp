#include "engine/ui/UiRenderSystem.h"

#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/render/gl/GlesRenderBackend.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Font.h"
#include "engine/ui/Text.h"
#include "testing/UiTestFixture.h"

#if defined(SALON_SANITIZE)
// The leak checker's scan at exit crashes inside its own pointer scan (a read near address 0, "Tracer caught
// signal 11") in this binary once the GL ES driver has drawn text, depending only on where the binary and its
// environment land in memory: the same build passes run by hand and fails under ctest, with no leak and no
// fault of ours reported. AddressSanitizer and UndefinedBehaviorSanitizer stay on; only the exit-time leak
// check of this one test binary is off.
extern "C" const char* __lsan_default_options() { return "detect_leaks=0"; }
#endif

namespace engine {
namespace {

const Color kRed(1, 0, 0, 1), kBlue(0, 0, 1, 1), kBlack(0, 0, 0, 0);

// Overlay canvases (which install the UI renderer themselves) drawn by the null back end into an 800x600 render texture standing in for the screen.
class UiRenderTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        _screen = std::make_shared<RenderTexture>(800, 600);
        UiRenderSystem::SetOverlayTarget(_screen);
    }
    void TearDown() override {
        UiRenderSystem::SetOverlayTarget(nullptr);
        RenderTexture::SetActive(nullptr);
    }
    Image* Box(Canvas* canvas, Vector2 centre, Vector2 size, Color color) {
        Image* image = Element<Image>(canvas->GetTransform(), "Image", centre, size);
        image->SetColor(color);
        return image;
    }
    Color At(int x, int y) const { return _screen->CpuPixels().GetClamped(x, y); }
    static bool Near(Color a, Color b) {
        return std::abs(a.r - b.r) < 0.02f && std::abs(a.g - b.g) < 0.02f && std::abs(a.b - b.b) < 0.02f;
    }
    // Draws red "Hi" 60 units tall on blue and counts, inside the text's rectangle, pixels mostly red and
    // pixels still blue (the gap between the H's stems and round the letters); outside it everything stays blue.
    std::pair<int, int> DrawRedText() {
        Canvas* canvas = MakeCanvas(0);
        Box(canvas, {400, 300}, {800, 600}, kBlue);
        Text* text = Element<Text>(canvas->GetTransform(), "Text", {400, 300}, {200, 100});
        text->SetFontSize(60);
        text->SetAlignment(TextAnchor::MiddleCenter);
        text->SetColor(kRed);
        text->SetText("Hi");
        Frame();
        int red = 0, blue = 0;
        for (int y = 250; y < 350; ++y)
            for (int x = 300; x < 500; ++x) {
                const Color c = At(x, y);
                red += c.r > 0.7f && c.b < 0.3f;
                blue += Near(c, kBlue);
            }
        for (auto [x, y] : {std::pair{290, 300}, {510, 300}, {400, 240}, {400, 360}})
            EXPECT_TRUE(Near(At(x, y), kBlue)) << x << "," << y;
        return {red, blue};
    }
    std::shared_ptr<RenderTexture> _screen;
};

TEST_F(UiRenderTest, LaterImageDrawsOverEarlierInsideItsRect) {
    Canvas* canvas = MakeCanvas(0);
    Box(canvas, {400, 300}, {800, 600}, kBlue);
    Box(canvas, {200, 150}, {100, 60}, kRed);
    Frame();
    EXPECT_TRUE(Near(At(200, 150), kRed));
    EXPECT_TRUE(Near(At(155, 125), kRed));
    EXPECT_TRUE(Near(At(245, 175), kRed));
    for (auto [x, y] : {std::pair{140, 150}, {260, 150}, {200, 110}, {200, 190}, {5, 5}, {795, 595}})
        EXPECT_TRUE(Near(At(x, y), kBlue)) << x << "," << y;
}

TEST_F(UiRenderTest, AGraphicsOwnMaterialMovesAndTilesItsTexture) {
    Canvas* canvas = MakeCanvas(0);
    auto texture = std::make_shared<Texture2D>(2, 1, TextureFormat::RGBA32, false);
    texture->SetPixels({kRed, kBlue});
    texture->SetFilterMode(FilterMode::Point);
    texture->Apply();
    RawImage* plain = Element<RawImage>(canvas->GetTransform(), "Plain", {200, 300}, {200, 100});
    RawImage* moved = Element<RawImage>(canvas->GetTransform(), "Moved", {600, 300}, {200, 100});
    plain->SetTexture(texture);
    moved->SetTexture(texture);
    auto material = std::make_shared<Material>(Shader::Find("UI/Default"));
    material->SetTextureOffset("_MainTex", {0.5f, 0.0f});  // half the texture over: the colours swap (it repeats)
    moved->SetMaterial(material);
    Frame();
    EXPECT_TRUE(Near(At(150, 300), kRed));
    EXPECT_TRUE(Near(At(250, 300), kBlue));
    EXPECT_TRUE(Near(At(550, 300), kBlue));
    EXPECT_TRUE(Near(At(650, 300), kRed));
    material->SetTextureOffset("_MainTex", {0.0f, 0.0f});
    material->SetTextureScale("_MainTex", {2.0f, 1.0f});  // twice over: red, blue, red, blue
    Frame();
    for (auto [x, c] : {std::pair{525, kRed}, {575, kBlue}, {625, kRed}, {675, kBlue}})
        EXPECT_TRUE(Near(At(x, 300), c)) << x;
}

TEST_F(UiRenderTest, CanvasGroupAlphaZeroDrawsNothingAndHalfBlends) {
    Canvas* canvas = MakeCanvas(0);
    Box(canvas, {400, 300}, {800, 600}, kRed);
    CanvasGroup* group = canvas->GetGameObject()->AddComponent<CanvasGroup>();
    group->SetAlpha(0.0f);
    Frame();
    EXPECT_TRUE(Near(At(400, 300), kBlack));

    _screen->EditPixels().Fill(kBlue);
    group->SetAlpha(0.5f);
    Frame();
    EXPECT_TRUE(Near(At(400, 300), Color(0.5f, 0, 0.5f, 1)));
}

TEST_F(UiRenderTest, SortingOrderDecidesWhichCanvasIsOnTop) {
    Canvas* top = MakeCanvas(5);
    Canvas* bottom = MakeCanvas(1);
    Box(top, {400, 300}, {200, 200}, kRed);
    Box(bottom, {400, 300}, {800, 600}, kBlue);
    Frame();
    EXPECT_TRUE(Near(At(400, 300), kRed));
    EXPECT_TRUE(Near(At(10, 10), kBlue));

    top->SetSortingOrder(0);
    Frame();
    EXPECT_TRUE(Near(At(400, 300), kBlue));
}

TEST_F(UiRenderTest, FilledImagesShowTheirShare) {
    struct Case {
        Image::FillMethod method;
        int origin;
        std::pair<int, int> shown, hidden;
    };
    const Case cases[] = {
            {Image::FillMethod::Horizontal, 0, {110, 300}, {490, 300}},
            {Image::FillMethod::Horizontal, 1, {490, 300}, {110, 300}},
            {Image::FillMethod::Vertical, 0, {300, 110}, {300, 490}},
            {Image::FillMethod::Vertical, 1, {300, 490}, {300, 110}},
    };
    Canvas* canvas = MakeCanvas(0);
    Image* image = Box(canvas, {300, 300}, {400, 400}, kRed);
    image->SetType(Image::Type::Filled);
    image->SetFillAmount(0.25f);
    for (const Case& c : cases) {
        _screen->EditPixels().Fill(kBlue);
        image->SetFillMethod(c.method);
        image->SetFillOrigin(c.origin);
        Frame();
        EXPECT_TRUE(Near(At(c.shown.first, c.shown.second), kRed)) << static_cast<int>(c.method) << c.origin;
        EXPECT_TRUE(Near(At(c.hidden.first, c.hidden.second), kBlue)) << static_cast<int>(c.method) << c.origin;
    }
}

TEST_F(UiRenderTest, TextDrawsItsGlyphsInItsColour) {
    if (Font::Default()->IsFallback()) GTEST_SKIP() << "no font files installed";
    const auto [red, blue] = DrawRedText();
    EXPECT_GT(red, 500);    // two letters' strokes at 60 pixels
    EXPECT_GT(blue, 8000);  // most of the rectangle is the space round them
}

TEST_F(UiRenderTest, InactiveAndDisabledGraphicsAreNotDrawn) {
    Canvas* canvas = MakeCanvas(0);
    Image* a = Box(canvas, {200, 300}, {100, 100}, kRed);
    Image* b = Box(canvas, {600, 300}, {100, 100}, kRed);
    a->SetEnabled(false);
    b->GetGameObject()->SetActive(false);
    Frame();
    EXPECT_TRUE(Near(At(200, 300), kBlack));
    EXPECT_TRUE(Near(At(600, 300), kBlack));
}

TEST_F(UiRenderTest, CameraCanvasDrawsIntoItsCamerasTargetOverTheClear) {
    auto target = std::make_shared<RenderTexture>(800, 600, 24);
    GameObject* eye = GameObject::Create("Camera");
    auto* camera = eye->AddComponent<Camera>();
    camera->SetClearFlags(CameraClearFlags::SolidColor);
    camera->SetBackgroundColor(kBlue);
    camera->SetTargetTexture(target);
    Canvas* canvas = MakeCanvas(0);
    canvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(camera);
    canvas->SetPlaneDistance(10.0f);
    Box(canvas, {400, 300}, {400, 300}, kRed);
    Frame();
    const auto& pixels = target->CpuPixels();
    EXPECT_TRUE(Near(pixels.GetClamped(400, 300), kRed));
    EXPECT_TRUE(Near(pixels.GetClamped(20, 20), kBlue));
    EXPECT_TRUE(Near(pixels.GetClamped(780, 580), kBlue));
    EXPECT_TRUE(Near(At(400, 300), kBlack));  // not on the overlay target
}

// The same quads through the GL ES back end, read back on the CPU; a textured raw image shows its texels.
class UiRenderGlesTest : public UiRenderTest {
protected:
    void SetUp() override {
        std::string error;
        auto backend = GlesRenderBackend::Create({}, &error);
        ASSERT_TRUE(backend) << error;
        Graphics::SetBackend(std::move(backend));
        UiRenderTest::SetUp();
    }
    void TearDown() override {
        UiRenderTest::TearDown();
        Graphics::SetBackend(nullptr);
    }
};

TEST_F(UiRenderGlesTest, OverlayImagesAndRawImagesDrawOnTheGpu) {
    Canvas* canvas = MakeCanvas(0);
    Box(canvas, {400, 300}, {800, 600}, kBlue);
    Box(canvas, {200, 150}, {100, 60}, kRed);
    auto texture = std::make_shared<Texture2D>(2, 2);
    texture->SetPixels(std::vector<Color>(4, Color(0, 1, 0, 1)));
    texture->Apply();
    Element<RawImage>(canvas->GetTransform(), "Raw", {600, 450}, {100, 100})->SetTexture(texture);
    Frame();
    EXPECT_TRUE(Near(At(200, 150), kRed));
    EXPECT_TRUE(Near(At(600, 450), Color(0, 1, 0, 1)));
    EXPECT_TRUE(Near(At(400, 300), kBlue));
    EXPECT_TRUE(Near(At(260, 150), kBlue));
}

TEST_F(UiRenderGlesTest, TextDrawsThroughTheGlyphAtlasLikeTheCpu) {
    if (Font::Default()->IsFallback()) GTEST_SKIP() << "no font files installed";
    const auto [red, blue] = DrawRedText();
    EXPECT_GT(red, 500);
    EXPECT_GT(blue, 8000);
}

}  // namespace
}  // namespace engine
