/*
 * Drives a scroll bar's hover fade in steps of 0.1 s and checks the image's alpha midway and at
 * the end, first for the fade in and then for the fade out.
 */
#include "vr_menus/widgets/ScrollBarHover.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "testing/EngineFixture.h"

namespace Game {
namespace {

class ScrollBarHoverTest : public engine::test::EngineFixture {};

TEST_F(ScrollBarHoverTest, EnterFadesInFromZeroAndExitFadesOutFromTheCurrentAlpha) {
    auto* go = engine::GameObject::Create("ScrollBar");
    auto* image = go->AddComponent<engine::Image>();
    image->SetColor(engine::Color(0.5f, 0.5f, 0.5f, 0.9f));
    auto* hover = go->AddComponent<ScrollBarHover>();
    // OnStarted has to run first, as it fetches the image that Fade paints.
    Step();
    engine::PointerEventData data;
    hover->OnPointerEnter(data);
    EXPECT_TRUE(hover->isHovering);
    Step(1, 0.1f);
    EXPECT_GT(image->GetColor().a, 0.0f);
    EXPECT_LT(image->GetColor().a, 0.2f) << "hover rises from 0 whatever the alpha was";
    // With the step above this makes 0.4 s, past the default duration of 0.3 s, so the fade has
    // reached its end value.
    Step(3, 0.1f);
    EXPECT_NEAR(image->GetColor().a, 0.2f, 1e-4f);
    EXPECT_FLOAT_EQ(image->GetColor().r, 0.5f);

    hover->OnPointerExit(data);
    EXPECT_FALSE(hover->isHovering);
    Step(1, 0.1f);
    EXPECT_GT(image->GetColor().a, 0.0f);
    EXPECT_LT(image->GetColor().a, 0.2f);
    Step(3, 0.1f);
    EXPECT_NEAR(image->GetColor().a, 0.0f, 1e-4f);
}

}  // namespace
}  // namespace Game
