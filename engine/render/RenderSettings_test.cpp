/*
 * Renders a camera that clears to the sky into an 8x8 texture and checks both the pixels and the
 * number of warnings. The fixture installs a null back end and points the camera at its own
 * target, so stepping frames leaves pixels the test can read on the CPU. The test walks through
 * the sky states in sequence, and the warning total carries over from one state to the next, so
 * its blocks depend on their order.
 */
#include "engine/render/RenderSettings.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "testing/ColorMatchers.h"
#include "testing/EngineFixture.h"

namespace engine {
namespace {

using test::ColorNear;

class SkyboxTest : public test::EngineFixture {
protected:
    SkyboxTest() {
        Graphics::SetBackend(std::make_unique<NullRenderBackend>());
        _camera = GameObject::Create("Camera")->AddComponent<Camera>();  // clears to the sky by default
        _camera->SetBackgroundColor(kBackground);
        _camera->SetTargetTexture(_target);
    }
    ~SkyboxTest() override { Graphics::SetBackend(nullptr); }

    Color Centre() const { return _target->CpuPixels().GetClamped(4, 4); }
    std::size_t Warnings() { return Logs().Count(LogType::Warning); }

    static constexpr Color kBackground{0.3f, 0.1f, 0.2f, 1};
    // Initialised before the constructor body runs, so the camera there receives a real texture
    // and not null.
    std::shared_ptr<RenderTexture> _target = std::make_shared<RenderTexture>(8, 8);
    Camera* _camera = nullptr;
};

TEST_F(SkyboxTest, AMissingOrUnusableSkyShowsTheBackgroundColourWithOneWarningEach) {
    // Two frames and still one warning: a warning repeated per frame would make the count 2.
    Step(2);
    EXPECT_TRUE(ColorNear(Centre(), kBackground, 0.002f));
    EXPECT_EQ(Warnings(), 1u);
    EXPECT_TRUE(Logs().Contains(LogType::Warning, "no sky material"));

    auto unusable = std::make_shared<Material>(Shader::Find("Unlit/Color"), "NotASky");
    RenderSettings::SetSkybox(unusable);
    Step(2);
    EXPECT_TRUE(ColorNear(Centre(), kBackground, 0.002f));
    EXPECT_EQ(Warnings(), 2u);
    EXPECT_TRUE(
            Logs().Contains(LogType::Warning, "\"NotASky\" has the shader \"Unlit/Color\", which does not draw skies"));
    RenderSettings::SetSkybox(std::make_shared<Material>(nullptr, "NoShader"));
    Step();
    EXPECT_TRUE(Logs().Contains(LogType::Warning, "\"NoShader\" has no shader"));

    // A sky shader of the game's own: its function is asked for every pixel's direction.
    ShaderProgram program;
    // The threshold leaves room for pixel (4, 4), whose centre lies half a pixel off the view
    // axis, so its z is slightly below 1.
    program.sky = [](const Vector3& d, const Material&) { return d.z > 0.9f ? Color(0, 1, 0, 1) : Color(1, 0, 0, 1); };
    const Shader* custom = Shader::Register("Test/ForwardSky", program);
    RenderSettings::SetSkybox(std::make_shared<Material>(custom));
    Step(2);
    EXPECT_TRUE(ColorNear(Centre(), Color(0, 1, 0, 1), 0.002f));  // the camera looks along +z
    EXPECT_TRUE(ColorNear(_target->CpuPixels().GetClamped(0, 0), Color(1, 0, 0, 1), 0.002f));
    EXPECT_EQ(Warnings(), 3u);

    // A camera that clears to its colour never asks.
    RenderSettings::SetSkybox(nullptr);
    _camera->SetClearFlags(CameraClearFlags::SolidColor);
    Step();
    // The sky is null again, which would earn a fourth warning if the camera asked for it; a count
    // still at 3 shows that it did not.
    EXPECT_EQ(Warnings(), 3u);
    Shader::Unregister("Test/ForwardSky");
}

}  // namespace
}  // namespace engine
