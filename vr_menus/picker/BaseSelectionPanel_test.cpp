/*
 * Tests the skin-tone panel through the real components: pointer events are sent to the zone and
 * button receivers, and the fixture records what the panel reports. Hover is counted from
 * HoverData, which reacts when DoUpdate runs, so the tests call DoUpdate wherever a frame should
 * pass. The slide tests advance time with Step instead.
 */
#include "vr_menus/picker/BaseSelectionPanel.h"

#include <gtest/gtest.h>

#include "engine/core/ConstructionScope.h"
#include "engine/core/GameObject.h"
#include "engine/ui/PointerEventData.h"
#include "engine/world/WorldComponents.h"
#include "testing/EngineFixture.h"
#include "vr_framework/VrFrameworkComponents.h"
#include "vr_framework/ui/PointerEvents.h"
#include "vr_menus/VrMenusComponents.h"

namespace Game {
namespace {

// Builds a panel with a click zone, an empty button container and a template button, and counts
// clicks and hover changes in its own fields.
class SelectionPanelTest : public engine::test::EngineFixture {
protected:
    SelectionPanelTest() {
        engine::RegisterWorldComponents();
        Voq::RegisterVrFrameworkComponents();
        RegisterVrMenusComponents();
        engine::ConstructionScope scope;
        auto* templ = engine::GameObject::Create("SkinButton");
        templ->AddComponent<Voq::PointerEvents>();
        engine::GameObject::Create("Check", templ->GetTransform());
        auto* button = templ->AddComponent<SkinColorButton>();
        // The template needs a checkmark child of its own, since the selection test reads the
        // checkmark of each button separately.
        button->selectionCheckmark = templ->GetTransform()->GetChild(0)->GetGameObject();
        auto* go = engine::GameObject::Create("SkinPanel");
        zone = go->AddComponent<Voq::PointerEvents>();
        animator = go->AddComponent<SelectionPanelAnimator>();
        panel = go->AddComponent<SkinColorSelectionPanel>();
        panel->clickZone = zone;
        panel->buttonsContainer = engine::GameObject::Create("Buttons", go->GetTransform())->GetTransform();
        panel->skinColorButtonTemplate = button;
        panel->onButtonClicked.Subscribe([this](int i) { clicked.push_back(i); });
        panel->HoverData.OnHoverEnter.Subscribe([this] { ++enters; });
        panel->HoverData.OnHoverExit.Subscribe([this] { ++exits; });
    }
    // Makes a customer with n identical opaque tones; the tests depend on their number, not on
    // differences between them.
    static Character WithTones(int n) {
        Character c;
        c.creativeCharMenuSkinTones.assign(static_cast<std::size_t>(n), engine::Color32(200, 150, 100, 255));
        return c;
    }
    Voq::PointerEvents* ButtonReceiver(int i) { return panel->buttons[i]->GetComponent<Voq::PointerEvents>(); }

    Voq::PointerEvents* zone = nullptr;
    SelectionPanelAnimator* animator = nullptr;
    SkinColorSelectionPanel* panel = nullptr;
    engine::PointerEventData data;
    std::vector<int> clicked;
    int enters = 0, exits = 0;
};

TEST_F(SelectionPanelTest, AtMostFiveButtonsStandInARowAndOnlyTheSelectedOneIsChecked) {
    // The order covers both directions: seven tones fill the empty container up to the limit of
    // five, then three tones make the same panel retire two of those buttons.
    for (int tones : {7, 3}) {
        panel->Setup(WithTones(tones));
        const std::size_t expected = tones > 5 ? 5u : static_cast<std::size_t>(tones);
        ASSERT_EQ(panel->buttons.size(), expected) << tones << " tones";
        for (std::size_t i = 0; i < expected; ++i) {
            EXPECT_EQ(panel->buttons[i]->ButtonIndex, static_cast<int>(i));
            EXPECT_NEAR(panel->buttons[i]->GetTransform()->Position().y, 0.12f * static_cast<float>(i), 1e-5f);
        }
    }
    panel->SetButtonWithIndexSelected(2);
    // The expected state differs between buttons, so this would fail if the copies shared one
    // checkmark.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(panel->buttons[i]->selectionCheckmark->ActiveSelf(), i == 2) << i;
    EXPECT_EQ(engine::Color32(panel->SelectedColor()), engine::Color32(200, 150, 100, 255));
}

TEST_F(SelectionPanelTest, ClicksReportTheIndexOnceEvenAfterRepeatedSubscription) {
    panel->Setup(WithTones(3));
    // Both levels are hooked again, button and panel, since a duplicate at either one would put a
    // second entry in `clicked`.
    panel->buttons[1]->SubscribeToEvents();
    panel->buttons[1]->SubscribeToEvents();
    panel->SubscribeToEvents();
    ButtonReceiver(1)->OnPointerClick(data);
    EXPECT_EQ(clicked, std::vector<int>{1});
}

TEST_F(SelectionPanelTest, MovingFromTheZoneToAButtonKeepsTheHoverAndLeavingEndsItOnce) {
    panel->Setup(WithTones(3));
    zone->OnPointerEnter(data);
    panel->DoUpdate();
    EXPECT_EQ(enters, 1);
    // The exit and the enter both happen before the next DoUpdate, as when the pointer crosses
    // from the zone to a button within one frame.
    zone->OnPointerExit(data);
    ButtonReceiver(0)->OnPointerEnter(data);
    panel->DoUpdate();
    EXPECT_EQ(exits, 0) << "an enter and an exit in one frame keep the panel hovered";
    ButtonReceiver(0)->OnPointerExit(data);
    panel->DoUpdate();
    // The second update has no new events and must not raise the exit again.
    panel->DoUpdate();
    EXPECT_EQ(exits, 1);
    EXPECT_FLOAT_EQ(panel->buttons[0]->GetTransform()->LocalScale().x, 1.0f);
}

TEST_F(SelectionPanelTest, ShowingSlidesOutAndHidingIsInstant) {
    panel->SetVisible(true, false);
    // No time has passed yet, so the slide is still at its start; the ten steps below add up to
    // half a second.
    EXPECT_FLOAT_EQ(panel->GetTransform()->LocalPosition().x, 0.0f);
    Step(10, 0.05f);
    EXPECT_NEAR(panel->GetTransform()->LocalPosition().x, 0.018f, 1e-5f);
    // Showing again restarts the slide, and a single step leaves it under way when the hide
    // arrives.
    panel->SetVisible(true, false);
    Step(1, 0.05f);
    panel->SetVisible(false, false);
    EXPECT_FALSE(panel->GetGameObject()->ActiveSelf());
    const float stopped = panel->GetTransform()->LocalPosition().x;
    Step(10, 0.05f);
    EXPECT_FLOAT_EQ(panel->GetTransform()->LocalPosition().x, stopped) << "hiding stops the slide";
}

}  // namespace
}  // namespace Game
