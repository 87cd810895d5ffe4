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
    engine.Step(1.0f / 60.0f);

    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Q));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_FLOAT_EQ(Input::MousePosition().y, 500.0f);
    EXPECT_EQ(Input::InputString(), "q");
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 7);
    EXPECT_FLOAT_EQ(Input::GetTouch(0).position.x, 400.0f);
    EXPECT_FLOAT_EQ(Input::GetTouch(0).position.y, 450.0f);
}

}  // namespace
}  // namespace engine
