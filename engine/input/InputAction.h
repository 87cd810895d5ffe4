#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/events/Event.h"
#include "engine/input/KeyCode.h"
#include "engine/math/Vector2.h"

namespace engine {
namespace detail {
class InputSystem;
}

/// How an action reacts: a button performs once per press; a value performs on every change while actuated.
enum class InputActionType { Button, Value };

/// Where an action is in its cycle.
enum class InputActionPhase { Disabled, Waiting, Started, Performed, Canceled };

/// The key a binding path names after "<Keyboard>/": letters, digits, "f1".."f12", "space", "enter", "escape",
/// "tab", "backspace", "delete", arrows ("upArrow" ...), "leftShift", "leftCtrl", "leftAlt" (and right ones), "home",
/// "end", "pageUp", "pageDown", "backQuote", "quote", "minus", "keypadPlus", "keypadMinus"; None for any other.
KeyCode KeyCodeByName(const std::string& name);

/// A named action with bindings to device controls. Paths: "<Keyboard>/space", "<Keyboard>/a" (letters, digits,
/// "enter", "escape", "tab", "backspace", "leftShift", "upArrow" ...), "<Mouse>/leftButton", "<Mouse>/rightButton",
/// "<Mouse>/middleButton", "<Mouse>/position", "<Mouse>/scroll", "<Touchscreen>/press",
/// "<Touchscreen>/primaryTouch/position", and hand controllers "<XRController>{LeftHand}/trigger" (or {RightHand};
/// the control is the feature usage with a lower-case first letter, plus "triggerPressed", "gripPressed",
/// "thumbstick", "thumbstickClicked", "menu"). Custom bindings read any source (an XR feature, a joystick widget).
/// Evaluated at each frame start while enabled; callbacks fire then.
class InputAction {
public:
    /// A disabled action.
    explicit InputAction(std::string name = "", InputActionType type = InputActionType::Button);
    ~InputAction();
    InputAction(const InputAction&) = delete;
    InputAction& operator=(const InputAction&) = delete;

    /// The action's name.
    const std::string& Name() const { return _name; }
    /// Adds a binding by control path; an unknown path logs a warning and is kept (it reads zero).
    InputAction& AddBinding(const std::string& path);
    /// Adds a 2D composite of four key paths (each reads 0 or 1).
    InputAction& AddCompositeBinding2D(const std::string& up, const std::string& down, const std::string& left,
                                       const std::string& right);
    /// Adds a binding read from code.
    InputAction& AddCustomBinding(std::function<Vector2()> read);
    /// Number of bindings.
    std::size_t BindingCount() const { return _bindings.size(); }

    /// Starts evaluating in the current engine.
    void Enable();
    /// Stops; an actuated action is cancelled first.
    void Disable();
    /// True while enabled.
    bool Enabled() const { return _system != nullptr; }
    /// Current phase.
    InputActionPhase Phase() const { return _phase; }
    /// True in the frame the action performed.
    bool WasPerformedThisFrame() const { return _performedThisFrame; }
    /// Same as WasPerformedThisFrame.
    bool Triggered() const { return _performedThisFrame; }

    /// Current value: float (magnitude or x), bool (actuated) or Vector2.
    template <class T>
    T ReadValue() const;

    /// Actuation began.
    Event<InputAction&> OnStarted;
    /// The action fired.
    Event<InputAction&> OnPerformed;
    /// Actuation ended (or the action was disabled while actuated).
    Event<InputAction&> OnCanceled;

    /// Buttons count as pressed beyond this actuation.
    static constexpr float PressPoint = 0.5f;

private:
    friend class detail::InputSystem;
    struct Binding {
        std::function<Vector2()> read;
    };
    void Update(detail::InputSystem& system);
    std::function<Vector2()> Resolve(const std::string& path);

    std::string _name;
    InputActionType _type;
    std::vector<Binding> _bindings;
    detail::InputSystem* _system = nullptr;
    InputActionPhase _phase = InputActionPhase::Disabled;
    Vector2 _value;
    bool _performedThisFrame = false;
};

template <>
inline Vector2 InputAction::ReadValue<Vector2>() const {
    return _value;
}
template <>
inline float InputAction::ReadValue<float>() const {
    return _value.y == 0.0f ? _value.x : _value.Magnitude();
}
template <>
inline bool InputAction::ReadValue<bool>() const {
    return _value.Magnitude() >= PressPoint;
}

}  // namespace engine
