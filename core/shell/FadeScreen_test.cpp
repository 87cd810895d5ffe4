/*
 * Steps the engine through fades and checks the overlay's alpha and active state. The canvas group
 * sits on a child object, so hiding the overlay leaves the FadeScreen's own object active.
 */
#include "core/shell/FadeScreen.h"

#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "testing/EngineFixture.h"

namespace Game {
namespace {

class FadeScreenTest : public engine::test::EngineFixture {
protected:
    FadeScreenTest() {
        auto* root = engine::GameObject::Create("Fade");
        overlay = engine::GameObject::Create("Overlay");
        overlay->GetTransform()->SetParent(root->GetTransform());
        group = overlay->AddComponent<engine::CanvasGroup>();
        // Added last because FadeScreen looks for a canvas group below it when created, and would
        // add one to its own object if none were there.
        fade = root->AddComponent<FadeScreen>();
    }
    engine::GameObject* overlay = nullptr;
    engine::CanvasGroup* group = nullptr;
    FadeScreen* fade = nullptr;
};

TEST_F(FadeScreenTest, FadeInOutCoversThenUncoversAndHidesTheOverlay) {
    EXPECT_EQ(FadeScreen::Instance(), fade);
    fade->FadeInOut(1.0f, 1.0f);
    // These steps must be enough to finish the 1 s cover, yet too few for the uncovering to show
    // beyond the tolerance.
    Step(31);
    EXPECT_NEAR(group->Alpha(), 1.0f, 1e-4f);
    EXPECT_TRUE(overlay->ActiveSelf());
    Step(31);
    EXPECT_NEAR(group->Alpha(), 0.0f, 1e-4f);
    EXPECT_FALSE(overlay->ActiveSelf());
}

TEST_F(FadeScreenTest, InstantCoverAndFadeOutReturnsItsTime) {
    fade->FadeInInstant();
    EXPECT_FLOAT_EQ(group->Alpha(), 1.0f);
    // 0.5 is the default fadeOutTime.
    EXPECT_FLOAT_EQ(fade->FadeOut(), 0.5f);
    Step(8);
    // Part of the way through, the overlay must still be visible; the next steps complete the fade
    // and hide it.
    EXPECT_GT(group->Alpha(), 0.0f);
    Step(8);
    EXPECT_FLOAT_EQ(group->Alpha(), 0.0f);
    EXPECT_FALSE(overlay->ActiveSelf());
}

}  // namespace
}  // namespace Game
