/*
 * Runs the whole app on a tiny scene written to a temporary folder and checks the PNG it leaves,
 * or the exit code and logged error when none can be made. The fixture prepares the build
 * settings, options and a small screen; a test then writes the Shot scene, constructs the app from
 * the options and runs it. Screen size and resource root are process-wide, so they are put back
 * after each test. The command-line flag is tested on its own, without running the app.
 */
#include "app/salon/Screenshot.h"

#include <gtest/gtest.h>

#include <cmath>

#include "app/salon/SalonApp.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/io/Files.h"
#include "engine/io/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "testing/CubeMesh.h"
#include "testing/TempDir.h"

namespace {

// Puts a yellow unlit cube on its object, standing in for the meshes of real content.
class YellowCube : public engine::MonoBehaviour {
public:
    // Builds the mesh and material in code, so the scene file needs only the type name. The unlit
    // shader keeps the colour at pure yellow with no light in the scene.
    void OnCreated() override {
        GetGameObject()->AddComponent<engine::MeshFilter>()->SetSharedMesh(engine::test::MakeCubeMesh());
        auto material = std::make_shared<engine::Material>(engine::Shader::Find("Unlit/Color"));
        material->SetMainColor(engine::Color(1, 1, 0, 1));
        GetGameObject()->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
    }
};

// Tests change the options before constructing the app from them.
class SalonScreenshot : public testing::Test {
protected:
    void SetUp() override {
        engine::RegisterRenderComponents();
        // The scene's JSON finds the component by this name, so it has to be registered before the
        // app loads the scene.
        engine::ComponentRegistry::Register<YellowCube>("YellowCube");
        Write("Scenes/BuildSettings.json", R"({"scenes":["Shot"]})");
        _options.dataDir = _data.Path();
        _options.contentDir = _content.Path();
        _options.logLevel = engine::LogType::Error;
        _options.frames = 1;
        // A camera without a target texture is captured at screen size, so this decides the 64 by
        // 48 picture and keeps it quick to draw.
        engine::Graphics::SetScreenSize(64, 48);
    }
    void TearDown() override {
        engine::Resources::SetRoot(std::filesystem::path());
        engine::Graphics::SetScreenSize(1280, 720);
    }
    void Write(std::string_view name, std::string_view text) { _content.Write(name, text); }

    engine::test::TempDir _content{"salon-shot-content"};
    engine::test::TempDir _data{"salon-shot-data"};
    engine::CapturingLogSink _log;
    salon::app::Options _options;
};

TEST_F(SalonScreenshot, CommandLineFlagTakesAFileAndDefaultsToOneFrame) {
    // Answers null for each variable, so the machine's real environment cannot change the result.
    auto env = [](const char*) -> const char* { return nullptr; };
    auto parsed = salon::app::ParseArguments({"--screenshot", "shot.png"}, env);
    ASSERT_TRUE(parsed.options) << parsed.error;
    EXPECT_EQ(parsed.options->screenshot, "shot.png");
    EXPECT_EQ(parsed.options->frames, 1);
    // An explicit frame count wins over the default of one that the flag brings.
    EXPECT_EQ(salon::app::ParseArguments({"--screenshot=a.png", "--frames", "5"}, env).options->frames, 5);
    // The flag without a file is refused, not read as an empty path.
    EXPECT_FALSE(salon::app::ParseArguments({"--screenshot"}, env).options);
}

TEST_F(SalonScreenshot, WritesAPngOfTheMainCamera) {
    Write("Scenes/Shot.json", R"({"objects":[
        {"name":"Main Camera","tag":"MainCamera","transform":{"position":{"x":0,"y":0,"z":-3}},
         "components":[{"type":"Camera"}]},
        {"name":"Cube","components":[{"type":"YellowCube"}]}]})");
    _options.screenshot = _data.Path() / "shot.png";
    _options.frames = 2;  // the picture comes after the last frame
    salon::app::SalonApp app(_options);
    ASSERT_EQ(app.Run(), salon::app::ExitCode::Ok) << (_log.Entries().empty() ? "" : _log.Entries().back().message);
    EXPECT_EQ(engine::Graphics::Backend()->Name(), "null");  // put back after the run

    const auto bytes = engine::Files::ReadAllBytes(_options.screenshot);
    ASSERT_TRUE(bytes);
    // The 1 by 1 size is only a start; loading the PNG gives the texture the picture's own size.
    engine::Texture2D picture(1, 1);
    ASSERT_TRUE(picture.LoadImage(*bytes));
    ASSERT_EQ(picture.Width(), 64);
    ASSERT_EQ(picture.Height(), 48);
    // Pixel (32, 24) is the middle, where the cube sits in front of the camera; (0, 47) is a
    // corner, which shows only background.
    const engine::Color centre = picture.GetPixel(32, 24), corner = picture.GetPixel(0, 47);
    EXPECT_NEAR(centre.r, 1.0f, 0.01f);
    EXPECT_NEAR(centre.g, 1.0f, 0.01f);
    EXPECT_NEAR(centre.b, 0.0f, 0.01f);
    // The camera's default background, made opaque.
    EXPECT_NEAR(corner.r, 0.192f, 0.01f);
    EXPECT_NEAR(corner.b, 0.475f, 0.01f);
    // Exact, because the capture writes 255 into each alpha byte.
    EXPECT_EQ(corner.a, 1.0f);
}

TEST_F(SalonScreenshot, FailsClearlyWithoutAMainCameraOrAWritableFile) {
    Write("Scenes/Shot.json", R"({"objects":[{"name":"Cube","components":[{"type":"YellowCube"}]}]})");
    _options.screenshot = _data.Path() / "shot.png";
    {
        // The inner scope destroys this app before the second one is built.
        salon::app::SalonApp app(_options);
        EXPECT_EQ(app.Run(), salon::app::ExitCode::Failure);
        EXPECT_TRUE(_log.Contains(engine::LogType::Error, "no enabled camera tagged \"MainCamera\""));
        // The failure comes before anything is written, so no file may exist.
        EXPECT_FALSE(std::filesystem::exists(_options.screenshot));
    }
    // Replaces the scene with one that has a camera, so the second run gets past the first failure
    // and reaches the write.
    Write("Scenes/Shot.json", R"({"objects":[{"name":"Cam","tag":"MainCamera","components":[{"type":"Camera"}]}]})");
    ASSERT_TRUE(engine::Files::WriteAllText(_data.Path() / "plain-file", "x"));
    _options.screenshot = _data.Path() / "plain-file" / "shot.png";  // a file stands where the folder should be
    salon::app::SalonApp app(_options);
    EXPECT_EQ(app.Run(), salon::app::ExitCode::Failure);
    // The log still holds the first run's error, so the text searched for is one that only a
    // failed write gives.
    EXPECT_TRUE(_log.Contains(engine::LogType::Error, "Screenshot: could not write"));
}

}  // namespace
