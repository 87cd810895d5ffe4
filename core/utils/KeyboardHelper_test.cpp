/*
 * Feeds scripted key and mouse events to the input system and reads them back through
 * KeyboardHelper. Events sent before a frame become visible once that frame has run, so each group
 * of checks follows a call to frame().
 */
#include "core/utils/KeyboardHelper.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/ManualClock.h"
#include "engine/input/InputTestDevice.h"

namespace {

using engine::InputTestDevice;
using engine::KeyCode;

// No engine is created in this test, so each query must return its fallback value.
TEST(KeyboardHelperTest, WithoutInputDevicesEverythingIsFalseOrZero) {
    EXPECT_FALSE(KeyboardHelper::GetKeyDown(KeyCode::Space));
    EXPECT_FALSE(KeyboardHelper::IsLeftMouseDown());
    EXPECT_FALSE(KeyboardHelper::IsLeftMousePressed());
    EXPECT_FALSE(KeyboardHelper::IsLeftMouseUp());
    EXPECT_EQ(KeyboardHelper::MousePosition(), engine::Vector2::Zero());
}

TEST(KeyboardHelperTest, EdgesLastOneFrameAndHoldLastsUntilRelease) {
    // The helper finds this engine through Engine::Current(), so it has to exist before input is
    // read.
    engine::Engine eng{std::make_unique<engine::ManualClock>()};
    const auto frame = [&] { eng.Step(1.0f / 60.0f); };

    InputTestDevice::PressKey(KeyCode::Space);
    InputTestDevice::MoveMouse({120, 80});
    InputTestDevice::PressMouse(0);
    frame();
    EXPECT_TRUE(KeyboardHelper::GetKeyDown(KeyCode::Space));
    EXPECT_FALSE(KeyboardHelper::GetKeyDown(KeyCode::A));
    EXPECT_TRUE(KeyboardHelper::IsLeftMouseDown());
    EXPECT_TRUE(KeyboardHelper::IsLeftMousePressed());
    EXPECT_FALSE(KeyboardHelper::IsLeftMouseUp());
    EXPECT_EQ(KeyboardHelper::MousePosition(), engine::Vector2(120, 80));

    // No new events are sent before this frame: the down edges must clear while the held state
    // stays.
    frame();
    EXPECT_FALSE(KeyboardHelper::GetKeyDown(KeyCode::Space));  // still held, but no longer "down"
    EXPECT_FALSE(KeyboardHelper::IsLeftMouseDown());
    EXPECT_TRUE(KeyboardHelper::IsLeftMousePressed());

    InputTestDevice::PressMouse(1);  // only the left button counts
    InputTestDevice::ReleaseMouse(0);
    frame();
    EXPECT_TRUE(KeyboardHelper::IsLeftMouseUp());
    EXPECT_FALSE(KeyboardHelper::IsLeftMousePressed());
    // The other button went down in this same frame, which must not show up as a left press.
    EXPECT_FALSE(KeyboardHelper::IsLeftMouseDown());
    frame();
    EXPECT_FALSE(KeyboardHelper::IsLeftMouseUp());
}

}  // namespace
