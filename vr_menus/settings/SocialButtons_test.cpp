/*
 * Tests the link buttons and the timed reward-panel change with simulated pointer events and
 * stepped time. The fixture routes the platform services to a recorder, so opened addresses can be
 * read back. Each test sets its references inside a ConstructionScope and runs frames afterwards,
 * so they are in place when OnStarted reads them.
 */
#include "vr_menus/settings/SocialButtons.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/platform/Application.h"
#include "engine/platform/RecordingPlatformServices.h"
#include "engine/render/Animator.h"
#include "vr_framework/ui/PointerEvents.h"
#include "vr_menus/MenuTestScene.h"
#include "vr_menus/settings/SocialButtonHandler.h"

namespace Game::test {
namespace {

class SocialPanelsTest : public MenuSceneFixture {
protected:
    SocialPanelsTest() { engine::Application::SetServices(platform.Services()); }
    // Installs another recorder's services, so that later calls are not recorded in this fixture's
    // platform member.
    ~SocialPanelsTest() override { engine::Application::SetServices(engine::RecordingPlatformServices().Services()); }
    engine::RecordingPlatformServices platform;
    engine::PointerEventData data;
};

TEST_F(SocialPanelsTest, TheSecondButtonOpensItsPageThenSoundsAndHoverHighlightsIt) {
    SocialButtons* social;
    Voq::PointerEvents* second;
    {
        engine::ConstructionScope scope;
        auto* go = engine::GameObject::Create("Social");
        social = go->AddComponent<SocialButtons>();
        social->audioSource = go->AddComponent<engine::AudioSource>();
        social->hoverSFX = engine::AudioClip::Create("hover", 8000, 1, 8000);
        social->selectSFX = engine::AudioClip::Create("select", 8000, 1, 8000);
        auto* b = engine::GameObject::Create("Facebook", go->GetTransform());
        second = b->AddComponent<Voq::PointerEvents>();
        // Only the second button gets a receiver, so OnStarted also has to pass over the two unset
        // ones.
        social->facebookEvents = second;
        social->facebookAnimator = b->AddComponent<engine::Animator>();
        // Two different links are set, so a number that is off by one would open the wrong page
        // and fail the test.
        social->LinkToDiscord = "https://example.com/one";
        social->LinkToFacebook = "https://example.com/two";
    }
    Frames();
    second->OnPointerEnter(data);
    // Hover and select share one source, so its current clip tells which sound was played last.
    EXPECT_EQ(social->audioSource->Clip(), social->hoverSFX);
    EXPECT_TRUE(social->facebookAnimator->GetBool("Highlighted"));
    second->OnPointerExit(data);
    EXPECT_FALSE(social->facebookAnimator->GetBool("Highlighted"));
    second->OnPointerClick(data);
    EXPECT_EQ(platform.urlOpener->urls, std::vector<std::string>{"https://example.com/two"});
    EXPECT_EQ(social->audioSource->Clip(), social->selectSFX);
    // 4 lies outside the range 1 to 3, so the list must keep the single entry from the click.
    social->OpenLink(4);
    EXPECT_EQ(platform.urlOpener->urls.size(), 1u);
}

TEST_F(SocialPanelsTest, TheRewardSwapHappensOnceForTwoQuickFocusesAndNotAfterALossOfFocus) {
    SocialButtonHandler* handler;
    {
        engine::ConstructionScope scope;
        auto* go = engine::GameObject::Create("RateUs");
        handler = go->AddComponent<SocialButtonHandler>();
        handler->panelRateUs = engine::GameObject::Create("RatePanel", go->GetTransform());
        handler->panelRateUsReward = engine::GameObject::Create("RewardPanel", go->GetTransform());
        handler->particleObject = engine::GameObject::Create("Sparks");
        handler->particleTarget = go->GetTransform();
    }
    Ready();
    Frames();
    EXPECT_FALSE(handler->panelRateUsReward->ActiveSelf());
    // Sets by hand the panels as they stand after a review. HideRewardWhenReady has already done
    // its work, so it does not interfere.
    handler->panelRateUs->SetActive(false);
    handler->panelRateUsReward->SetActive(true);

    handler->EnableRewardPanel(true);
    // The first routine is 0.1 s into its 0.25 s wait when the second call replaces it.
    Step(1, 0.1f);
    handler->EnableRewardPanel(true);
    // In steps of 0.1 s the 0.25 s wait takes three and the 1.0 s wait ten, which makes the 13
    // steps counted from the second call.
    Step(13, 0.1f);
    EXPECT_TRUE(handler->panelRateUs->ActiveSelf());
    EXPECT_FALSE(handler->panelRateUsReward->ActiveSelf());

    handler->panelRateUs->SetActive(false);
    handler->EnableRewardPanel(true);
    Step(1, 0.1f);
    handler->EnableRewardPanel(false);
    // 20 steps make 2.0 s, well past the 1.25 s the change needs, so a routine still running would
    // show.
    Step(20, 0.1f);
    EXPECT_FALSE(handler->panelRateUs->ActiveSelf()) << "losing focus stops the pending swap";
}

}  // namespace
}  // namespace Game::test
