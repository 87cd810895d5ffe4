/*
 * Turns the words of a script line into actions that feed poses, buttons and sticks to the
 * simulated headset and controllers. Each keyword has a factory registered with the scripted
 * player: it checks the words while the script is parsed and returns either an action or null with
 * an error text. During play, an action's BeforeFrame writes to the device ahead of the frame and
 * returns true once it has nothing left to do. Scene objects and the headset mode are looked up
 * during play, so a misspelt object name passes parsing and fails the script later.
 */
#include "app/salon/HeadsetScript.h"

#include <charconv>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/salon/HeadsetMode.h"
#include "app/salon/ScriptedPlayer.h"
#include "app/salon/XrRecording.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/xr/InputFeatureUsage.h"
#include "vr_framework/locomotion/VoqPlayerController.h"

namespace salon::app {

namespace {

using Words = const std::vector<std::string>&;
using engine::Quaternion;
using engine::Vector3;

// Splits at commas and accepts the text when it holds exactly `count` numbers. "1,2" with a count
// of 3 gives nothing, and so does "1,2,", whose last part is empty.
std::optional<std::vector<float>> Numbers(std::string_view text, std::size_t count) {
    std::vector<float> values;
    while (true) {
        const auto comma = text.find(',');
        const std::string_view part = text.substr(0, comma);
        float v = 0.0f;
        const auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), v);
        // The end pointer must reach the end of the part, otherwise "1.5m" would pass as 1.5.
        if (part.empty() || ec != std::errc() || end != part.data() + part.size()) return std::nullopt;
        values.push_back(v);
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
    if (values.size() != count) return std::nullopt;
    return values;
}

std::optional<Vector3> ParseVector(std::string_view text) {
    auto v = Numbers(text, 3);
    if (!v) return std::nullopt;
    return Vector3((*v)[0], (*v)[1], (*v)[2]);
}

/// "@Name" or "@Name+DX,DY,DZ": an object of the scene and an offset in world metres.
struct WorldPoint {
    std::string name;
    Vector3 offset;
};

// The first '+' ends the name, so a name can't contain one. "@Scissors+0,0.05,0" gives "Scissors"
// and (0, 0.05, 0); a negative offset keeps the plus, as in "@Bell+-0.1,0,0".
std::optional<WorldPoint> ParseWorldPoint(std::string_view text) {
    if (text.size() < 2 || text.front() != '@') return std::nullopt;
    text.remove_prefix(1);
    WorldPoint point;
    const auto plus = text.find('+');
    point.name = std::string(text.substr(0, plus));
    if (point.name.empty()) return std::nullopt;
    if (plus != std::string_view::npos) {
        auto offset = ParseVector(text.substr(plus + 1));
        if (!offset) return std::nullopt;
        point.offset = *offset;
    }
    return point;
}

// The values are indices into HeadsetMode::Devices(), used by DeviceOf, so they must follow the
// order of that list.
enum class Device { Head = 0, Left = 1, Right = 2 };

std::optional<Device> ParseSide(std::string_view word) {
    if (word == "left") return Device::Left;
    if (word == "right") return Device::Right;
    return std::nullopt;
}

/// Reads "... in FRAMES" at the end of a command; words before it are kept in `rest`.
bool SplitFrames(Words w, std::size_t first, std::vector<std::string>& rest, std::int64_t& frames) {
    frames = 1;
    for (std::size_t i = first; i < w.size(); ++i) {
        // "in" counts as the keyword only when exactly one word follows it. Elsewhere it lands in
        // `rest`, where the command's own reader gets to refuse it.
        if (w[i] == "in" && i + 2 == w.size()) {
            auto parsed = ScriptedPlayer::ParseFrames(w[i + 1]);
            if (!parsed) return false;
            frames = *parsed;
            return true;
        }
        rest.push_back(w[i]);
    }
    return true;
}

/// The simulated device of the run, or a failure for the script.
const engine::SimulatedXRDevice* DeviceOf(ScriptContext& context, Device device) {
    HeadsetMode* mode = HeadsetMode::Current();
    // The size check also keeps the index below within range. Callers end their action when they
    // get null, as the failure is already reported.
    if (!mode || mode->Devices().size() != 3) {
        context.Fail("headset commands need a headless --headset run (the simulated headset and controllers)");
        return nullptr;
    }
    return &mode->Devices()[static_cast<std::size_t>(device)];
}

/// The rig's tracking space: the frame the simulated devices report their poses in.
engine::Transform* TrackingSpace() {
    for (auto* rig : engine::Object::FindObjectsOfType<Voq::VoqPlayerController>())
        if (rig->TrackingSpace) return rig->TrackingSpace.Get();
    return nullptr;
}

// Together with CurrentRotation this gives the start of a move, so a pose command continues from
// wherever the device was left.
Vector3 CurrentPosition(const engine::SimulatedXRDevice& d) {
    Vector3 p;
    d.Device().TryGetFeatureValue(engine::CommonUsages::devicePosition, p);
    return p;
}

Quaternion CurrentRotation(const engine::SimulatedXRDevice& d) {
    Quaternion q = Quaternion::Identity();
    d.Device().TryGetFeatureValue(engine::CommonUsages::deviceRotation, q);
    return q;
}

/// Moves a device's pose over a number of frames, to a target worked out when it starts (and, for objects of the
/// scene, again each frame, so a moving target is followed).
class PoseAction final : public ScriptAction {
public:
    // An object takes precedence over a fixed value: `reach` replaces `position` and `face`
    // replaces `rotation`. A part that nothing sets keeps the value it had when the move began.
    struct Target {
        std::optional<Vector3> position;  ///< tracking space
        std::optional<Quaternion> rotation;
        std::optional<WorldPoint> reach;  ///< position from an object
        std::optional<WorldPoint> face;   ///< rotation toward an object
    };
    PoseAction(Device device, Target target, std::int64_t frames)
        : _device(device), _target(std::move(target)), _frames(frames) {}

    bool BeforeFrame(ScriptContext& context) override {
        const engine::SimulatedXRDevice* d = DeviceOf(context, _device);
        if (!d) return true;
        // The start is read on the first frame and not in the constructor, because the action is
        // built at parse time, before earlier commands have moved the device.
        if (_done == 0) {
            _fromPosition = CurrentPosition(*d);
            _fromRotation = CurrentRotation(*d);
        }
        Vector3 toPosition = _target.position.value_or(_fromPosition);
        Quaternion toRotation = _target.rotation.value_or(_fromRotation);
        if (_target.reach || _target.face) {
            engine::Transform* space = TrackingSpace();
            // One point serves both cases, so a target with `reach` and `face` together would use
            // the reach object for both.
            const WorldPoint& point = _target.reach ? *_target.reach : *_target.face;
            engine::GameObject* object = engine::GameObject::Find(point.name);
            if (!space || !object) {
                context.Fail(!space ? std::string("no headset rig in the scene") : "no object \"" + point.name + "\"");
                return true;
            }
            // The offset is added before the conversion, so it runs along the world's axes even
            // when the rig or the object is turned.
            const Vector3 local = space->InverseTransformPoint(object->GetTransform()->Position() + point.offset);
            if (_target.reach) toPosition = local;
            if (_target.face) {
                // The direction is taken from where the device will end up. A pure turn doesn't
                // move it, so that is its starting position.
                const Vector3 from = _target.reach ? toPosition : _fromPosition;
                // A direction of almost no length has no usable rotation. The limit is on the
                // squared length, so within about 0.1 mm of the target the device keeps its
                // rotation.
                if ((local - from).SqrMagnitude() > 1e-8f) toRotation = Quaternion::LookRotation(local - from);
            }
        }
        // Counting before dividing makes the last step land exactly on the target: over 4 frames t
        // is 0.25, 0.5, 0.75 and 1, and with the default of 1 frame the pose jumps there at once.
        // The start stays fixed while the target may be recomputed, so the device ends at the
        // object's position as read on the last frame.
        ++_done;
        const float t = static_cast<float>(_done) / static_cast<float>(_frames);
        d->Set("DevicePosition", Vector3::Lerp(_fromPosition, toPosition, t));
        d->Set("DeviceRotation", Quaternion::Slerp(_fromRotation, toRotation, t));
        return _done >= _frames;
    }

private:
    Device _device;
    Target _target;
    std::int64_t _frames;
    // Steps made so far; zero also marks the first call, when the start pose is read.
    std::int64_t _done = 0;
    Vector3 _fromPosition;
    Quaternion _fromRotation = Quaternion::Identity();
};

/// Sets one feature of a controller before the next frame.
class FeatureAction final : public ScriptAction {
public:
    FeatureAction(Device device, std::string usage, std::vector<float> value, bool boolean)
        : _device(device), _usage(std::move(usage)), _value(std::move(value)), _boolean(boolean) {}
    bool BeforeFrame(ScriptContext& context) override {
        const engine::SimulatedXRDevice* d = DeviceOf(context, _device);
        if (!d) return true;
        if (_boolean)
            d->Set(_usage, _value[0] != 0.0f);
        else if (_value.size() == 2)
            d->Set(_usage, engine::Vector2(_value[0], _value[1]));
        else
            d->Set(_usage, _value[0]);
        return true;
    }

private:
    Device _device;
    std::string _usage;
    std::vector<float> _value;
    // Needed because a button and a one-number axis both carry a single float.
    bool _boolean;
};

/// Plays an XR input recording into the simulated devices, one recorded step a frame.
class ReplayAction final : public ScriptAction {
public:
    explicit ReplayAction(XrRecording recording) : _recording(std::move(recording)) {}
    bool BeforeFrame(ScriptContext& context) override {
        HeadsetMode* mode = HeadsetMode::Current();
        // Called for its check and its failure message; `mode` may be null until this has passed.
        if (!DeviceOf(context, Device::Head)) return true;
        // Ends an empty recording without applying a step. Otherwise the call that applies the
        // last step returns true, so three steps take three frames.
        if (_next >= _recording.Steps().size()) return true;
        _recording.Apply(_next++, mode->Devices());
        return _next >= _recording.Steps().size();
    }

private:
    XrRecording _recording;
    std::size_t _next = 0;
};

// Returns a null action so that a factory can report and leave in one statement. `w` must hold at
// least the keyword.
std::unique_ptr<ScriptAction> Fail(Words w, std::string& error, const std::string& usage) {
    error = "\"" + w.front() + "\" needs: " + usage;
    return nullptr;
}

/// Registers a pose command: `sided` ones name a controller first; `kind` reads the words left before "in FRAMES".
void RegisterPose(const std::string& keyword, const std::string& usage, bool sided,
                  std::function<std::optional<PoseAction::Target>(const std::vector<std::string>&)> kind) {
    // Captures by copy, since the factory outlives this call and its reference parameters. For
    // "controller left 0,1,0 in 5" the side is Left, `rest` holds "0,1,0" and `frames` is 5.
    ScriptedPlayer::RegisterAction(keyword, usage, [=](Words w, std::string& error) -> std::unique_ptr<ScriptAction> {
        const std::size_t first = sided ? 2 : 1;
        const auto side = sided ? (w.size() > 1 ? ParseSide(w[1]) : std::nullopt) : std::optional(Device::Head);
        std::vector<std::string> rest;
        std::int64_t frames = 1;
        // `rest` must not be empty because FixedPose reads its first word without checking.
        if (!side || !SplitFrames(w, first, rest, frames) || rest.empty()) return Fail(w, error, usage);
        auto target = kind(rest);
        if (!target) return Fail(w, error, usage);
        return std::make_unique<PoseAction>(*side, std::move(*target), frames);
    });
}

/// "X,Y,Z [PITCH,YAW,ROLL]": a position and a rotation in the tracking space.
std::optional<PoseAction::Target> FixedPose(const std::vector<std::string>& words) {
    if (words.size() > 2) return std::nullopt;
    PoseAction::Target target;
    target.position = ParseVector(words[0]);
    if (words.size() == 2)
        if (auto angles = ParseVector(words[1])) target.rotation = Quaternion::Euler(*angles);
    // A second word that can't be read leaves the rotation unset, and is refused here instead of
    // being dropped.
    if (!target.position || (words.size() == 2 && !target.rotation)) return std::nullopt;
    return target;
}

}  // namespace

void HeadsetScript::Register() {
    // Makes repeated calls do nothing, so each user of the commands can call this first.
    static bool registered = false;
    if (registered) return;
    registered = true;

    RegisterPose("head", "head X,Y,Z [PITCH,YAW,ROLL] [in FRAMES]", false, FixedPose);
    RegisterPose("controller", "controller left|right X,Y,Z [PITCH,YAW,ROLL] [in FRAMES]", true, FixedPose);
    RegisterPose("reach", "reach left|right @NAME[+DX,DY,DZ] [in FRAMES]", true,
                 [](const std::vector<std::string>& words) -> std::optional<PoseAction::Target> {
                     PoseAction::Target target;
                     target.reach = words.size() == 1 ? ParseWorldPoint(words[0]) : std::nullopt;
                     if (!target.reach) return std::nullopt;
                     return target;
                 });
    // Shared by "look" and "aim", which differ just in whether a controller is named.
    const auto facing = [](const std::vector<std::string>& words) -> std::optional<PoseAction::Target> {
        PoseAction::Target target;
        target.face = words.size() == 1 ? ParseWorldPoint(words[0]) : std::nullopt;
        if (!target.face) return std::nullopt;
        return target;
    };
    RegisterPose("look", "look @NAME[+DX,DY,DZ] [in FRAMES]", false, facing);
    RegisterPose("aim", "aim left|right @NAME[+DX,DY,DZ] [in FRAMES]", true, facing);

    const std::string buttonUsage = "button left|right USAGE on|off";
    ScriptedPlayer::RegisterAction("button", buttonUsage, [buttonUsage](Words w, std::string& error) -> std::unique_ptr<ScriptAction> {
        // The word count is tested first; with another count `side` stays empty and the next check
        // stops before it reads w[3].
        const auto side = w.size() == 4 ? ParseSide(w[1]) : std::nullopt;
        if (!side || (w[3] != "on" && w[3] != "off")) return Fail(w, error, buttonUsage);
        return std::make_unique<FeatureAction>(*side, w[2], std::vector<float>{w[3] == "on" ? 1.0f : 0.0f}, true);
    });

    const std::string axisUsage = "axis left|right USAGE VALUE|X,Y";
    ScriptedPlayer::RegisterAction("axis", axisUsage, [axisUsage](Words w, std::string& error) -> std::unique_ptr<ScriptAction> {
        const auto side = w.size() == 4 ? ParseSide(w[1]) : std::nullopt;
        if (!side) return Fail(w, error, axisUsage);
        // The count tells a value from a stick: "0,-1" fails as one number and passes as two,
        // while "1,2,3" fails both.
        auto value = Numbers(w[3], 1);
        if (!value) value = Numbers(w[3], 2);
        if (!value) return Fail(w, error, axisUsage);
        return std::make_unique<FeatureAction>(*side, w[2], std::move(*value), false);
    });

    const std::string replayUsage = "replay FILE (an XR input recording)";
    ScriptedPlayer::RegisterAction("replay", replayUsage, [replayUsage](Words w, std::string& error) -> std::unique_ptr<ScriptAction> {
        if (w.size() != 2) return Fail(w, error, replayUsage);
        // The file is read while the script is parsed, so an unreadable recording stops the run
        // before its first frame. Load's own message is kept in place of the usage text.
        auto recording = XrRecording::Load(w[1], error);
        if (!recording) return nullptr;
        return std::make_unique<ReplayAction>(std::move(*recording));
    });
}

}  // namespace salon::app
