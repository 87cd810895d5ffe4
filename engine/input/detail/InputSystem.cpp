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
    // A finger that went down this frame keeps its Began phase even when it lifts again before the frame starts
    // (a tap shorter than a frame): the lift, and everything that finger does after it, waits for the next frame,
    // so readers that start a finger on Began see every tap, as they see every key press. A finger that lifted
    // and goes down again starts its new touch in the next frame the same way.
    ScratchVector<Pending> deferred;
    ScratchVector<int> deferredFingers;
    const auto deferredFinger = [&](int id) {
        return std::find(deferredFingers->begin(), deferredFingers->end(), id) != deferredFingers->end();
    };
    for (Pending& e : *queue) {
        const bool touch = e.kind == Kind::TouchDown || e.kind == Kind::TouchMove || e.kind == Kind::TouchUp ||
                           e.kind == Kind::TouchCancel;
        if (touch && deferredFinger(e.code)) {
            deferred->push_back(std::move(e));
            continue;
        }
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
                if (const std::ptrdiff_t i = findTouch(e.code); i >= 0) {
                    // The same finger down again after lifting this frame is a new tap, for the next frame; a
                    // repeated down for a held finger is noise.
                    const TouchPhase phase = touches[static_cast<std::size_t>(i)].phase;
                    if (phase == TouchPhase::Ended || phase == TouchPhase::Canceled) {
                        deferredFingers->push_back(e.code);
                        deferred->push_back(std::move(e));
                    }
                    break;
                }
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
                if (touches[static_cast<std::size_t>(i)].phase == TouchPhase::Began) {
                    deferredFingers->push_back(e.code);
                    deferred->push_back(std::move(e));
                    break;
                }
                touches[static_cast<std::size_t>(i)].phase =
                        e.kind == Kind::TouchUp ? TouchPhase::Ended : TouchPhase::Canceled;
                break;
            }
        }
    }
    // Deferred events go first in the next frame, before anything queued since.
    if (!deferred->empty()) {
        deferred->insert(deferred->end(), std::make_move_iterator(_queue.begin()), std::make_move_iterator(_queue.end()));
        _queue.swap(*deferred);
    }
    // Copy: an action's callback may disable (or enable) actions.
    ScratchVector<InputAction*> actions;
    actions->assign(_actions.begin(), _actions.end());
    for (InputAction* a : *actions)
        if (std::find(_actions.begin(), _actions.end(), a) != _actions.end()) a->Update(*this);
}

}  // namespace engine::detail
