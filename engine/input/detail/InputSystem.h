#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/events/Event.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

namespace engine {
class InputAction;
namespace detail {

/// Per-engine input state: queued device events applied at each frame start, then enabled actions updated.
class InputSystem {
public:
    InputSystem();
    ~InputSystem();
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    /// The current engine's input (throws std::runtime_error without an engine).
    static InputSystem& Current();

    enum class Kind { KeyDown, KeyUp, MouseMove, Scroll, TouchDown, TouchMove, TouchUp, TouchCancel, Text };
    struct Pending {
        Kind kind;
        int code = 0;   // key code or finger id
        Vector2 value;  // position or scroll
        std::string text;
    };
    void Queue(Pending event) { _queue.push_back(std::move(event)); }
    /// Applies the queue now (the frame-start callback; also usable outside frames).
    void BeginFrame();

    void AddAction(InputAction* action);
    void RemoveAction(InputAction* action);

    std::array<bool, kKeyCodeCount> held{};
    std::array<bool, kKeyCodeCount> down{};
    std::array<bool, kKeyCodeCount> up{};
    Vector2 mouse;
    Vector2 scroll;
    std::string typed;
    std::vector<Touch> touches;
    float dpi = 96.0f;
    Event<const std::string&> onText;

private:
    Engine* _engine = nullptr;
    FrameCallbackId _callback = 0;
    std::vector<Pending> _queue;
    std::vector<InputAction*> _actions;
    std::vector<float> _touchTimes;  // unscaled time of each touch's last change
};

inline bool ValidKey(KeyCode key) { return static_cast<int>(key) > 0 && static_cast<int>(key) < kKeyCodeCount; }

}  // namespace detail
}  // namespace engine
