/*
 * Checks the joystick as a sequence of press, drag and release, first with default options and
 * then with all the floating options on. Both tests use centre (100, 100) and radius 50, so
 * expected axes are pixel offsets divided by 50.
 */
#include "engine/platform/OnScreenJoystick.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(OnScreenJoystickTest, DragGivesClampedAxesAndReleaseZeroes) {
    OnScreenJoystick joystick({100, 100}, 50);
    // The press alone already gives input: 25 pixels right of the centre is 25 / 50 = 0.5.
    joystick.OnPointerDown({125, 100});
    EXPECT_TRUE(joystick.IsWorking());
    EXPECT_FLOAT_EQ(joystick.Horizontal(), 0.5f);
    EXPECT_FLOAT_EQ(joystick.Vertical(), 0.0f);
    joystick.OnDrag({100, 300});  // far outside: clamped to length 1
    EXPECT_FLOAT_EQ(joystick.Vertical(), 1.0f);
    // The handle stops at the rim, 100 + 1 * 50, although the pointer is at 300.
    EXPECT_FLOAT_EQ(joystick.HandlePosition().y, 150.0f);
    joystick.OnPointerUp();
    EXPECT_FALSE(joystick.IsWorking());
    EXPECT_EQ(joystick.Direction().x, 0.0f);
    EXPECT_EQ(joystick.HandlePosition().x, 100.0f);
}

TEST(OnScreenJoystickTest, FloatingOptionsAndDeadZone) {
    OnScreenJoystick::Settings settings;
    settings.moveToTapPoint = true;
    settings.hideWhenNotActive = true;
    settings.restorePosOnRelease = true;
    settings.deadZone = 0.2f;
    OnScreenJoystick joystick({100, 100}, 50, settings);
    EXPECT_FALSE(joystick.BackgroundVisible());
    joystick.OnPointerDown({300, 300});
    EXPECT_TRUE(joystick.BackgroundVisible());
    EXPECT_EQ(joystick.BackgroundPosition().x, 300.0f);
    EXPECT_EQ(joystick.Horizontal(), 0.0f);  // touch point is the centre
    joystick.OnDrag({305, 300});             // 0.1 of the radius: inside the dead zone
    EXPECT_EQ(joystick.Horizontal(), 0.0f);
    // 20 / 50 = 0.4 is past the dead zone of 0.2 and comes through unscaled.
    joystick.OnDrag({320, 300});
    EXPECT_FLOAT_EQ(joystick.Horizontal(), 0.4f);
    joystick.OnPointerUp();
    EXPECT_FALSE(joystick.BackgroundVisible());
    EXPECT_EQ(joystick.BackgroundPosition().x, 100.0f);
}

}  // namespace
}  // namespace engine
