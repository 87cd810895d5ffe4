/*
 * Checks the undo screen through events the fixture fires itself, with real strokes on the hair's
 * colour texture and advertisements answered by hand. The first test follows one session through
 * painting, a refused request, a declined one, five undos, a regrab and a change of customer, so
 * its steps depend on each other in order. The second tests the hair effect's timing alone.
 */
#include "mobile/tools/UndoScreen.h"

#include <gtest/gtest.h>

#include "core/customers/SittingCharacter.h"
#include "engine/core/Transform.h"
#include "engine/render/Animator.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "mobile/tools/HairUndo.h"
#include "mobile/tools/UndoButton.h"
#include "mobile/ui/HairAnimator.h"
#include "mobile/ui/PhoneHudFixture.h"

namespace Game::Mobile::UndoSystem {
namespace {

class UndoScreenTest : public test::PhoneHudFixture {
protected:
    void MakeScreen() {
        screen = Make<UndoScreen>("UndoScreen");
        auto* b = Make<UndoButton>("UndoButton");
        b->button = engine::Ref<engine::Button>(b->GetGameObject()->AddComponent<engine::Button>());
        b->animator = engine::Ref<engine::Animator>(b->GetGameObject()->AddComponent<engine::Animator>());
        screen->undoButton = engine::Ref<UndoButton>(b);
        screen->undoButtonHolder =
                engine::Ref<engine::CanvasGroup>(b->GetGameObject()->AddComponent<engine::CanvasGroup>());
        // The binding and the button have to be in place before the Step that starts the screen:
        // OnStarted keeps an existing binding and hooks the click to the button it finds.
        screen->Bind(grab, release, turnOn, turnOff);
        Step();
    }
    bool Shown() const { return screen->GetGameObject()->ActiveSelf(); }
    bool ButtonOn() const { return screen->undoButton->button->Interactable(); }
    void Tap() { screen->undoButton->button->OnClick().Invoke(); }
    /// One switch-on of the tool, a stroke of colour c over the whole colour texture, switch-off.
    void Stroke(SculptableHair& hair, engine::Color c) {
        // The switch-on comes before the painting, so the stored state is the hair without this
        // stroke.
        turnOn.Invoke();
        EXPECT_FALSE(ButtonOn());
        engine::PixelBuffer* pixels = hair.ColorTexture()->BeginPaint(false);
        pixels->Fill(c);
        hair.ColorTexture()->EndPaint(false);
        Step(3);
        turnOff.Invoke();
    }
    engine::Color Centre(SculptableHair& hair) const {
        const auto& px = hair.ColorTexture()->Current()->CpuPixels();
        // Index of the middle pixel: in a 4 by 4 texture, 4 * 2 + 2 = 10. One pixel is enough,
        // because a stroke fills the whole texture.
        return px.Get(px.Width() * (px.Height() / 2) + px.Width() / 2);
    }

    UndoScreen* screen = nullptr;
    engine::Event<> grab, release, turnOn, turnOff;
};

TEST_F(UndoScreenTest, FiveStrokesComeBackOneRewardedAdvertisementEachAndTheSixthIsGone) {
    GameManager& manager = BootHud();
    MakeScreen();
    SculptableHair& hair = StartSession(manager);
    EXPECT_FALSE(Shown());
    grab.Invoke();
    EXPECT_TRUE(Shown());
    EXPECT_FALSE(ButtonOn());  // nothing to undo yet

    std::vector<engine::Color> before;
    for (int i = 0; i < 6; ++i) {
        // before[i] is the colour just before stroke i, so before[0] is the untouched hair.
        before.push_back(Centre(hair));
        // Red rises and blue falls with i, so each stroke has its own colour and a wrong undo step
        // would show.
        Stroke(hair, engine::Color(0.1f * i, 0.2f, 0.9f - 0.1f * i, 1.0f));
        EXPECT_TRUE(ButtonOn());
    }
    const engine::Color painted = Centre(hair);

    ads.rewardedReady = false;  // no advertisement ready: the toast, and the hair stays
    Tap();
    EXPECT_EQ(ads.toasts, 1);
    ads.rewardedReady = true;
    Tap();
    ads.Finish(false);  // declined
    // A declined advertisement leaves the hair alone and gives the button back, with no stored
    // state spent.
    EXPECT_EQ(Centre(hair), painted);
    EXPECT_TRUE(ButtonOn());

    for (int undo = 0; undo < 5; ++undo) {
        Tap();
        Tap();  // the second tap while the advertisement runs asks for nothing
        ASSERT_EQ(ads.pending.size(), 1u);
        ads.Finish(true);
        // The newest state comes back first: undo 0 restores before[5] and undo 4 restores
        // before[1].
        EXPECT_EQ(Centre(hair), before[5 - undo]) << "undo " << undo;
        Step();
    }
    EXPECT_FALSE(ButtonOn());  // the oldest stroke was beyond the five states
    EXPECT_EQ(Centre(hair), before[1]);
    // One request with no advertisement ready, one declined and five rewarded make seven. The five
    // extra taps return before the click sound, so the clicks are seven as well.
    EXPECT_EQ(ads.requests.size(), 7u);
    EXPECT_EQ(ads.clicks, 7);

    release.Invoke();
    EXPECT_FALSE(Shown());
    grab.Invoke();
    EXPECT_TRUE(Shown());
    // The grab works out the button's state again, and the store is still empty.
    EXPECT_FALSE(ButtonOn());

    screen->SetUndoButtonVisible(false);  // the enlarged target pictures are open
    EXPECT_EQ(screen->undoButtonHolder->Alpha(), 0.0f);
    EXPECT_FALSE(screen->undoButtonHolder->Interactable());
    screen->SetUndoButtonVisible(true);
    EXPECT_EQ(screen->undoButtonHolder->Alpha(), 1.0f);
    EXPECT_TRUE(screen->undoButtonHolder->Interactable());

    // A new customer starts with an empty store.
    manager.EndGameSession();
    // The screen is the same object throughout; GetHairUndo notices the new customer and builds
    // another store.
    SculptableHair& next = StartSession(manager);
    ASSERT_NE(&next, &hair);
    EXPECT_FALSE(screen->GetHairUndo()->CanUndo());
}

TEST_F(UndoScreenTest, TheHairEffectRestartsAndHidesItsBrushesOneDurationAfterTheLastPlay) {
    BootHud();
    auto* animator = Make<HairAnimator>("HairAnimator");
    animator->brushRoot = engine::Ref<engine::GameObject>(engine::GameObject::Create("Brushes"));
    Step();
    EXPECT_FALSE(animator->brushRoot->ActiveSelf());
    animator->Play();
    StepSeconds(0.6f);
    animator->Play();  // restarts
    StepSeconds(0.6f);
    // 1.2 s after the first play but only 0.6 s after the second, so the brushes are still on only
    // if the second play restarted the timer.
    EXPECT_TRUE(animator->brushRoot->ActiveSelf());
    StepSeconds(0.5f);
    // Now 1.1 s after the second play, which is past the effect's duration.
    EXPECT_FALSE(animator->brushRoot->ActiveSelf());
    EXPECT_FALSE(animator->IsPlaying());
}

}  // namespace
}  // namespace Game::Mobile::UndoSystem
