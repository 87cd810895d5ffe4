/*
 * Steps the blink through fixed frames and watches the active flag, first with two cycles on
 * another object, then with endless cycles on the component's own object.
 */
#include "core/utils/TweenBlink.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "testing/EngineFixture.h"

namespace Game::Utils {
namespace {

class TweenBlinkTest : public engine::test::EngineFixture {};

TEST_F(TweenBlinkTest, TwoCyclesShowAndHideTwiceThenStayHidden) {
    engine::GameObject* light = engine::GameObject::Create("Light");
    // Hidden at the start, so that the first show counts as a change.
    light->SetActive(false);
    auto* blink = engine::GameObject::Create("Blinker")->AddComponent<TweenBlink>();
    blink->target = light;
    blink->cycles = 2;
    // Two cycles of 0.5 s shown and 0.5 s hidden take 2 s; the rest of the run would reveal extra
    // flips.
    int shows = 0, hides = 0;
    bool was = light->ActiveSelf();
    for (int i = 0; i < 40; ++i) {  // 5 s of 1/8 s frames
        Step(1, 0.125f);
        if (light->ActiveSelf() != was) (light->ActiveSelf() ? shows : hides)++;
        was = light->ActiveSelf();
    }
    EXPECT_EQ(shows, 2);
    EXPECT_EQ(hides, 2);
    EXPECT_FALSE(light->ActiveSelf());
}

TEST_F(TweenBlinkTest, BlinksItsOwnObjectWhenNoTargetIsSet) {
    engine::GameObject* go = engine::GameObject::Create("Self");
    auto* blink = go->AddComponent<TweenBlink>();
    blink->visibleTime = 0.25f;
    blink->invisibleTime = 0.25f;
    Step(1, 0.125f);
    EXPECT_TRUE(go->ActiveSelf());
    // Three frames make 0.375 s, inside the hidden span from 0.25 to 0.5 s; two more make 0.625 s,
    // inside the next shown span.
    Step(2, 0.125f);
    EXPECT_FALSE(go->ActiveSelf());  // switched off, and the blink goes on without it being active
    Step(2, 0.125f);
    EXPECT_TRUE(go->ActiveSelf());
}

}  // namespace
}  // namespace Game::Utils
