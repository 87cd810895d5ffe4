// The reward multiplier over the result screen in the booted main scene: the section under the pointer decides the
// bonus, a watched advertisement adds it, declining goes on without it, and the unlock screen follows either way.
#include "mobile/ui/ResultMultiplierPanel.h"

#include <gtest/gtest.h>

#include "core/content/Chapter.h"
#include "core/session/GameManager.h"
#include "core/shell/HairGameConfig.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "mobile/input/PhoneTestRig.h"
#include "mobile/progression/UnlockToolScreen.h"
#include "mobile/ui/HudServices.h"
#include "mobile/ui/MobileUI.h"
#include "mobile/ui/MobileUiComponents.h"
#include "mobile/ui/ResultScreen.h"
#include "mobile/ui/StarsTransitionController.h"

namespace Game::Mobile {
namespace {

// Boots the phone lobby with the advertisement and toast hooks replaced by recorders, so a test
// decides whether an advertisement is ready and when it ends. Both advertisement hooks write to
// the same requests list, which lets one comparison check which placements were asked for and in
// what order.
class ResultMultiplierTest : public ::testing::Test, public test::PhoneSession {
protected:
    ResultMultiplierTest() { AddRegistration(RegisterMobileUiComponents); }
    // The hooks hold lambdas that capture this fixture, so the session is stopped and the services
    // are reset before the fixture's members go away.
    ~ResultMultiplierTest() override {
        Stop();
        HudServices::Reset();
    }
    void Start(std::function<void(HairGameConfig&)> configure = {}) {
        auto kit = std::make_shared<Game::test::ReadyKit>();
        // The configuration is changed before the kit is set and the lobby starts, so the boot
        // already runs with the test's values.
        if (configure) configure(*kit->config);
        BootKit::Set(kit);
        StartPhoneLobby();
        Step(2);
        manager = GameManager::Instance();
        ui = MobileUI::Instance();
        panel = engine::Object::FindObjectOfType<ResultMultiplierPanel>(true);
        HudServices& s = HudServices::Current();
        // A request is recorded even when it is refused. An accepted one only parks its callback
        // in pending, and the test later calls pending(true) to play the part of a finished
        // advertisement.
        s.showRewardedAd = [this](const std::string& placement, std::function<void(bool)> done) {
            requests.push_back(placement);
            if (!adReady) return false;
            pending = std::move(done);
            return true;
        };
        // Unlike the rewarded hook, this one answers at once with false, so whatever waits for an
        // interstitial goes on within the same call.
        s.showInterstitial = [this](const std::string& placement, std::function<void(bool)> done) {
            requests.push_back(placement);
            done(false);
        };
        s.showNoAdsToast = [this] { ++toasts; };
    }
    int Stars() const { return manager->CurrentChapter()->CollectedStarsInThisChapter(); }
    /// The panel for a result of stars, with the pointer held on progress once the get button shows.
    void ShowWithPointerAt(int stars, float progress) {
        // Calls the panel directly, past the continue button and the rate-app question. The result
        // must be shown first: it writes the star count into the panel and deactivates it, which
        // would undo an earlier panel Show.
        ui->Result()->Show(stars, 0);
        panel->Show();
        StepSeconds(1.1f);
        // The sweep is stopped before the progress is set, otherwise the next frame would move the
        // pointer off the chosen section.
        panel->multiplierSlider->Stop();
        panel->multiplierSlider->SetProgress01(progress);
    }
    bool UnlockShown() const { return ui->UnlockScreen()->GetGameObject()->ActiveInHierarchy(); }

    GameManager* manager = nullptr;
    MobileUI* ui = nullptr;
    ResultMultiplierPanel* panel = nullptr;
    std::vector<std::string> requests;
    std::function<void(bool)> pending;
    bool adReady = true;
    int toasts = 0;
};

TEST_F(ResultMultiplierTest, TheSectionUnderThePointerDecidesTheBonusThatAWatchedAdvertisementAdds) {
    Start();
    ASSERT_TRUE(panel);
    ShowWithPointerAt(2, 0.5f);  // the middle section: Multiply 3
    EXPECT_EQ(panel->CurrentResultIndex, 2);
    EXPECT_EQ(panel->getButton->Text(), "+4") << "2 × 3 − 2 on top of the earned stars";
    // Read before the get button is handled, because the bonus is added as soon as the
    // advertisement reports success.
    const int before = Stars();
    panel->HandleGet();
    ASSERT_EQ(requests, std::vector<std::string>{"rewarded.bonus_reward"});
    pending(true);
    EXPECT_EQ(Stars(), before + 4) << "added (and saved) at once";
    EXPECT_EQ(panel->CurrentExtraStarsReward, 4);
    EXPECT_FALSE(UnlockShown()) << "the reward pulse and the flying bonus stars come first";
    StepSeconds(2.0f);
    EXPECT_TRUE(UnlockShown());
    EXPECT_EQ(ui->StarsTransition()->StarCount(), 4) << "the bonus stars fly too";

    // A progress exactly on a range's upper end belongs to that range.
    panel->multiplierSlider->SetProgress01(0.4f);
    EXPECT_EQ(panel->FindCurrentResultRange(), 1);
}

TEST_F(ResultMultiplierTest, WithoutStarsTheZeroStarSectionsApplyAndAZeroBonusAddsNothing) {
    // The middle zero-star section is replaced by a multiplication to reach the case of a bonus of
    // nothing: 0 × 3 − 0 = 0.
    Start([](HairGameConfig& c) { c.rewardMultiplier.zeroStarsSections[2] = {SectionRewardOperation::Multiply, 3}; });
    ShowWithPointerAt(0, 0.9f);
    EXPECT_EQ(panel->getButton->Text(), "+1") << "the last zero-star section: Add 1";
    panel->multiplierSlider->SetProgress01(0.5f);
    EXPECT_EQ(panel->CalcMultiplierStarsReward(), 0) << "a multiplication of no stars";
    const int before = Stars();
    panel->HandleGet();
    // A bonus of zero still asks for the advertisement: without an accepted request pending would
    // be empty, and calling an empty std::function throws.
    pending(true);
    StepSeconds(2.0f);
    EXPECT_EQ(Stars(), before);
    EXPECT_EQ(ui->StarsTransition()->StarCount(), 0) << "no bonus stars fly";
    EXPECT_TRUE(UnlockShown());
}

TEST_F(ResultMultiplierTest, NoReadyAdvertisementKeepsThePointerSweepingAndNoThanksGoesOnWithoutABonus) {
    Start([](HairGameConfig& c) { c.gameAd.interstitialOnSkipExtraStars = false; });
    // ShowWithPointerAt is not used here because it stops the slider, and this test is about the
    // slider still moving.
    ui->Result()->Show(1, 0);
    panel->Show();
    StepSeconds(1.1f);
    // From here the rewarded hook returns false, which has to lead to the toast and leave the
    // sweep running.
    adReady = false;
    panel->HandleGet();
    EXPECT_EQ(toasts, 1);
    EXPECT_TRUE(panel->multiplierSlider->IsPlaying());
    const int index = panel->CurrentResultIndex;
    bool changed = false;
    // Gives the pointer up to 30 frames to cross into another section and ends at the first
    // change, so the test does not depend on where the sweep stood.
    for (int i = 0; i < 30 && !changed; ++i) {
        Step();
        changed = panel->CurrentResultIndex != index;
    }
    EXPECT_TRUE(changed) << "the section still changes";
    StepSeconds(3.3f);
    EXPECT_NEAR(panel->noThanksButton->GetTransform()->LocalScale().x, 1.0f, 1e-3f) << "no thanks scaled in";

    const int before = Stars();
    panel->HandleNoThanks();
    EXPECT_TRUE(UnlockShown()) << "straight on with the skip interstitial switched off";
    EXPECT_EQ(Stars(), before);
    // The one entry is the refused rewarded request; an interstitial on the way out would have
    // added a second.
    EXPECT_EQ(requests, std::vector<std::string>{"rewarded.bonus_reward"});
}

}  // namespace
}  // namespace Game::Mobile
