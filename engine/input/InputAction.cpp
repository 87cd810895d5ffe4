/*
 * Turns control paths into reader functions and drives each action's phase from what they return.
 * A path is parsed once, when its binding is added; the stored reader then polls the device on
 * each update. Enable registers the action with the current InputSystem, and Update picks the
 * strongest binding, stores its value and raises the started, performed and canceled events.
 * Listeners may disable the action from inside those events, so Update checks _system again before
 * it changes the phase afterwards.
 */
#include "engine/input/InputAction.h"

#include <cctype>
#include <map>

#include "engine/input/Input.h"
#include "engine/input/detail/InputSystem.h"
#include "engine/io/Log.h"
#include "engine/xr/InputDevices.h"

namespace engine {

KeyCode KeyCodeByName(const std::string& name) {
    static const std::map<std::string, KeyCode> named = {
            {"space", KeyCode::Space},
            {"enter", KeyCode::Return},
            {"escape", KeyCode::Escape},
            {"tab", KeyCode::Tab},
            {"backspace", KeyCode::Backspace},
            {"delete", KeyCode::Delete},
            {"upArrow", KeyCode::UpArrow},
            {"downArrow", KeyCode::DownArrow},
            {"leftArrow", KeyCode::LeftArrow},
            {"rightArrow", KeyCode::RightArrow},
            {"leftShift", KeyCode::LeftShift},
            {"rightShift", KeyCode::RightShift},
            {"leftCtrl", KeyCode::LeftControl},
            {"rightCtrl", KeyCode::RightControl},
            {"leftAlt", KeyCode::LeftAlt},
            {"rightAlt", KeyCode::RightAlt},
            {"home", KeyCode::Home},
            {"end", KeyCode::End},
            {"pageUp", KeyCode::PageUp},
            {"pageDown", KeyCode::PageDown},
            {"backQuote", KeyCode::BackQuote},
            {"quote", KeyCode::Quote},
            {"minus", KeyCode::Minus},
            {"keypadPlus", KeyCode::KeypadPlus},
            {"keypadMinus", KeyCode::KeypadMinus},
    };
    // Longer names must match exactly, including case; only single characters are folded to lower
    // case below.
    if (auto it = named.find(name); it != named.end()) return it->second;
    if (name.size() == 1) {
        const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(name[0])));
        // Counts from the first letter, so "d" gives A + 3; this needs the letter codes to be
        // consecutive, as the digit and function key codes must be too.
        if (c >= 'a' && c <= 'z') return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (c - 'a'));
        if (c >= '0' && c <= '9') return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (c - '0'));
    }
    // A lone "f" has already returned as a letter, so a digit must follow here: "f12" parses to 12
    // and gives F1 + 11.
    if (name.size() >= 2 && name[0] == 'f' && std::isdigit(static_cast<unsigned char>(name[1]))) {
        const int n = std::atoi(name.c_str() + 1);
        if (n >= 1 && n <= 12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + n - 1);
    }
    return KeyCode::None;
}

namespace {

Vector2 Pressed(bool on) { return on ? Vector2(1.0f, 0.0f) : Vector2::Zero(); }

// Control names of hand controllers to the device usages that carry them.
std::string XRUsage(const std::string& control) {
    // Lists the controls whose usage name differs by more than the first letter; others are only
    // capitalized, so "trigger" becomes "Trigger".
    static const std::map<std::string, std::string> aliases = {
            {"triggerPressed", "TriggerButton"},
            {"gripPressed", "GripButton"},
            {"thumbstick", "Primary2DAxis"},
            {"joystick", "Primary2DAxis"},
            {"thumbstickClicked", "Primary2DAxisClick"},
            {"thumbstickTouched", "Primary2DAxisTouch"},
            {"menu", "MenuButton"},
    };
    if (auto it = aliases.find(control); it != aliases.end()) return it->second;
    std::string usage = control;
    if (!usage.empty()) usage[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(usage[0])));
    return usage;
}

// Looks the device up on each read, so a controller that connects after the binding was made is
// still found. The usage's value type is not known from the path, so float, bool and Vector2 are
// tried in turn and the first that succeeds is used; none gives zero.
Vector2 ReadXR(InputDeviceCharacteristics hand, const std::string& usage) {
    const InputDevice device = InputDevices::GetDeviceAtCharacteristics(hand | InputDeviceCharacteristics::Controller);
    float f = 0.0f;
    if (device.TryGetFeatureValue(InputFeatureUsage<float>{usage}, f)) return Vector2(f, 0.0f);
    bool b = false;
    if (device.TryGetFeatureValue(InputFeatureUsage<bool>{usage}, b)) return Pressed(b);
    Vector2 v;
    if (device.TryGetFeatureValue(InputFeatureUsage<Vector2>{usage}, v)) return v;
    return Vector2::Zero();
}

}  // namespace

InputAction::InputAction(std::string name, InputActionType type) : _name(std::move(name)), _type(type) {}

InputAction::~InputAction() {
    // Unregisters so that the system keeps no pointer to a dead action. Unlike Disable, this
    // raises no OnCanceled.
    if (_system) _system->RemoveAction(this);
}

// Returns a reader that gives zero when the control is at rest. Buttons and keys read as (1, 0)
// when held, so they can be compared by magnitude with sticks and positions.
std::function<Vector2()> InputAction::Resolve(const std::string& path) {
    const std::string keyboard = "<Keyboard>/";
    if (path.rfind(keyboard, 0) == 0) {
        const KeyCode key = KeyCodeByName(path.substr(keyboard.size()));
        // An unknown key name does not return here; it drops out of the chain and reaches the
        // warning at the end.
        if (key != KeyCode::None) return [key] { return Pressed(Input::GetKey(key)); };
    } else if (path == "<Mouse>/leftButton" || path == "<Mouse>/rightButton" || path == "<Mouse>/middleButton") {
        const int button = path == "<Mouse>/leftButton" ? 0 : path == "<Mouse>/rightButton" ? 1 : 2;
        return [button] { return Pressed(Input::GetMouseButton(button)); };
    } else if (path == "<Mouse>/position") {
        return [] { return Input::MousePosition(); };
    } else if (path == "<Mouse>/scroll") {
        return [] { return Input::MouseScrollDelta(); };
    } else if (path == "<Touchscreen>/press") {
        return [] {
            for (int i = 0; i < Input::TouchCount(); ++i) {
                const TouchPhase p = Input::GetTouch(i).phase;
                // Touches that ended this frame are still listed, so counting them would delay the
                // release by a frame.
                if (p != TouchPhase::Ended && p != TouchPhase::Canceled) return Pressed(true);
            }
            return Pressed(false);
        };
    } else if (path == "<Touchscreen>/primaryTouch/position") {
        return [] { return Input::TouchCount() > 0 ? Input::GetTouch(0).position : Vector2::Zero(); };
    }
    for (const auto& [prefix, side] :
         {std::pair{std::string("<XRController>{LeftHand}/"), InputDeviceCharacteristics::Left},
          std::pair{std::string("<XRController>{RightHand}/"), InputDeviceCharacteristics::Right}}) {
        const InputDeviceCharacteristics hand = side;
        if (path.rfind(prefix, 0) == 0 && path.size() > prefix.size()) {
            const std::string usage = XRUsage(path.substr(prefix.size()));
            return [hand, usage] { return ReadXR(hand, usage); };
        }
    }
    Log::Warning("InputAction '" + _name + "': unknown control path \"" + path + "\"");
    return [] { return Vector2::Zero(); };
}

InputAction& InputAction::AddBinding(const std::string& path) {
    _bindings.push_back({Resolve(path)});
    return *this;
}

InputAction& InputAction::AddCompositeBinding2D(const std::string& up, const std::string& down, const std::string& left,
                                                const std::string& right) {
    auto u = Resolve(up), d = Resolve(down), l = Resolve(left), r = Resolve(right);
    _bindings.push_back({[u, d, l, r] {
        // Opposite keys cancel out. Up and right give (1, 1) with length 1.41, which is scaled to
        // about (0.71, 0.71); a single key stays at length 1.
        Vector2 v(r().x - l().x, u().x - d().x);
        const float m = v.Magnitude();
        return m > 1.0f ? v / m : v;  // diagonals are no faster than straight moves
    }});
    return *this;
}

InputAction& InputAction::AddCustomBinding(std::function<Vector2()> read) {
    // An empty function is dropped, since calling it in Update would throw std::bad_function_call.
    if (read) _bindings.push_back({std::move(read)});
    return *this;
}

void InputAction::Enable() {
    // Keeps a second call from registering the action twice. The system is remembered so that
    // Disable and the destructor unregister from the same one.
    if (_system) return;
    _system = &detail::InputSystem::Current();
    _system->AddAction(this);
    _phase = InputActionPhase::Waiting;
}

void InputAction::Disable() {
    if (!_system) return;
    _system->RemoveAction(this);
    _system = nullptr;
    // Taken before the phase is reset. The event is raised last, so its listeners already see a
    // disabled action with a zero value.
    const bool actuated = _phase == InputActionPhase::Started || _phase == InputActionPhase::Performed;
    _phase = InputActionPhase::Disabled;
    _value = Vector2::Zero();
    if (actuated) OnCanceled.Invoke(*this);
}

// Runs one evaluation. The value is stored before any event is raised, so listeners can read the
// new one from the action.
void InputAction::Update(detail::InputSystem&) {
    _performedThisFrame = false;
    // The binding actuated most wins, as several keys may drive one action.
    Vector2 best;
    for (const Binding& b : _bindings) {
        const Vector2 v = b.read();
        // The strict comparison keeps the earlier binding on a tie: (1, 0) followed by (0, 1)
        // leaves (1, 0).
        if (v.SqrMagnitude() > best.SqrMagnitude()) best = v;
    }
    const Vector2 previous = _value;
    _value = best;
    const bool wasActive = _phase == InputActionPhase::Started || _phase == InputActionPhase::Performed;
    const float threshold = _type == InputActionType::Button ? PressPoint : 0.0f;
    // A button is active from exactly 0.5 upwards, a value action from anything above zero: 0.3
    // starts a value action but not a button.
    const bool active =
            _value.Magnitude() > threshold || (_type == InputActionType::Button && _value.Magnitude() >= PressPoint);
    if (active && !wasActive) {
        _phase = InputActionPhase::Started;
        OnStarted.Invoke(*this);
        // Disable has already set the phase to Disabled and raised OnCanceled; going on would
        // overwrite that phase and perform a disabled action.
        if (_system == nullptr) return;  // a listener disabled it
        _phase = InputActionPhase::Performed;
        _performedThisFrame = true;
        OnPerformed.Invoke(*this);
    } else if (active && _type == InputActionType::Value && !(previous == _value)) {
        // A held value action performs again only when its value changes, say from 0.4 to 0.6. The
        // phase is already Performed, and a held button does not come this way.
        _performedThisFrame = true;
        OnPerformed.Invoke(*this);
    } else if (!active && wasActive) {
        _phase = InputActionPhase::Canceled;
        OnCanceled.Invoke(*this);
        // Canceled lasts only while the listeners run. If one of them disabled the action, its
        // Disabled phase must stay; that call raises no second OnCanceled, because Canceled does
        // not count as actuated.
        if (_system != nullptr) _phase = InputActionPhase::Waiting;
    }
}

}  // namespace engine
