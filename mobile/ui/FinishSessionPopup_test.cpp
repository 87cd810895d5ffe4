/*
 * Tests the finish button, its popup and its attention animation together on the phone HUD
 * fixture. MakeHud wires a button to a popup, and the tests then raise click events and check the
 * popup, the session state and the advertisement requests. The animation test builds its own
 * progress view and animator instead.
 */
#include "mobile/ui/FinishSessionPopup.h"

#include <gtest/gtest.h>

#include "core/shell/GlobalManager.h"
#include "core/shell/HairGameConfig.h"
#include "engine/render/Animator.h"
#include "engine/ui/Button.h"
#include "mobile/ui/FinishSessionButton.h"
#include "mobile/ui/FinishSessionButtonAnimator.h"
#include "mobile/ui/PhoneHudFixture.h"
#include "mobile/ui/SessionProgressView.h"

namespace Game::Mobile {
namespace {

using State = GameManager::State;

class FinishSessionTest : public test::PhoneHudFixture {
protected:
    // Needs BootHud first, as each test here calls it. The popup is left active for one Step so
    // that it starts and binds, and only then hidden as a player would find it.
    void MakeHud() {
        popup = Make<FinishSessionPopup>("FinishSessionPopup");
        for (auto* field : {&popup->confirmButton, &popup->cancelButton, &popup->closePopupButton})
            *field = engine::Ref<engine::Button>(Make<engine::Button>("PopupButton"));
        button = Make<FinishSessionButton>("FinishSessionButton");
        button->GetGameObject()->AddComponent<engine::Button>();
        button->confirmationPopup = engine::Ref<FinishSessionPopup>(popup);
        // Counts the clicks the finish button accepted; a blocked click must leave the number
        // unchanged.
        clickedSubscription = button->OnClicked().AddListener([this] { ++clicked; });
        Step();  // both start and bind their buttons
        popup->SetActive(false);
    }
    bool PopupShown() const { return popup->GetGameObject()->ActiveSelf(); }
    void TapFinish() { button->GetComponent<engine::Button>()->OnClick().Invoke(); }
    // Raises the click event itself rather than a pointer press, so a repeated confirm tests the
    // popup's own _confirmed flag and not the disabled button.
    void TapConfirm() { popup->confirmButton->OnClick().Invoke(); }

    FinishSessionPopup* popup = nullptr;
    FinishSessionButton* button = nullptr;
    int clicked = 0;
    engine::SubscriptionId clickedSubscription = 0;
};

TEST_F(FinishSessionTest, ConfirmingTwiceEndsTheSessionOnceWhateverTheInterstitialAnswers) {
    GameManager& manager = BootHud();
    MakeHud();
    int scored = 0;
    auto scoreSubscription = manager.OnSessionScoreReady().SubscribeScoped([&](int) { ++scored; });
    auto config = GlobalManager::Instance()->RemoteConfig();
    struct Case {
        bool switchOn;
        bool adReady;
        bool rewarded;
    };
    // The rows cover a rewarded and an unrewarded advertisement, none ready, and the switch off.
    // For {true, false, false} one request is made but Finish is not called, so the session must
    // already be over when TapConfirm returns.
    for (const Case c :
         {Case{true, true, true}, Case{true, true, false}, Case{true, false, false}, Case{false, true, true}}) {
        SCOPED_TRACE(testing::Message() << c.switchOn << c.adReady << c.rewarded);
        StartSession(manager);
        config->gameAd.interstitialOnPreComplete = c.switchOn;
        ads.interstitialReady = c.adReady;
        // The fixture's list would carry requests over from the previous row and spoil the count
        // below.
        ads.requests.clear();
        // The counters run on across the rows, so each row compares against its own starting
        // values.
        const int scoredBefore = scored, clickedBefore = clicked;

        TapFinish();
        EXPECT_TRUE(PopupShown());
        EXPECT_EQ(clicked, clickedBefore + 1);
        TapConfirm();
        TapConfirm();  // a second tap while the interstitial runs
        EXPECT_FALSE(popup->confirmButton->Interactable());
        // Two taps, yet one request with the switch on; with it off, none, even though an
        // advertisement is ready in that row.
        EXPECT_EQ(ads.requests.size(), c.switchOn ? 1u : 0u);
        if (c.switchOn && c.adReady) {
            // The popup stays while the advertisement shows; the session goes on under it.
            EXPECT_EQ(manager.CurrentState(), State::Session);
            EXPECT_TRUE(PopupShown());
            // Both answers, true and false, must lead to the same Results state below.
            ads.Finish(c.rewarded);
        }
        EXPECT_EQ(manager.CurrentState(), State::Results);
        EXPECT_FALSE(PopupShown());
        // The score event must come exactly once per row, which shows that the second tap did not
        // end the session again.
        EXPECT_EQ(scored, scoredBefore + 1);
    }
    // A stale end on the next customer's card changes nothing.
    manager.SetupNextGameSession();
    // EndSession is called straight on the popup, past the _confirmed check, so it is the manager
    // that has to ignore an end outside a session.
    popup->EndSession();
    EXPECT_EQ(manager.CurrentState(), State::NewCustomer);
}

TEST_F(FinishSessionTest, TheButtonOpensNothingWhileBlockedAndCancelKeepsTheSession) {
    GameManager& manager = BootHud();
    MakeHud();
    StartSession(manager);
    bool switching = false, tutorial = false;
    // The lambdas read the locals by reference, so flipping a local changes the answer at the next
    // tap.
    HudServices::Current().environmentSwitchInProgress = [&] { return switching; };
    HudServices::Current().finishBlockedByTutorial = [&] { return tutorial; };
    // One blocker is on at a time, so each check is proven to stop the click without the other.
    for (bool* blocker : {&switching, &tutorial}) {
        *blocker = true;
        TapFinish();
        EXPECT_FALSE(PopupShown());
        EXPECT_EQ(clicked, 0);
        *blocker = false;
    }
    TapFinish();
    ASSERT_TRUE(PopupShown());
    popup->cancelButton->OnClick().Invoke();
    EXPECT_FALSE(PopupShown());
    TapFinish();
    popup->closePopupButton->OnClick().Invoke();
    EXPECT_FALSE(PopupShown());
    EXPECT_EQ(manager.CurrentState(), State::Session);
    // Neither cancel nor close may ask for an advertisement; that belongs to confirm.
    EXPECT_TRUE(ads.requests.empty());
    // Opening it again after a cancel lets confirm work.
    TapFinish();
    EXPECT_TRUE(popup->confirmButton->Interactable());
}

TEST_F(FinishSessionTest, TheAttentionAnimationFollowsTheProgressViewAcrossHideAndShow) {
    BootHud();
    auto* view = Make<SessionProgressView>("Progress");
    auto* animator = Make<FinishSessionButtonAnimator>("FinishButton");
    animator->animator = engine::Ref<engine::Animator>(animator->GetGameObject()->AddComponent<engine::Animator>());
    animator->sessionProgressView = engine::Ref<SessionProgressView>(view);
    Step();
    view->SetReadyForFinish(true, false);
    EXPECT_TRUE(animator->animator->GetBool("ReadyForFinish"));
    animator->GetGameObject()->SetActive(false);  // EditMode hides the button
    animator->animator->Rebind();                 // the animator forgets its parameters while hidden
    animator->GetGameObject()->SetActive(true);
    // The view has raised nothing since the Rebind, so the value can only come from OnEnabled
    // writing the remembered flag.
    EXPECT_TRUE(animator->animator->GetBool("ReadyForFinish"));
    view->SetReadyForFinish(false, false);
    EXPECT_FALSE(animator->IsAnimationActive());
    EXPECT_FALSE(animator->animator->GetBool("ReadyForFinish"));
}

}  // namespace
}  // namespace Game::Mobile
