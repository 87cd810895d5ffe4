// The phone's tool unlocks in the booted main scene: the salon's tools locked, claimable and presented by the stars,
// and the unlock screen's bar, claim popup and flying stars.
#include <gtest/gtest.h>

#include "core/io/Loaders.h"
#include "core/session/GameManager.h"
#include "core/session/GameToolsUnlockController.h"
#include "core/shell/HairGameConfig.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "mobile/ads/ToolAdsLockPanel.h"
#include "mobile/input/PhoneTestRig.h"
#include "mobile/progression/ClaimToolPopup.h"
#include "mobile/progression/UnlockProgressBar.h"
#include "mobile/progression/UnlockScreenTool.h"
#include "mobile/progression/UnlockToolScreen.h"
#include "mobile/progression/UnlockedToolContainer.h"
#include "mobile/tools/MobileActiveTool.h"
#include "mobile/ui/HudServices.h"
#include "mobile/ui/MobileUI.h"
#include "mobile/ui/MobileUiComponents.h"
#include "mobile/ui/StarsTransitionController.h"

namespace Game::Mobile {
namespace {

using IO::Loaders;

// Boots the phone lobby for each test and replaces the advertisement services with recorders, so a
// test decides when and how an advertisement ends.
class UnlockScreenTest : public ::testing::Test, public test::PhoneSession {
protected:
    // Registration has to be queued before Start boots the scene, whose content refers to these
    // components by name.
    UnlockScreenTest() { AddRegistration(RegisterMobileUiComponents); }
    ~UnlockScreenTest() override {
        // The session stops first, then the services are reset: their callbacks capture this
        // fixture and must not stay behind in shared state after it is destroyed.
        Stop();
        HudServices::Reset();
    }

    /// Boots into the lobby with a remote unlock list; rewarded requests are recorded and held until Finish.
    void Start(std::vector<ProgressionUnlockEntry> unlocks) {
        auto kit = std::make_shared<Game::test::ReadyKit>();
        // The unlock list must be in the kit before the lobby starts, because the controller
        // fetched below belongs to the session booted from it.
        kit->config->progression.unlocks = std::move(unlocks);
        BootKit::Set(kit);
        StartPhoneLobby();
        Step(2);
        manager = GameManager::Instance();
        unlocks_ = manager->UnlockController().Value();
        ui = MobileUI::Instance();
        HudServices& s = HudServices::Current();
        s.showRewardedAd = [this](const std::string& placement, std::function<void(bool)> done) {
            // The placement is recorded even when no advertisement is ready. In that case done is
            // dropped, and pending keeps whatever it held before.
            rewarded.push_back(placement);
            if (!adReady) return false;
            pending = std::move(done);
            return true;
        };
        s.showNoAdsToast = [this] { ++toasts; };
    }
    GameManager* manager = nullptr;
    GameToolsUnlockController* unlocks_ = nullptr;
    MobileUI* ui = nullptr;
    std::vector<std::string> rewarded;
    std::function<void(bool)> pending;
    bool adReady = true;
    int toasts = 0;
};

MobileActiveTool* FindTool(const char* name) {
    // Inactive objects are included, since a locked tool is not active in the hierarchy and would
    // otherwise not be found.
    for (MobileActiveTool* tool : engine::Object::FindObjectsOfType<MobileActiveTool>(true))
        if (tool->GetGameObject()->Name() == name) return tool;
    return nullptr;
}

// Follows two tools through the states: a threshold of 0 is met at once, one of 3 only after the
// score rises. The list entry "Trimmer-Length2mm" governs the scene object named "Trimmer".
TEST_F(UnlockScreenTest, LockedToolsHideTheClaimedOneWaitsInTheHolderAndPickingItUpUnlocksIt) {
    Start({{"Scissors", 0}, {"Trimmer-Length2mm", 3}});
    auto* container = engine::Object::FindObjectOfType<UnlockedToolContainer>();
    ASSERT_TRUE(container);
    MobileActiveTool* scissors = FindTool("Scissors");
    MobileActiveTool* trimmer = FindTool("Trimmer");
    ASSERT_TRUE(scissors && trimmer);
    EXPECT_EQ(container->GetHoldTool(), scissors) << "the 0-star tool is claimed at start and presented";
    EXPECT_TRUE(container->view->ActiveSelf());
    EXPECT_TRUE(Loaders::progress->ContainsClaimedTool({ToolType::Scissors}));
    EXPECT_EQ(trimmer->GetTransform()->Parent(), container->InvisibleHolder()) << "locked below 3 stars";
    EXPECT_FALSE(trimmer->GetGameObject()->ActiveInHierarchy());

    // Adding the score is enough to move the trimmer out of the holder; the test asks for no
    // refresh in between.
    manager->GetGameScoreCalculator().AddScore(3);
    EXPECT_NE(trimmer->GetTransform()->Parent(), container->InvisibleHolder()) << "3 stars reach its threshold";
    auto* lock = dynamic_cast<ToolAdsLockPanel*>(trimmer->AdsLockPanel());
    ASSERT_TRUE(lock);
    EXPECT_TRUE(lock->IsLocked()) << "ready to claim behind its advertisement";

    scissors->OnGrabbedEvent().Invoke();  // the player picked it up
    EXPECT_FALSE(container->view->ActiveSelf());
    EXPECT_TRUE(Loaders::progress->ContainsUnlockedTool({ToolType::Scissors}));
    // The list is rebuilt before it is counted. Of the two configured entries only the trimmer's
    // is left.
    unlocks_->UpdateToolsToUnlock();
    EXPECT_EQ(unlocks_->ToolsToUnlock().size(), 1u) << "the scissors left the progression for good";
}

// Covers one whole pass of the bar, with thresholds 5, 10 and 15 and a result that crosses the
// first of them, followed by a failed, a successful and an unavailable advertisement.
TEST_F(UnlockScreenTest, TheBarRunsThroughTheReachedToolWhosePopupClaimsItForARewardedAdvertisement) {
    Start({{"Scissors", 5}, {"Trimmer-Length2mm", 10}, {"ColorSpray-DarkRed", 15}});
    manager->GetGameScoreCalculator().AddScore(9);
    UnlockToolScreen* screen = ui->UnlockScreen();
    UnlockProgressBar* bar = screen->unlockProgressBar.Get();
    ASSERT_TRUE(screen && bar);
    StarsTransitionController* flying = ui->StarsTransition();
    for (int i = 0; i < 6; ++i) flying->CreateTransitionStar({});

    // The two arguments add up to the 6 stars gained, which gives a start of 9 - 6 = 3 and matches
    // the six flying stars created above.
    screen->Show(2, 4);  // the chapter went from 3 to 9 stars
    UnlockScreenTool& prev = *bar->prevTool;
    UnlockScreenTool& curr = *bar->currTool;
    UnlockScreenTool& next = *bar->nextTool;
    EXPECT_FALSE(prev.GetGameObject()->ActiveSelf()) << "no tool before the first";
    EXPECT_EQ(curr.CurrentUnlockEntry->totalStarsToUnlock, 5);
    EXPECT_EQ(next.CurrentUnlockEntry->totalStarsToUnlock, 10);
    EXPECT_EQ(bar->StarsCounter()->StarsAmount(), 3);
    // The first slot is inactive here, but its position still marks the zero end of the bar.
    const float prevX = prev.Pos().x, currX = curr.Pos().x, nextX = next.Pos().x;
    auto pointX = [&] { return bar->progressPoint->Position().x; };

    StepSeconds(0.7f);
    EXPECT_EQ(bar->StarsCounter()->StarsReceived(), 0) << "the stars leave after 0.75 s";
    StepSeconds(1.4f);  // 2.1 s: the six flights (0.75 + 5 × 0.1 + 0.5 s) are over and the first stretch ran
    EXPECT_EQ(bar->StarsCounter()->StarsReceived(), 6);
    EXPECT_EQ(flying->AliveStarCount(), 0);
    EXPECT_TRUE(curr.IsUnlockedShown()) << "the 5-star slot lit up";
    ClaimToolPopup& popup = *screen->claimToolPopup;
    EXPECT_FALSE(popup.IsShown()) << "the popup opens 0.5 s later";
    // Now at 3.5 s. With the default timings the centre is reached at 2.0 s, the popup opens at
    // 2.5 s, and the second stretch runs from 2.1 s to 3.1 s, so the point and counter are at rest
    // when checked.
    StepSeconds(1.4f);
    EXPECT_TRUE(popup.IsShown());
    EXPECT_EQ(bar->StarsCounter()->StarsAmount(), 9);
    EXPECT_NEAR((pointX() - currX) / (nextX - currX), 0.8f, 0.01f) << "(9 - 5) / (10 - 5) of the way on";
    EXPECT_LT(prevX, currX);
    EXPECT_TRUE(screen->continueButton->GetGameObject()->ActiveInHierarchy()) << "continue after 3 s";

    // Claim only requests the advertisement. Progress changes when the held callback is called
    // with true, which is why the test checks after each pending call.
    popup.Claim();
    ASSERT_EQ(rewarded, std::vector<std::string>{"rewarded.premium_taken"});
    pending(false);  // the advertisement did not finish: nothing is claimed, the popup stays
    EXPECT_FALSE(Loaders::progress->ContainsClaimedTool({ToolType::Scissors}));
    // Cancelling notifies the bar, which then shows the claim button on the reached slot; the
    // click below reopens the popup through it.
    popup.Cancel();
    EXPECT_TRUE(curr.ClaimButtonAvailable()) << "a reached, unclaimed tool keeps its claim button";
    curr.HandleClick();
    popup.Claim();
    pending(true);
    EXPECT_TRUE(Loaders::progress->ContainsClaimedTool({ToolType::Scissors}));
    EXPECT_FALSE(curr.ClaimButtonAvailable());
    adReady = false;
    popup.Claim();
    EXPECT_EQ(toasts, 1) << "no advertisement ready: the no-advertisement view";
}

// An empty list leaves the slots without entries, and the bar has to keep counting with nothing to
// unlock.
TEST_F(UnlockScreenTest, WithoutAnUnlockTableTheBarShowsNoToolsAndNeverOffersOne) {
    Start({});
    manager->GetGameScoreCalculator().AddScore(2);
    UnlockToolScreen* screen = ui->UnlockScreen();
    screen->Show(2, 0);
    UnlockProgressBar* bar = screen->unlockProgressBar.Get();
    // The stars shown, the default extra amount and one make 5. The run ends at 2, below that
    // centre, so the callback that would open the popup is never appended.
    EXPECT_EQ(bar->LastCenter(), 2 + 2 + 1) << "a target of the stars, the extra stars and one";
    StepSeconds(3.0f);
    EXPECT_FALSE(bar->prevTool->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(bar->currTool->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(screen->claimToolPopup->IsShown());
    EXPECT_EQ(bar->StarsCounter()->StarsAmount(), 2);
}

TEST_F(UnlockScreenTest, ExtraStarsGoToSuccessivePointsAndACleanupDestroysOnlyTheStarsStillFlying) {
    Start({});
    StarsTransitionController* flying = ui->StarsTransition();
    engine::GameObject* holder = engine::GameObject::Create("Points");
    // The points sit at x = 0, 1 and 2, so a star's x tells which point it went to.
    for (int i = 0; i < 3; ++i) {
        engine::GameObject* p = engine::GameObject::Create("P", holder->GetTransform());
        p->GetTransform()->SetPosition(engine::Vector3(static_cast<float>(i), 0, 0));
    }
    flying->ShowExtraStars(5, holder->GetTransform());
    StepSeconds(0.6f);
    std::vector<float> xs;
    for (TransitionStarView* star : engine::Object::FindObjectsOfType<TransitionStarView>())
        xs.push_back(star->GetTransform()->Position().x);
    ASSERT_EQ(xs.size(), 5u);
    // The first point is not fixed, so it is taken from the first star, with 0.5 added to round
    // before the cast. Starting at 2, the five stars must stand at 2, 0, 1, 2, 0. This relies on
    // the search returning the stars in the order they were created.
    const int k = static_cast<int>(xs[0] + 0.5f);
    for (int i = 0; i < 5; ++i) EXPECT_NEAR(xs[i], static_cast<float>((k + i) % 3), 1e-3f) << i;

    // One star is destroyed without telling the controller, so Cleanup meets an entry whose object
    // is already gone. The steps around it let each destruction take effect before the next check.
    engine::Object::Destroy(engine::Object::FindObjectsOfType<TransitionStarView>()[0]->GetGameObject());
    Step();
    flying->Cleanup();
    Step();
    EXPECT_EQ(flying->StarCount(), 0);
    EXPECT_TRUE(engine::Object::FindObjectsOfType<TransitionStarView>().empty());
}

}  // namespace
}  // namespace Game::Mobile
