// The developer screens and the better-look offer's start-up: the advertisement test screen speaks to the kit
// directly, the tuning view removes itself without tuning entries, the mock advertisement answers its callback once,
// and the never-shown better-look screen and props stay hidden.
#include <gtest/gtest.h>

#include "core/customers/BetterLooksPropsHolder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "mobile/ui/AutoConfigsViewController.h"
#include "mobile/ui/BetterLookScreen.h"
#include "mobile/ui/CameraBetterLookScreenControls.h"
#include "mobile/ui/DebugAdsScreen.h"
#include "mobile/ui/TestAdsScreen.h"
#include "testing/EngineFixture.h"

namespace Game::Mobile {
namespace {

class DebugScreensTest : public engine::test::EngineFixture {
protected:
    // The check is static and would outlive the test that set it, so it is cleared after each one.
    ~DebugScreensTest() override { AutoConfigsViewController::SetHasAnyEntries({}); }
    static engine::Text* Label(engine::GameObject& parent, const char* name) {
        return engine::GameObject::Create(name, parent.GetTransform())->AddComponent<engine::Text>();
    }
};

// The kit is not started here, so the test covers what the screen tells the developer when there
// is no kit state to show: both state labels read False, and each request still leaves a text in
// the result label.
TEST_F(DebugScreensTest, TheTestScreenAsksTheKitDirectlyAndReportsTheInterstitialNotShownBeforeStartUp) {
    engine::GameObject* root = engine::GameObject::Create("TestAds");
    auto* screen = root->AddComponent<TestAdsScreen>();
    screen->navrokStateText = Label(*root, "State");
    screen->rewardedStateText = Label(*root, "Rewarded");
    screen->resultText = Label(*root, "Result");
    screen->showInterstitialButton =
            engine::GameObject::Create("I", root->GetTransform())->AddComponent<engine::Button>();
    Step();
    screen->Refresh();  // what each enabling and the refresh button run
    EXPECT_EQ(screen->navrokStateText->GetText(), "Navrok.Initialized: False");
    EXPECT_EQ(screen->rewardedStateText->GetText(), "IsRewardedAdReady: False");
    screen->showInterstitialButton->OnClick().Invoke();
    // The interstitial's answer is given three steps to arrive, while the rewarded and banner
    // texts below are checked straight after the call.
    Step(3);
    EXPECT_EQ(screen->resultText->GetText(), "Interstitial was not shown");
    screen->ShowRewarded();
    EXPECT_EQ(screen->resultText->GetText(), "Rewarded not ready");
    screen->ShowBanner();
    EXPECT_EQ(screen->resultText->GetText(), "Show Banner: OK");
}

TEST_F(DebugScreensTest, TheTuningViewIsRemovedWithoutTuningEntriesAndKeptWithSome) {
    // Held through a Ref because the object is expected to be destroyed: the Ref then tests false,
    // where a raw pointer would dangle.
    engine::Ref<engine::GameObject> empty(engine::GameObject::Create("TuningEmpty"));
    empty->AddComponent<AutoConfigsViewController>();
    Step(2);
    EXPECT_FALSE(empty) << "no tuning entries";

    // Installed before the second view is created, so the check already reports entries when that
    // view starts.
    AutoConfigsViewController::SetHasAnyEntries([] { return true; });
    engine::Ref<engine::GameObject> kept(engine::GameObject::Create("Tuning"));
    kept->AddComponent<AutoConfigsViewController>();
    // The same two steps that removed the first view, so surviving them shows the entries made the
    // difference.
    Step(2);
    EXPECT_TRUE(kept);
}

TEST_F(DebugScreensTest, TheMockAdvertisementAnswersOnceAndHides) {
    engine::GameObject* root = engine::GameObject::Create("DebugAds");
    auto* screen = root->AddComponent<DebugAdsScreen>();
    screen->cancelButton = engine::GameObject::Create("Cancel", root->GetTransform())->AddComponent<engine::Button>();
    screen->completeButton = engine::GameObject::Create("Done", root->GetTransform())->AddComponent<engine::Button>();
    // DebugAdsScreen adds its click listeners in OnStarted, so the buttons must be assigned before
    // this step and clicked after it.
    Step();
    std::vector<bool> answers;
    screen->SetCallback([&](bool ok) { answers.push_back(ok); });
    screen->completeButton->OnClick().Invoke();
    EXPECT_EQ(answers, std::vector<bool>{true});
    // The screen component sits on root, so Hide deactivates the whole object.
    EXPECT_FALSE(root->ActiveSelf());
    EXPECT_FALSE(screen->completeButton->Interactable());
    // The event is invoked directly, so it fires although the screen is hidden. Finish(false)
    // finds the callback slot empty, and the list keeps its single true.
    screen->cancelButton->OnClick().Invoke();
    EXPECT_EQ(answers.size(), 1u) << "one answer per request";
}

// Both components have to hide things by themselves when they start: nothing between creating them
// and the checks asks for it.
TEST_F(DebugScreensTest, TheBetterLookScreenAndTheCustomersOfferedPropsHideWhenTheyStart) {
    engine::GameObject* ui = engine::GameObject::Create("BetterLook");
    auto* screen = ui->AddComponent<BetterLookScreen>();
    screen->cameraControls = ui->AddComponent<CameraBetterLookScreenControls>();
    engine::GameObject* customer = engine::GameObject::Create("Customer");
    engine::GameObject* crown = engine::GameObject::Create("Crown", customer->GetTransform());
    auto* holder = customer->AddComponent<BetterLooksPropsHolder>();
    holder->props.push_back({BetterLookPropId::Crown, crown, nullptr});
    Step();
    EXPECT_FALSE(ui->ActiveSelf());
    EXPECT_FALSE(screen->cameraControls->CameraActive());
    EXPECT_FALSE(crown->ActiveSelf()) << "the standing customer never shows an offered prop";
    // Hiding a prop does not take it off the list: Crown is still found, while Arrow, which was
    // never added, is not.
    EXPECT_TRUE(holder->ContainsProps(BetterLookPropId::Crown));
    EXPECT_FALSE(holder->ContainsProps(BetterLookPropId::Arrow));
}

}  // namespace
}  // namespace Game::Mobile
