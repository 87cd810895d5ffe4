/*
 * Checks, in a running phone session, that a touch on an object's collider raises the handler's
 * onMouseDown once and that a touch beside it raises nothing. The test projects the object's world
 * position to the screen to find where to press.
 */
#include "mobile/ui/SceneEventMobileInputHandler.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "mobile/input/PhoneTestRig.h"

namespace Game::Mobile {
namespace {

class SceneEventMobileInputHandlerTest : public ::testing::Test, public test::PhoneSession {
protected:
    ~SceneEventMobileInputHandlerTest() override { Stop(); }
    // Presses and releases with a step after each, so the two never fall into the same step.
    void Tap(engine::Vector2 at) {
        Down(0, at);
        Step();
        Up(0);
        Step();
    }
};

TEST_F(SceneEventMobileInputHandlerTest, ATapOnItsObjectRaisesItsEventOnce) {
    test::PhoneRig rig = StartPhoneSession();  // world taps count during a session
    engine::GameObject* poster = engine::GameObject::Create("Poster");
    poster->GetTransform()->SetPosition(rig.InView(0.0f));
    poster->AddComponent<engine::BoxCollider>()->SetSize(engine::Vector3(0.2f, 0.2f, 0.02f));
    auto* handler = poster->AddComponent<SceneEventMobileInputHandler>();
    int taps = 0;
    handler->onMouseDown.AddListener([&] { ++taps; });
    // The handler gets one step after being added, before its consumer is checked and any touch is
    // sent.
    Step();
    EXPECT_EQ(handler->GetFinalConsumer(), poster);

    Tap(rig.ScreenOf(poster->GetTransform()->Position()));
    EXPECT_EQ(taps, 1);
    Tap(rig.ScreenOf(poster->GetTransform()->Position()) + engine::Vector2(300, 0));  // beside it
    EXPECT_EQ(taps, 1);
}

}  // namespace
}  // namespace Game::Mobile
