/*
 * Builds SDL events by hand, passes them to the adapter and reads the outcome through Input after
 * stepping an engine. The first test sends one event of several kinds into a single frame and
 * checks mapping and coordinates. The second follows the mouse finger through press, drag and
 * release, then checks SDL's touch-made mouse events and a lift within the same frame.
 */
#include "engine/input/SdlInputAdapter.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstring>

#include "engine/core/Engine.h"
#include "engine/core/ManualClock.h"
#include "engine/input/Input.h"

namespace engine {
namespace {

TEST(SdlInputAdapter, KeysMouseTextAndFingersBecomeInput) {
    Engine engine{std::make_unique<ManualClock>()};
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_q;
    EXPECT_TRUE(SdlInputAdapter::HandleEvent(&e, 800, 600));
    // SDL_Event is a union, so it is zeroed before each reuse to keep fields of the previous event
    // out of the next one.
    e = SDL_Event{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 10;
    e.button.y = 100;  // SDL counts from the top
    EXPECT_TRUE(SdlInputAdapter::HandleEvent(&e, 800, 600));
    e = SDL_Event{};
    e.type = SDL_TEXTINPUT;
    std::strcpy(e.text.text, "q");
    SdlInputAdapter::HandleEvent(&e, 800, 600);
    e = SDL_Event{};
    e.type = SDL_FINGERDOWN;
    e.tfinger.fingerId = 7;
    e.tfinger.x = 0.5f;
    e.tfinger.y = 0.25f;
    SdlInputAdapter::HandleEvent(&e, 800, 600);
    e = SDL_Event{};
    e.type = SDL_WINDOWEVENT;
    EXPECT_FALSE(SdlInputAdapter::HandleEvent(&e, 800, 600));
    EXPECT_FALSE(SdlInputAdapter::HandleEvent(nullptr, 800, 600));
    // All the events above wait in the queue, and this one step applies them together.
    engine.Step(1.0f / 60.0f);

    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Q));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    // 600 - 100 = 500, measured from the bottom.
    EXPECT_FLOAT_EQ(Input::MousePosition().y, 500.0f);
    EXPECT_EQ(Input::InputString(), "q");
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 7);
    EXPECT_FLOAT_EQ(Input::GetTouch(0).position.x, 400.0f);
    // Finger coordinates are fractions of the window: x is 0.5 * 800 = 400 and y is (1 - 0.25) *
    // 600 = 450.
    EXPECT_FLOAT_EQ(Input::GetTouch(0).position.y, 450.0f);
}

TEST(SdlInputAdapter, WithMouseAsTouchTheLeftButtonIsOneFingerButTouchMadeMouseEventsAreNot) {
    Engine engine{std::make_unique<ManualClock>()};
    SdlInputAdapter::SetMouseAsTouch(true);
    // Motion and button data live in different members of the event union, so the type decides
    // which one is filled. The default which of 0 stands for a real mouse.
    const auto mouse = [](Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x, e.motion.y = y, e.motion.which = which;
        } else {
            e.button.button = SDL_BUTTON_LEFT, e.button.x = x, e.button.y = y, e.button.which = which;
        }
        SdlInputAdapter::HandleEvent(&e, 800, 600);
    };
    mouse(SDL_MOUSEBUTTONDOWN, 100, 100);
    engine.Step(1.0f / 60.0f);
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, SdlInputAdapter::MouseFingerId);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));  // still a mouse too
    mouse(SDL_MOUSEMOTION, 130, 100);
    engine.Step(1.0f / 60.0f);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // The drag from x = 100 to x = 130 gives 30.
    EXPECT_FLOAT_EQ(Input::GetTouch(0).deltaPosition.x, 30.0f);
    mouse(SDL_MOUSEBUTTONUP, 130, 100);
    engine.Step(1.0f / 60.0f);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    // This step removes the ended touch, so the count of 0 below shows that the copied event added
    // none.
    engine.Step(1.0f / 60.0f);
    mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_TOUCH_MOUSEID);  // SDL's copy of a real touch
    engine.Step(1.0f / 60.0f);
    EXPECT_EQ(Input::TouchCount(), 0);
    mouse(SDL_MOUSEBUTTONDOWN, 10, 10);
    // Down and lift are now queued in the same frame; the lift is deferred to the next one.
    SdlInputAdapter::LiftMouseTouch();  // focus lost with the button held
    engine.Step(1.0f / 60.0f);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);  // a click shorter than a frame still begins
    engine.Step(1.0f / 60.0f);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    // The mode is process-wide and would otherwise carry over into later tests.
    SdlInputAdapter::SetMouseAsTouch(false);
}

}  // namespace
}  // namespace engine
