/*
 * Translates SDL events into InputTestDevice calls, which queue them for the next frame start.
 * HandleEvent maps SDL's key, button and finger ids to the engine's and turns coordinates into
 * pixels from the bottom-left. When the mouse plays a finger, the left button feeds touch events
 * in addition to its mouse events. Two file-level flags hold that mode and whether the finger is
 * down; they are shared by the whole process, not kept per engine.
 */
#include "engine/input/SdlInputAdapter.h"

#include <SDL2/SDL.h>

#include "engine/input/InputTestDevice.h"

namespace engine {

namespace {

// Letters, digits and F1 to F12 are mapped by offset, so KeyCode must keep each of these runs
// consecutive and in SDL's order: SDLK_c is SDLK_a + 2 and becomes KeyCode::A + 2. Keys in neither
// a run nor the switch become None.
KeyCode FromSdl(SDL_Keycode k) {
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
    switch (k) {
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_RETURN:
            return KeyCode::Return;
        case SDLK_ESCAPE:
            return KeyCode::Escape;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_DELETE:
            return KeyCode::Delete;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_HOME:
            return KeyCode::Home;
        case SDLK_END:
            return KeyCode::End;
        case SDLK_PAGEUP:
            return KeyCode::PageUp;
        case SDLK_PAGEDOWN:
            return KeyCode::PageDown;
        case SDLK_QUOTE:
            return KeyCode::Quote;
        case SDLK_BACKQUOTE:
            return KeyCode::BackQuote;
        case SDLK_MINUS:
            return KeyCode::Minus;
        case SDLK_KP_MINUS:
            return KeyCode::KeypadMinus;
        case SDLK_KP_PLUS:
            return KeyCode::KeypadPlus;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        case SDLK_RSHIFT:
            return KeyCode::RightShift;
        case SDLK_LCTRL:
            return KeyCode::LeftControl;
        case SDLK_RCTRL:
            return KeyCode::RightControl;
        case SDLK_LALT:
            return KeyCode::LeftAlt;
        case SDLK_RALT:
            return KeyCode::RightAlt;
        default:
            return KeyCode::None;
    }
}

// SDL numbers the buttons left, middle, right, while the engine uses 0 left, 1 right, 2 middle, so
// subtracting one would swap the last two. Other buttons give -1, which PressMouse and
// ReleaseMouse ignore.
int MouseButton(Uint8 b) {
    return b == SDL_BUTTON_LEFT ? 0 : b == SDL_BUTTON_RIGHT ? 1 : b == SDL_BUTTON_MIDDLE ? 2 : -1;
}

// SDL finger ids are 64 bits wide; keeping the low 31 bits gives a non-negative int.
int FingerId(SDL_FingerID id) { return static_cast<int>(id & 0x7fffffff); }

bool s_mouseAsTouch = false;
// True from queueing the mouse finger's down until queueing its lift, whether or not a frame has
// applied them yet.
bool s_mouseFingerDown = false;

// A left-button event of the real mouse (not one SDL made from a touch) when the mouse plays a finger.
bool MouseFinger(Uint32 which, Uint8 button) {
    return s_mouseAsTouch && which != SDL_TOUCH_MOUSEID && button == SDL_BUTTON_LEFT;
}

}  // namespace

// A finger that is down must be lifted when the mode goes off, because the later button release no
// longer passes MouseFinger and would leave the touch on the screen.
void SdlInputAdapter::SetMouseAsTouch(bool enabled) {
    if (!enabled) LiftMouseTouch();
    s_mouseAsTouch = enabled;
}

bool SdlInputAdapter::MouseAsTouch() { return s_mouseAsTouch; }

// The flag makes repeated calls harmless: after a lift on lost focus, the late button release
// queues no second TouchUp.
void SdlInputAdapter::LiftMouseTouch() {
    if (!s_mouseFingerDown) return;
    s_mouseFingerDown = false;
    InputTestDevice::TouchUp(MouseFingerId);
}

// The event is read only during the call. A null event gives false, while a recognised type gives
// true even if it queues nothing, as with a key repeat or an extra mouse button.
bool SdlInputAdapter::HandleEvent(const void* sdlEvent, int screenWidth, int screenHeight) {
    if (!sdlEvent) return false;
    const SDL_Event& e = *static_cast<const SDL_Event*>(sdlEvent);
    // With a height of 600, a mouse y of 100 from the top becomes 500 from the bottom.
    const auto flip = [screenHeight](float x, float y) { return Vector2(x, static_cast<float>(screenHeight) - y); };
    // Touch coordinates arrive normalised to the window.
    const auto finger = [&](const SDL_TouchFingerEvent& f) {
        return Vector2(f.x * static_cast<float>(screenWidth), (1.0f - f.y) * static_cast<float>(screenHeight));
    };
    switch (e.type) {
        case SDL_KEYDOWN:
            // Auto-repeats are dropped here, so holding a key queues a single press.
            if (!e.key.repeat) InputTestDevice::PressKey(FromSdl(e.key.keysym.sym));
            return true;
        case SDL_KEYUP:
            InputTestDevice::ReleaseKey(FromSdl(e.key.keysym.sym));
            return true;
        case SDL_TEXTINPUT:
            InputTestDevice::TypeText(e.text.text);
            return true;
        case SDL_MOUSEMOTION: {
            const Vector2 at = flip(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
            InputTestDevice::MoveMouse(at);
            // The finger flag already implies a held button. Motion that SDL derives from a real
            // touch is excluded so that it cannot drag the mouse finger.
            if (s_mouseFingerDown && e.motion.which != SDL_TOUCH_MOUSEID) InputTestDevice::TouchMove(MouseFingerId, at);
            return true;
        }
        case SDL_MOUSEBUTTONDOWN: {
            const Vector2 at = flip(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            // The move is queued before the press, so the click lands at its own coordinates even
            // if no motion event came first.
            InputTestDevice::MoveMouse(at);
            InputTestDevice::PressMouse(MouseButton(e.button.button));
            // A further press while the finger is down must not queue another TouchDown, since
            // there will be only one lift.
            if (MouseFinger(e.button.which, e.button.button) && !s_mouseFingerDown) {
                s_mouseFingerDown = true;
                InputTestDevice::TouchDown(MouseFingerId, at);
            }
            return true;
        }
        case SDL_MOUSEBUTTONUP:
            InputTestDevice::ReleaseMouse(MouseButton(e.button.button));
            // Only the button is checked here; LiftMouseTouch itself does nothing if no mouse
            // finger is down.
            if (MouseFinger(e.button.which, e.button.button)) LiftMouseTouch();
            return true;
        case SDL_MOUSEWHEEL:
            InputTestDevice::Scroll(Vector2(static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y)));
            return true;
        case SDL_FINGERDOWN:
            InputTestDevice::TouchDown(FingerId(e.tfinger.fingerId), finger(e.tfinger));
            return true;
        case SDL_FINGERMOTION:
            InputTestDevice::TouchMove(FingerId(e.tfinger.fingerId), finger(e.tfinger));
            return true;
        case SDL_FINGERUP:
            InputTestDevice::TouchUp(FingerId(e.tfinger.fingerId));
            return true;
        default:
            return false;
    }
}

}  // namespace engine
