/*
 * Steps the engine by fixed times and reads the image's alpha part-way through and after a fade,
 * then checks the path without an image. Linear easing makes the expected alpha a plain fraction
 * of the duration.
 */
#include "core/utils/ImageFade.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "testing/EngineFixture.h"

namespace Game::Utils {
namespace {

class ImageFadeTest : public engine::test::EngineFixture {};

TEST_F(ImageFadeTest, FadesTheImageAlphaOnStartAndKeepsItsColour) {
    engine::GameObject* go = engine::GameObject::Create("Panel");
    auto* image = go->AddComponent<engine::Image>();
    image->SetColor(engine::Color(0.2f, 0.4f, 0.6f, 1.0f));
    auto* fade = go->AddComponent<ImageFade>();
    fade->image = image;
    fade->ease = engine::Ease::Linear;
    fade->duration = 0.5f;
    Step(1, 0.125f);  // starts (alpha 0 at once) and runs one frame
    EXPECT_FLOAT_EQ(image->GetColor().a, 0.25f);
    // Brings the total to 0.625 s, past the 0.5 s duration, so alpha must rest at toOpacity.
    Step(4, 0.125f);
    EXPECT_FLOAT_EQ(image->GetColor().a, 1.0f);
    EXPECT_FLOAT_EQ(image->GetColor().r, 0.2f);
    fade->fromOpacity = 1.0f;
    fade->toOpacity = 0.0f;
    fade->DoFade();
    // 0.25 s of 0.5 s is half-way from 1 down to 0.
    Step(2, 0.125f);
    EXPECT_FLOAT_EQ(image->GetColor().a, 0.5f);
}

TEST_F(ImageFadeTest, MissingImageWarnsInsteadOfFailing) {
    auto* fade = engine::GameObject::Create("Panel")->AddComponent<ImageFade>();
    Step(1, 0.125f);
    EXPECT_TRUE(Logs().Contains(engine::LogType::Warning, "has no image to fade"));
    // A direct call must take the same early return as the automatic one.
    fade->DoFade();
}

}  // namespace
}  // namespace Game::Utils
