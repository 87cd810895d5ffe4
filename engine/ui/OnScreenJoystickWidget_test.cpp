/*
 * Drives a joystick with simulated touches, stepping a frame after each one, and checks the value,
 * the clamping and the return to rest.
 */
#include "engine/ui/OnScreenJoystickWidget.h"

#include "testing/UiTestFixture.h"

namespace engine {
namespace {

TEST_F(UiTest, JoystickValueFollowsTheDragAndRecentres) {
    Canvas* canvas = MakeCanvas(0);
    auto* stick = Element<OnScreenJoystickWidget>(canvas->GetTransform(), "stick", {150, 150}, {200, 200});
    stick->GetGameObject()->AddComponent<Image>();
    Image* handle = Element(stick->GetTransform(), "handle", {0, 0}, {40, 40});
    // With centred anchors, an anchored position of zero is the middle of the background.
    handle->GetRectTransform()->SetAnchorMin({0.5f, 0.5f});
    handle->GetRectTransform()->SetAnchorMax({0.5f, 0.5f});
    handle->SetRaycastTarget(false);
    stick->SetHandle(handle->GetRectTransform());

    // The centre is at x 150 and the radius is 100, so a touch 50 to the right reads 0.5.
    InputTestDevice::TouchDown(0, {200, 150});
    Frame();
    EXPECT_TRUE(stick->IsWorking());
    EXPECT_NEAR(stick->Horizontal(), 0.5f, 1e-4f);
    InputTestDevice::TouchMove(0, {150, 400});  // far above: clamped to length 1
    Frame();
    EXPECT_NEAR(stick->Vertical(), 1.0f, 1e-4f);
    EXPECT_NEAR(stick->Horizontal(), 0.0f, 1e-4f);
    // The finger is 250 above the centre, but the handle stops at the radius.
    EXPECT_NEAR(handle->GetRectTransform()->AnchoredPosition().y, 100.0f, 1e-3f);
    InputTestDevice::TouchUp(0);
    Frame();
    EXPECT_FALSE(stick->IsWorking());
    EXPECT_FLOAT_EQ(stick->Direction().Magnitude(), 0.0f);
    EXPECT_FLOAT_EQ(handle->GetRectTransform()->AnchoredPosition().y, 0.0f);
}

}  // namespace
}  // namespace engine
