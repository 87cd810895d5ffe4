/*
 * Checks the settings switch and the progress reset on small hand-built scenes. The first test
 * sends clicks through PointerEvents, so it also covers the listeners attached in OnStarted; the
 * second calls ResetProgress directly. In both, the references are assigned before Frames, because
 * the start hooks use them.
 */
#include "vr_menus/settings/PanelSwitcher.h"

#include <gtest/gtest.h>

#include "engine/render/Animator.h"
#include "vr_framework/ui/PointerEvents.h"
#include "vr_menus/MenuTestScene.h"
#include "vr_menus/chapter_menu/MenuPanel.h"
#include "vr_menus/settings/ResetProgress.h"

namespace Game::test {
namespace {

class PanelSwitcherTest : public MenuSceneFixture {};

TEST_F(PanelSwitcherTest, OpeningAndClosingFlipTheGroupsAndReportBothWays) {
    PanelSwitcher* switcher;
    engine::Animator* highlight;
    Voq::PointerEvents* button;
    {
        engine::ConstructionScope scope;
        auto* levels = engine::GameObject::Create("Levels");
        auto* card = engine::GameObject::Create("Card", levels->GetTransform());
        highlight = card->AddComponent<engine::Animator>();
        // Closing the settings restarts a card's highlight through this animator, so the test can
        // read the outcome from it.
        card->AddComponent<Zib::Corvella::MenuPanel>()->playButtonAnimator = highlight;
        auto* settings = engine::GameObject::Create("Settings");
        auto* go = engine::GameObject::Create("Switch");
        button = go->AddComponent<Voq::PointerEvents>();
        switcher = go->AddComponent<PanelSwitcher>();
        switcher->levelPanels = levels;
        switcher->settingsPanels = settings;
        switcher->settingsEvents = button;
        switcher->clickButtonAnalytics = go->AddComponent<Lumbrix::Analytics::ClickButtonAnalytics>();
    }
    Frames();
    EXPECT_FALSE(switcher->settingsPanels->ActiveSelf()) << "the menu starts on the chapter entries";

    engine::PointerEventData data;
    button->OnPointerClick(data);
    EXPECT_TRUE(switcher->settingsPanels->ActiveSelf());
    EXPECT_FALSE(switcher->levelPanels->ActiveSelf());
    // One click sends two events: the panel's own and the general button event with its id.
    EXPECT_TRUE(Sent("show_settings"));
    EXPECT_TRUE(Sent("button_click: button_id=open_settings"));

    // Cleared first, so that a true value at the end can only come from the closing click.
    highlight->SetBool("Highlighted", false);
    button->OnPointerClick(data);
    EXPECT_FALSE(switcher->settingsPanels->ActiveSelf());
    EXPECT_TRUE(switcher->levelPanels->ActiveSelf());
    EXPECT_TRUE(Sent("hide_settings"));
    EXPECT_TRUE(Sent("button_click: button_id=close_settings"));
    EXPECT_TRUE(highlight->GetBool("Highlighted")) << "the visible cards restart their highlight";
}

TEST_F(PanelSwitcherTest, ConfirmingTheResetEmptiesTheSavesAndShowsTheEffectWhereThePopupStood) {
    // Nine stars are saved first, so there is a stored value for the reset to remove.
    IO::Loaders::userData->ch1.collectedStars = 9;
    IO::Loaders::SaveUser();
    ResetProgress* reset;
    {
        engine::ConstructionScope scope;
        auto* panel = engine::GameObject::Create("Main");
        auto* popup = engine::GameObject::Create("Popup", panel->GetTransform());
        popup->GetTransform()->SetPosition(engine::Vector3(1, 2, 3));
        reset = panel->AddComponent<ResetProgress>();
        reset->mainSettingsPanel = panel;
        reset->resetWarningPopup = popup;
        reset->particleEffect = engine::GameObject::Create("Confetti");
    }
    Frames();
    // The popup began as a child of the panel; left there, it would vanish along with the panel
    // when the button hides that.
    EXPECT_EQ(reset->resetWarningPopup->GetTransform()->Parent(), nullptr);
    EXPECT_FALSE(reset->resetWarningPopup->ActiveSelf());
    reset->OnClickResetProgressButton();
    EXPECT_TRUE(reset->resetWarningPopup->ActiveSelf());
    EXPECT_FALSE(reset->mainSettingsPanel->ActiveSelf());

    reset->ConfirmResetData();
    EXPECT_FALSE(reset->resetWarningPopup->ActiveSelf());
    EXPECT_TRUE(reset->mainSettingsPanel->ActiveSelf());
    // This value is only in memory, so Load must replace it: a total of 5 would mean nothing was
    // loaded, 9 that the old save survived.
    IO::Loaders::userData->ch1.collectedStars = 5;
    IO::Loaders::Load();
    EXPECT_EQ(IO::Loaders::userData->TotalCollectedStars(), 0) << "the reset is on disk";
    // The suffix tells the spawned copy from the template, which keeps the plain name.
    engine::GameObject* confetti = engine::GameObject::Find("Confetti(Clone)");
    ASSERT_NE(confetti, nullptr);
    EXPECT_EQ(confetti->GetTransform()->Position(), engine::Vector3(1, 2, 3));
}

}  // namespace
}  // namespace Game::test
