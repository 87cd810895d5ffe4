// The generated tattoo station of Scene_Tattoo: the prefabs load with their wiring, and the station's machine,
// switched on as the phone does it, inks the practice arm.
#include <gtest/gtest.h>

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
}

}  // namespace
}  // namespace Game::test
