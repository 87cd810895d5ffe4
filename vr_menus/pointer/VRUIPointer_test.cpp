/*
 * Tests the UI laser in a scene with a player, a UI module, a pointer and sometimes a canvas
 * button. Tests build the scene, call Ready so that the pointer's start routine can pass its wait,
 * and run frames before checking the result. They cover the saved hand, saving on change, the
 * colours and clicks while an object is held, hiding on pause or out of reach, and the switch
 * input. Input is simulated through grip and trigger values or a custom binding.
 */
#include "vr_menus/pointer/VRUIPointer.h"

#include <gtest/gtest.h>

#include "engine/render/LineRenderer.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "vr_framework/ui/PointerEvents.h"
#include "engine/world/WorldComponents.h"
#include "vr_framework/grab/Grabber.h"
#include "vr_framework/ui/VrUiTestRig.h"
#include "vr_menus/MenuTestScene.h"
#include "vr_menus/pointer/VRUIPointerSwitchSideInput.h"

namespace Game::test {
namespace {

using engine::Color;
using engine::Vector3;
using Voq::ControllerHand;

class VRUIPointerTest : public MenuSceneFixture {
protected:
    VRUIPointerTest() { engine::RegisterWorldComponents(); }

    /// The player, the module and a pointer with a line and a cursor, held (as authored) in the right hand.
    void MakeScene() {
        // The player and module come first, because the lines below use the right hand's holder
        // and the module.
        MakeGamePlayer();
        MakeModule();
        engine::ConstructionScope scope;
        cursorTemplate = engine::GameObject::Create("CursorTemplate");
        auto* go = engine::GameObject::Create("UIPointer", right->uiPointerHolder.Get());
        line = go->AddComponent<engine::LineRenderer>();
        pointer = go->AddComponent<Zib::VRUIPointer>();
        pointer->cursor = cursorTemplate;
        // Each gradient has a single colour key, so both ends of the line match and checking the
        // start colour is enough.
        pointer->pickEnabledColor = engine::Gradient({{Color::Green(), 0}}, {{1, 0}});
        pointer->pickDisabledColor = engine::Gradient({{Color::Red(), 0}}, {{1, 0}});
        // Set by hand because the pointer already counts as held on the right, and SetHandSide
        // returns early for the side it holds.
        module->RightPointerTransform = go->GetTransform();
    }
    /// A world canvas 2 m ahead of the right hand with a button under its ray.
    engine::Button* MakeButton() {
        canvas = Voq::test::MakeWorldCanvas();
        auto* button = Voq::test::Widget<engine::Button>(canvas->GetTransform(), "Button", {130, 50}, {60, 60});
        button->OnClick().AddListener([this] { ++clicks; });
        return button;
    }
    int settingsSaves() const { return _saves; }
    void CountSaves() {
        _savesSubscription = IO::Loaders::OnSettingsChanged.Subscribe([this] { ++_saves; });
    }
    // The settings event is shared beyond this fixture and the handler captures this, so it must
    // be removed before the fixture goes. The id stays 0 in tests that never count saves.
    ~VRUIPointerTest() override { IO::Loaders::OnSettingsChanged.Unsubscribe(_savesSubscription); }

    engine::GameObject* cursorTemplate = nullptr;
    engine::LineRenderer* line = nullptr;
    Zib::VRUIPointer* pointer = nullptr;
    engine::Canvas* canvas = nullptr;
    int clicks = 0;

private:
    int _saves = 0;
    engine::SubscriptionId _savesSubscription = 0;
};

TEST_F(VRUIPointerTest, ASavedLeftChoiceMovesThePointerOnceTheGameIsReady) {
    // The choice is stored before the scene exists, so the start routine finds Left while the
    // pointer is still on the right.
    IO::Loaders::settings->rightHandUiPointer = false;
    MakeScene();
    Frames(3);
    EXPECT_EQ(pointer->ControllerSide, ControllerHand::Right) << "nothing happens before the game is ready";
    Ready();
    Frames(2);
    EXPECT_EQ(pointer->ControllerSide, ControllerHand::Left);
    EXPECT_EQ(pointer->GetTransform()->Parent(), left->uiPointerHolder.Get());
    EXPECT_EQ(module->ControllerInput, std::vector<Voq::ControllerBinding>{Voq::ControllerBinding::LeftTrigger});
    EXPECT_EQ(module->LeftPointerTransform.Get(), pointer->GetTransform());
    EXPECT_EQ(module->CameraCaster()->GetTransform()->Parent(), pointer->GetTransform());
}

TEST_F(VRUIPointerTest, HandSideChangesAreSavedAndTheSameSideOrNoneChangesNothing) {
    MakeScene();
    Ready();
    Frames(2);
    // Counting starts after the startup frames, so only the calls below can add to it.
    CountSaves();
    EXPECT_EQ(pointer->SetHandSide(ControllerHand::Right), ControllerHand::Right);
    EXPECT_EQ(settingsSaves(), 0) << "the side already held is not saved again";
    EXPECT_EQ(pointer->SwitchHand(), ControllerHand::Left);
    EXPECT_FALSE(IO::Loaders::settings->rightHandUiPointer);
    EXPECT_EQ(settingsSaves(), 1);
    // None differs from Left, so this is a real change: it empties the trigger list and saves a
    // second time. SwitchHand from None then returns without reaching SetHandSide, and the count
    // stays at 2.
    EXPECT_EQ(pointer->SetHandSide(ControllerHand::None), ControllerHand::None);
    EXPECT_TRUE(module->ControllerInput.empty());
    EXPECT_EQ(pointer->SwitchHand(), ControllerHand::None);
    EXPECT_EQ(settingsSaves(), 2);
}

TEST_F(VRUIPointerTest, HoldingAnObjectGreysThePointerAndStartsNoPress) {
    MakeScene();
    MakeButton();
    Ready();
    Frames(3);
    ASSERT_NE(pointer->Cursor(), nullptr);
    EXPECT_TRUE(pointer->Cursor()->ActiveSelf()) << "a canvas hit without PointerEvents shows the cursor";
    EXPECT_EQ(line->StartColor(), Color::Green());
    EXPECT_TRUE(line->Enabled());

    // Without gravity the comb stays where it was placed until the grip closes on it.
    MakeItem("Comb", Vector3(0.3f, 1, 0))->GetRigidbody()->SetUseGravity(false);
    SetGrip(ControllerHand::Right, 1.0f);
    Frames(2);
    ASSERT_TRUE(player->IsHoldingAnything());
    EXPECT_FALSE(pointer->Cursor()->ActiveSelf());
    EXPECT_EQ(line->StartColor(), Color::Red());
    // A full press and release over the button, made while the comb is held, must not count as a
    // click.
    SetTrigger(ControllerHand::Right, 1.0f);
    Frames();
    SetTrigger(ControllerHand::Right, 0.0f);
    Frames(2);
    EXPECT_EQ(clicks, 0) << "no press starts while holding";

    SetGrip(ControllerHand::Right, 0.0f);
    Frames();
    ASSERT_FALSE(player->IsHoldingAnything());
    // The same press with an empty hand does click, which shows that the earlier zero came from
    // holding the comb and not from a ray that missed.
    SetTrigger(ControllerHand::Right, 1.0f);
    Frames();
    SetTrigger(ControllerHand::Right, 0.0f);
    Frames(2);
    EXPECT_EQ(clicks, 1);
}

TEST_F(VRUIPointerTest, PauseAndDistantOrPlainSceneHitsHideThePointer) {
    MakeScene();
    engine::Button* button = MakeButton();
    Ready();
    Frames(3);
    ASSERT_TRUE(pointer->Cursor()->ActiveSelf());

    // The pause reaches the pointer through the manager's event, and its next frame hides both
    // cursor and line.
    manager->SetIsPaused(true);
    Frames();
    EXPECT_FALSE(pointer->Cursor()->ActiveSelf());
    EXPECT_FALSE(line->Enabled());
    manager->SetIsPaused(false);
    Frames();
    EXPECT_TRUE(pointer->Cursor()->ActiveSelf());

    auto* receiver = button->GetGameObject()->AddComponent<Voq::PointerEvents>();
    // The button is about 2 m away, so a reach of 1 m excludes it and 100 m lets it in again. The
    // receiver is added only now, since a canvas hit without one has no such limit to test.
    receiver->MaxDistance = 1.0f;
    Frames();
    EXPECT_FALSE(pointer->Cursor()->ActiveSelf()) << "the hit lies beyond the receiver's reach";
    receiver->MaxDistance = 100.0f;
    Frames();
    EXPECT_TRUE(pointer->Cursor()->ActiveSelf());
}

TEST_F(VRUIPointerTest, TheSwitchInputMovesThePointerToTheOtherHand) {
    MakeScene();
    auto action = std::make_shared<engine::InputAction>("SwitchSide");
    float pressed = 0.0f;
    // The binding reads the local by reference, so changing pressed later acts as the button going
    // down.
    action->AddCustomBinding([&pressed] { return engine::Vector2(pressed, 0); });
    {
        engine::ConstructionScope scope;
        // The action is assigned before any frame runs, because the component's OnStarted does
        // nothing when it has no action.
        pointer->GetGameObject()->AddComponent<Zib::VRUIPointerSwitchSideInput>()->inputAction = action;
    }
    Ready();
    Frames(2);
    pressed = 1.0f;
    // Holding the input for two frames must perform once; a second switch would bring the pointer
    // back to the right hand.
    Frames(2);
    EXPECT_EQ(pointer->ControllerSide, ControllerHand::Left);
}

}  // namespace
}  // namespace Game::test
