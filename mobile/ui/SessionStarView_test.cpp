#include "mobile/ui/SessionStarView.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "testing/EngineFixture.h"

namespace Game::Mobile::LevelInfo {
namespace {

class SessionStarViewTest : public engine::test::EngineFixture {
protected:
    SessionStarViewTest() {
        engine::GameObject* go = engine::GameObject::Create("Star");
        active = engine::GameObject::Create("Active", go->GetTransform());
        inactive = engine::GameObject::Create("Inactive", go->GetTransform());
        star = go->AddComponent<SessionStarView>();
        star->activeView = active;
        star->inactiveView = inactive;
        star->SetActive(false);
    }
    float Scale() const { return active->GetTransform()->LocalScale().x; }

    engine::GameObject* active = nullptr;
    engine::GameObject* inactive = nullptr;
    SessionStarView* star = nullptr;
};

TEST_F(SessionStarViewTest, TurningActivePopsTheStarOnceAndTurningOffResetsIt) {
    EXPECT_FALSE(star->IsActive());
    EXPECT_TRUE(inactive->ActiveSelf());
    star->SetActive(true);
    EXPECT_TRUE(star->IsActive());
    EXPECT_FALSE(inactive->ActiveSelf());
    Step(15);  // 0.5 s: grown to 1.5
    EXPECT_NEAR(Scale(), 1.5f, 0.01f);
    Step(15);  // and back in the second half
    EXPECT_NEAR(Scale(), 1.0f, 0.01f);

    // Already active: no second pop.
    star->SetActive(true);
    Step(8);
    EXPECT_NEAR(Scale(), 1.0f, 0.001f);

    // Off in the middle of a pop: the scale is back to 1 at once and stays there.
    star->SetActive(false);
    star->SetActive(true);
    Step(8);
    ASSERT_GT(Scale(), 1.1f);
    star->SetActive(false);
    EXPECT_NEAR(Scale(), 1.0f, 0.001f);
    Step(10);
    EXPECT_NEAR(Scale(), 1.0f, 0.001f);
    EXPECT_TRUE(inactive->ActiveSelf());
    EXPECT_FALSE(active->ActiveSelf());
}

}  // namespace
}  // namespace Game::Mobile::LevelInfo
