#include "engine/input/detail/InputSystem.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Time.h"
#include "engine/core/ScratchVector.h"
#include "engine/input/InputAction.h"

namespace engine::detail {

InputSystem::InputSystem() : _engine(Engine::Current()) {
    if (_engine)
        _callback = _engine->AddFrameCallback(
                FramePhase::FrameStart, [this] { BeginFrame(); }, -1000);
}

InputSystem::~InputSystem() {
    for (InputAction* action : _actions) action->_system = nullptr;
    if (_engine && Engine::Current() == _engine) _engine->RemoveFrameCallback(_callback);
}

InputSystem& InputSystem::Current() {
    Engine* engine = Engine::Current();
    if (!engine) throw std::runtime_error("Input: no engine is running");
    return engine->Service<InputSystem>();
}

void InputSystem::AddAction(InputAction* action) {
    if (std::find(_actions.begin(), _actions.end(), action) == _actions.end()) _actions.push_back(action);
}

void InputSystem::RemoveAction(InputAction* action) { std::erase(_actions, action); }

void InputSystem::BeginFrame() {
    down.fill(false);
    up.fill(false);
    scroll = Vector2::Zero();
    typed.clear();
    const float now = Time::UnscaledTime();
    // Fingers that ended last frame are gone; the rest hold still until an event says otherwise.
    for (std::size_t i = touches.size(); i-- > 0;) {
        if (touches[i].phase == TouchPhase::Ended || touches[i].phase == TouchPhase::Canceled) {
            touches.erase(touches.begin() + static_cast<std::ptrdiff_t>(i));
            _touchTimes.erase(_touchTimes.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            touches[i].phase = TouchPhase::Stationary;
            touches[i].deltaPosition = Vector2::Zero();
        }
    }
    // Events queued while these are applied wait for the next frame; both lists keep their storage.
    ScratchVector<Pending> queue;
    queue->swap(_queue);
    auto findTouch = [this](int id) -> std::ptrdiff_t {
        for (std::size_t i = 0; i < touches.size(); ++i)
            if (touches[i].fingerId == id) return static_cast<std::ptrdiff_t>(i);
        return -1;
    };
    for (Pending& e : *queue) {
        switch (e.kind) {
            case Kind::KeyDown:
                if (!held[e.code]) down[e.code] = true;
                held[e.code] = true;
                break;
            case Kind::KeyUp:
                if (held[e.code]) up[e.code] = true;
                held[e.code] = false;
                break;
            case Kind::MouseMove:
                mouse = e.value;
                break;
            case Kind::Scroll:
                scroll += e.value;
                break;
            case Kind::Text:
                typed += e.text;
                onText.Invoke(e.text);
                break;
            case Kind::TouchDown: {
                if (findTouch(e.code) >= 0) break;  // a repeated down for a held finger is noise
                Touch t;
                t.fingerId = e.code;
                t.position = e.value;
                t.phase = TouchPhase::Began;
                touches.push_back(t);
                _touchTimes.push_back(now);
                break;
            }
            case Kind::TouchMove: {
                const std::ptrdiff_t i = findTouch(e.code);
                if (i < 0) break;
                Touch& t = touches[static_cast<std::size_t>(i)];
                if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) break;
                t.deltaPosition += e.value - t.position;
                t.position = e.value;
                t.deltaTime = now - _touchTimes[static_cast<std::size_t>(i)];
                _touchTimes[static_cast<std::size_t>(i)] = now;
                if (t.phase != TouchPhase::Began) t.phase = TouchPhase::Moved;
                break;
            }
            case Kind::TouchUp:
            case Kind::TouchCancel: {
                const std::ptrdiff_t i = findTouch(e.code);
                if (i < 0) break;
                touches[static_cast<std::size_t>(i)].phase =
                        e.kind == Kind::TouchUp ? TouchPhase::Ended : TouchPhase::Canceled;
                break;
            }
        }
    }
    // Copy: an action's callback may disable (or enable) actions.
    ScratchVector<InputAction*> actions;
    actions->assign(_actions.begin(), _actions.end());
    for (InputAction* a : *actions)
        if (std::find(_actions.begin(), _actions.end(), a) != _actions.end()) a->Update(*this);
}

}  // namespace engine::detail
