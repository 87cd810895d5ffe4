// When the result screen asks for a rating, and what the rate popup's answers do.
#include "mobile/ui/RateAppPopup.h"

#include <gtest/gtest.h>

#include "core/io/Loaders.h"
#include "core/shell/HairGameConfig.h"
#include "engine/core/GameObject.h"
#include "mobile/input/PhoneTestRig.h"
#include "mobile/ui/InfoScreen.h"
#include "mobile/ui/MobileUI.h"
#include "mobile/ui/MobileUiComponents.h"

namespace Game::Mobile {
namespace {

// The cases cover the first level itself, levels on and off the repeat, a level before the first,
// and repeats of 0 and -1. For level 11, first 1 and repeat 5 the distance is 10, a multiple of 5,
// so it asks; a repeat of -1 divides every distance and asks at level 4 too.
TEST(RateAppControllerTest, TheQuestionComesAtTheFirstLevelAndThenEveryRepeat) {
    struct Case {
        int level, first, repeat;
        bool asks;
    };
    for (const Case& c : {Case{1, 1, 5, true}, Case{6, 1, 5, true}, Case{5, 1, 5, false}, Case{11, 1, 5, true},
                          Case{3, 3, 0, true}, Case{8, 3, 0, false}, Case{2, 3, 5, false}, Case{4, 1, -1, true}})
        EXPECT_EQ(RateAppController::ShouldAsk(c.level, c.first, c.repeat), c.asks)
                << "level " << c.level << ", first " << c.first << ", repeat " << c.repeat;
}

class RateAppPopupTest : public ::testing::Test, public test::PhoneSession {
protected:
    RateAppPopupTest() { AddRegistration(RegisterMobileUiComponents); }
    ~RateAppPopupTest() override { Stop(); }
    // The kit must be configured and set before the lobby starts, since the popup reads
    // allowInGamePopup from the remote configuration.
    RateAppPopup& Start(bool inGamePopup) {
        auto kit = std::make_shared<Game::test::ReadyKit>();
        kit->config->rateApp.allowInGamePopup = inGamePopup;
        BootKit::Set(kit);
        StartPhoneLobby();
        Step(2);
        return *MobileUI::Instance()->RateApp();
    }
    static bool Rated() { return IO::Loaders::userData->AppRated(); }
};

TEST_F(RateAppPopupTest, WithoutTheInGamePopupTheStoreIsAskedAtOnceAndTheAppCountsAsRated) {
    RateAppPopup& popup = Start(false);
    int completed = 0;
    popup.Show([&] { ++completed; });
    // The callback has already run when Show returns; no step is needed in between.
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(Rated());
    EXPECT_FALSE(popup.GetGameObject()->ActiveSelf());
}

TEST_F(RateAppPopupTest, ALowRatingShowsTheLowRateViewAndClosingLeavesTheAppUnrated) {
    RateAppPopup& popup = Start(true);
    int completed = 0;
    popup.Show([&] { ++completed; });
    ASSERT_TRUE(popup.GetGameObject()->ActiveSelf());
    popup.TryToClose();
    EXPECT_EQ(completed, 1) << "the result flow goes on";
    EXPECT_FALSE(Rated()) << "closing is no rating";

    popup.Show([&] { ++completed; });
    // 3 lies below the default minimum of 4, so this takes the low-rate branch.
    popup.HandleRate(3);
    popup.TryToClose();  // ignored while the hide is scheduled
    EXPECT_EQ(completed, 1);
    // Longer than the default delayBeforeHide of 0.2 seconds, so the scheduled hide has run by the
    // next check.
    StepSeconds(0.3f);
    EXPECT_EQ(completed, 2);
    EXPECT_TRUE(Rated());
    const InfoScreen* info = MobileUI::Instance()->Info();
    EXPECT_TRUE(info->lowRateView->ActiveInHierarchy());
    int filled = 0;
    // Includes inactive objects, because the popup is hidden again by now.
    for (const RateButton* star : popup.GetGameObject()->GetComponentsInChildren<RateButton>(true))
        filled += star->IsFilled() ? 1 : 0;
    EXPECT_EQ(filled, 3) << "the stars up to the rating fill";
}

}  // namespace
}  // namespace Game::Mobile
