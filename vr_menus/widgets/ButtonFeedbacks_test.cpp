/*
 * Checks the sound and colour reactions of a button's feedback component, and that cancelling a
 * click text that was never shown changes nothing. The first test drives enter, click and exit on
 * one button in that order, and each expectation builds on the clip and colour left by the step
 * before.
 */
#include "vr_menus/widgets/ButtonFeedbacks.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "testing/EngineFixture.h"
#include "vr_menus/widgets/ClickButtonTextFeedback.h"

namespace Game {
namespace {

class ButtonFeedbacksTest : public engine::test::EngineFixture {
protected:
    ButtonFeedbacksTest() {
        config->hoverSFX = engine::AudioClip::Create("hover", 100, 1, 8000);
        config->selectSFX = engine::AudioClip::Create("select", 100, 1, 8000);
        auto* root = engine::GameObject::Create("Button");
        source = root->AddComponent<engine::AudioSource>();
        // The feedback sits on a child while the audio source is on its parent. No source is
        // assigned here, so the component has to find it by itself for the sound checks to pass.
        auto* child = engine::GameObject::Create("Feedback", root->GetTransform());
        image = child->AddComponent<engine::Image>();
        feedbacks = child->AddComponent<ButtonFeedbacks>();
        feedbacks->feedbacksConfig = config;
        feedbacks->paintHoverImages = {image};
    }

    // Member initialisers run before the constructor body, so config already exists when the clips
    // are set.
    std::shared_ptr<ButtonFeedbacksConfig> config = std::make_shared<ButtonFeedbacksConfig>();
    engine::AudioSource* source = nullptr;
    engine::Image* image = nullptr;
    ButtonFeedbacks* feedbacks = nullptr;
};

TEST_F(ButtonFeedbacksTest, HoverPaintsAndSoundsClickOnlySounds) {
    feedbacks->PlayHoverEnter();
    EXPECT_EQ(image->GetColor(), config->hoverColor);
    EXPECT_EQ(source->Clip(), config->hoverSFX);
    EXPECT_TRUE(source->IsPlaying());

    feedbacks->PlayClick();
    EXPECT_EQ(image->GetColor(), config->hoverColor) << "a click keeps the colours";
    EXPECT_EQ(source->Clip(), config->selectSFX);

    feedbacks->PlayHoverExit();
    EXPECT_EQ(image->GetColor(), config->normalColor);
    EXPECT_EQ(source->Clip(), config->selectSFX) << "leaving plays nothing";
}

TEST_F(ButtonFeedbacksTest, TheClickTextShowsNothingAndCancelsOnlyARunningShow) {
    auto* go = engine::GameObject::Create("Entry");
    auto* text = engine::GameObject::Create("Text", go->GetTransform());
    auto* feedback = go->AddComponent<ClickButtonTextFeedback>();
    feedback->textToMove = text->GetTransform();
    feedback->OnClick();
    // The click started no tween, so CancelShowAction returns at its IsAlive check and never
    // reaches SetTextVisible(false).
    feedback->CancelShowAction();
    EXPECT_TRUE(text->ActiveSelf()) << "no running show: the text is left alone";
}

}  // namespace
}  // namespace Game
