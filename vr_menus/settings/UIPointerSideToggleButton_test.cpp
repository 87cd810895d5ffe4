/*
 * Tests the pointer-hand button in a scene with a player, a pointer and one button for the left
 * hand. MakeScene has to run before Click, which goes through the button's own receiver. The
 * checks follow a click to the pointer's parent, the saved hand, the on event and the analytics
 * lines.
 */
#include "vr_menus/settings/UIPointerSideToggleButton.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "vr_framework/ui/PointerEvents.h"
#include "vr_menus/MenuTestScene.h"
#include "vr_menus/pointer/VRUIPointer.h"

namespace Game::test {
namespace {

using Voq::ControllerHand;

class UIPointerSideToggleButtonTest : public MenuSceneFixture {
protected:
    void MakeScene() {
        MakeGamePlayer();
        MakeModule();
        engine::ConstructionScope scope;
        // The pointer starts in the right hand's holder, so a click on the Left button has to move
        // it.
        pointer =
                engine::GameObject::Create("UIPointer", right->uiPointerHolder.Get())->AddComponent<Zib::VRUIPointer>();
        auto* go = engine::GameObject::Create("LeftButton");
        receiver = go->AddComponent<Voq::PointerEvents>();
        button = go->AddComponent<UIPointerSideToggleButton>();
        button->handSide = ControllerHand::Left;
        button->events.onSetOn.AddListener([this] { ++onEvents; });
    }
    void Click() {
        engine::PointerEventData data;
        receiver->OnPointerClick(data);
    }

    Zib::VRUIPointer* pointer = nullptr;
    Voq::PointerEvents* receiver = nullptr;
    UIPointerSideToggleButton* button = nullptr;
    int onEvents = 0;
};

TEST_F(UIPointerSideToggleButtonTest, TheLeftButtonMovesThePointerOnceAndReportsEveryClick) {
    MakeScene();
    Ready();
    Frames(2);
    // If the left hand were already saved, the click would prove nothing about a move.
    ASSERT_FALSE(button->IsOn());
    Click();
    EXPECT_EQ(pointer->ControllerSide, ControllerHand::Left);
    EXPECT_EQ(pointer->GetTransform()->Parent(), left->uiPointerHolder.Get());
    EXPECT_FALSE(IO::Loaders::settings->rightHandUiPointer);
    // The button started off, so the start-up added no on event and the count comes from the click
    // alone.
    EXPECT_EQ(onEvents, 1);
    EXPECT_EQ(CountSent("select_ui_pointer_side: side=Left"), 1);

    int saves = 0;
    const auto subscription = IO::Loaders::OnSettingsChanged.Subscribe([&saves] { ++saves; });
    Click();
    IO::Loaders::OnSettingsChanged.Unsubscribe(subscription);
    EXPECT_EQ(saves, 0) << "the side already held is not saved again";
    // A repeated click is still reported, so the count goes from 1 to 2 although nothing is saved.
    EXPECT_EQ(CountSent("select_ui_pointer_side: side=Left"), 2);
}

TEST_F(UIPointerSideToggleButtonTest, WithoutAPointerNothingChangesAndNoneHasNoOpposite) {
    MakeGamePlayer();
    engine::ConstructionScope scope;
    auto* go = engine::GameObject::Create("Button");
    go->AddComponent<Voq::PointerEvents>();
    auto* lone = go->AddComponent<UIPointerSideToggleButton>();
    lone->handSide = ControllerHand::None;
    // False with None would throw in OppositeHandSide, so a quiet return also shows that the check
    // for a pointer comes first.
    lone->SetIsOn(false);
    EXPECT_TRUE(analytics->lines.empty());
    EXPECT_THROW(UIPointerSideToggleButton::OppositeHandSide(ControllerHand::None), std::out_of_range);
}

}  // namespace
}  // namespace Game::test
