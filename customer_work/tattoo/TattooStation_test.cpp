// The generated tattoo station of Scene_Tattoo: the prefabs load with their wiring, and the station's machine,
// switched on as the phone does it, inks the practice arm.
#include <gtest/gtest.h>

#include "core/customers/TattooSkinShader.h"
#include "customer_work/props/PropComponents.h"
#include "customer_work/tattoo/PaintHitTattooInk.h"
#include "customer_work/tattoo/StencilPrinter.h"
#include "customer_work/tattoo/StencilsSelector.h"
#include "customer_work/tattoo/TattooDirtCleaner.h"
#include "customer_work/tattoo/TattooInkTool.h"
#include "customer_work/tattoo/TattooInkToolFreeDrawing.h"
#include "customer_work/tattoo/TattooStencilSticker.h"
#include "customer_work/tattoo/TattooTestScene.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/gl/GlesRenderBackend.h"
#include "engine/world/WorldComponents.h"

namespace Game::test {
namespace {

using engine::GameObject;
using engine::Vector3;

class TattooStationTest : public TattooSceneFixture {
protected:
    TattooStationTest() {
        engine::RegisterWorldComponents();
        RegisterCustomerWorkPropComponents();
        TattooSkinShader::Register();
        engine::ContentLoader::Install();
    }
    ~TattooStationTest() override { engine::ContentLoader::Uninstall(); }

    /// A fixture of the station, or a tool (the tools leave the station for the scene's root as they start).
    template <class T>
    static T& At(const std::string& path) {
        GameObject* o = GameObject::Find("SceneRoot/TattooStation/" + path);
        if (!o) o = GameObject::Find(path);
        if (!o) throw std::runtime_error("no " + path);
        T* c = o->GetComponent<T>();
        if (!c) throw std::runtime_error("no component on " + path);
        return *c;
    }
};

TEST_F(TattooStationTest, TheStationsToolsAreWiredAndTheMachineInksThePracticeArm) {
    ASSERT_TRUE(engine::SceneManager::LoadScene("Scene_Tattoo"));
    Frames(2);
    auto& machine = At<TattooInkTool>("TattooMachine");
    ASSERT_TRUE(machine.hitTattooInk);
    EXPECT_TRUE(machine.inkFx);
    auto& freeDrawing = At<TattooInkToolFreeDrawing>("FreeDrawingTablet/Holder/InkToolSlot/FreeDrawingMachine");
    EXPECT_TRUE(freeDrawing.hitTattooInkFreeDrawing);
    ASSERT_TRUE(freeDrawing.defaultSizePreset);
    EXPECT_EQ(freeDrawing.hitTattooInkFreeDrawing->inkColorBrush->Radius(), freeDrawing.defaultSizePreset->brushRadius);
    EXPECT_TRUE(At<TattooDirtCleaner>("DirtCleaner").hitTool);
    auto& printer = At<StencilPrinter>("StencilPrinter");
    EXPECT_EQ(printer.stencilsSelector.Get(), &At<StencilsSelector>("StencilSelector")) << "prints what is chosen";
    ASSERT_TRUE(printer.stencilPrefab);
    EXPECT_NE(printer.stencilPrefab->GetComponent<TattooStencilSticker>(), nullptr);
    auto& selector = At<StencilsSelector>("StencilSelector");
    ASSERT_EQ(selector.groupButtons.size(), 2u);
    const auto& firstGroup = selector.groupButtons[0]->StencilsGroupPreset();
    ASSERT_TRUE(firstGroup);
    ASSERT_FALSE(firstGroup->stencils.empty());
    EXPECT_TRUE(firstGroup->stencils[0]->packedStencilTexture) << "the designs' pictures are generated";
    EXPECT_EQ(selector.stencilsPanel->Slots()[0]->StencilPreset(), firstGroup->stencils[0]);

    // The machine held straight down over the arm's top (y = 0.9), switched on as the phone does it.
    GameObject* arm = GameObject::Find("SceneRoot/TattooStation/PracticeArmStand/PracticeArm");
    ASSERT_NE(arm, nullptr);
    auto* ink = arm->GetComponents<engine::PaintableTexture>().at(0);
    ASSERT_TRUE(ink->IsActivated()) << "the practice skin takes ink at once";
    // A camera looking straight down at the spot from above the machine's reach, drawn on the CPU rasteriser.
    GameObject* eye = GameObject::Create("InkCamera");
    eye->GetTransform()->SetPosition(Vector3(0, 1.25f, 0.55f));
    eye->GetTransform()->SetRotation(engine::Quaternion::Euler(90, 0, 0));
    auto* camera = eye->AddComponent<engine::Camera>();
    camera->SetFieldOfView(20.0f);
    camera->SetClearFlags(engine::CameraClearFlags::SolidColor);
    auto shot = std::make_shared<engine::RenderTexture>(96, 96, 24);
    camera->SetTargetTexture(shot);
    camera->SetEnabled(false);  // drawn only when the test asks
    auto picture = [&] {
        camera->Render();
        std::vector<engine::Color> pixels;
        for (int i = 0; i < shot->CpuPixels().PixelCount(); ++i) pixels.push_back(shot->CpuPixels().Get(i));
        return pixels;
    };
    const std::vector<engine::Color> bare = picture();
    machine.GetTransform()->SetPosition(Vector3(0, 1.03f, 0.55f));
    machine.GetTransform()->SetRotation(engine::Quaternion::Euler(90, 0, 0));
    Frames(1);
    int paints = 0;
    machine.OnPaint().AddListener([&](engine::RaycastHit) { ++paints; });
    machine.GetComponent<Voq::GrabbableSceneEvents>()->OnTriggerDown();
    Frames(6);
    machine.GetComponent<Voq::GrabbableSceneEvents>()->OnTriggerUp();
    EXPECT_GT(paints, 0);
    int inked = 0;
    const auto& px = ink->Current()->CpuPixels();
    for (int i = 0; i < px.PixelCount(); ++i) inked += px.Get(i).r > 0.5f;
    EXPECT_GT(inked, 0) << "ink opacity in the arm's tattoo texture";

    // The ink shows on the arm where it was painted: pixels darker than the bare skin, in the middle of the view
    // below the needle, and the same on the GPU.
    machine.GetTransform()->SetPosition(Vector3(0, 5, 0));
    const std::vector<engine::Color> cpu = picture();
    auto luma = [](const engine::Color& c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; };
    int darker = 0, darkerInMiddle = 0;
    for (int i = 0; i < static_cast<int>(cpu.size()); ++i) {
        if (luma(cpu[i]) > 0.6f * luma(bare[i])) continue;
        ++darker;
        const int x = i % 96, y = i / 96;
        darkerInMiddle += std::abs(x - 48) < 24 && std::abs(y - 48) < 24;
    }
    EXPECT_GT(darker, 4) << "ink pixels on the arm";
    EXPECT_EQ(darkerInMiddle, darker) << "only where the needle worked";
    std::string error;
    auto gles = engine::GlesRenderBackend::Create({}, &error);
    ASSERT_TRUE(gles) << error;
    auto null = engine::Graphics::SetBackend(std::move(gles));
    const std::vector<engine::Color> gpu = picture();
    engine::Graphics::SetBackend(std::move(null));
    float total = 0.0f;
    int gpuDarker = 0;
    for (std::size_t i = 0; i < cpu.size(); ++i) {
        total += std::abs(luma(cpu[i]) - luma(gpu[i]));
        gpuDarker += luma(gpu[i]) <= 0.6f * luma(bare[i]);
    }
    EXPECT_LT(total / static_cast<float>(cpu.size()), 0.01f) << "the GPU draws the arm as the CPU does";
    EXPECT_NEAR(gpuDarker, darker, darker / 3 + 2);
}

}  // namespace
}  // namespace Game::test
