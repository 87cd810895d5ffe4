/*
 * Turns a text script, or a list of taps, into a queue of actions and plays it as simulated
 * touches, key presses and screenshots. Parsing looks up the first word of a line in a
 * process-wide command table, whose parser builds the action, so added commands must be registered
 * before a script using them is parsed. BeforeFrame, called once a frame, runs the current action
 * until it reports that it is finished, then starts the next in that same frame. The first failure
 * ends playback for good. Named targets are looked up only when their action runs, since they may
 * not be on the screen earlier.
 */
#include "app/salon/ScriptedPlayer.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

#include "app/salon/Screenshot.h"
#include "engine/input/InputAction.h"
#include "engine/input/InputTestDevice.h"

namespace salon::app {

// A point without a target is its offset. Otherwise the offset is added to where the target is
// now: with Bell at (100, 200), "@Bell+10,-5" gives (110, 195). Empty when there is no lookup or
// the target is not shown.
std::optional<engine::Vector2> ScriptContext::Resolve(const ScriptPoint& point) const {
    if (point.target.empty()) return point.offset;
    if (!_targets) return std::nullopt;
    const auto at = _targets(point.target);
    if (!at) return std::nullopt;
    return *at + point.offset;
}

namespace {

// Accepts the text only if all of it is one finite number, so "12px" and "inf" fail. The value may
// already be changed when this returns false, so callers must drop it.
bool ParseFloat(std::string_view text, float& value, bool allowNegative) {
    if (text.empty()) return false;
    // from_chars does not take a leading plus, which offsets such as "+10,-5" use.
    if (text.front() == '+') text.remove_prefix(1);
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() && std::isfinite(value) &&
           (allowNegative || value >= 0.0f);
}

// Splits at the first comma; in "1,2,3" the second half is "2,3", which fails as a number.
bool ParsePair(std::string_view text, engine::Vector2& value, bool allowNegative) {
    const auto comma = text.find(',');
    return comma != std::string_view::npos && ParseFloat(text.substr(0, comma), value.x, allowNegative) &&
           ParseFloat(text.substr(comma + 1), value.y, allowNegative);
}

std::string Describe(const ScriptPoint& point) {
    return point.target.empty() ? "the point" : "@" + point.target;
}

// Resolves point for the action starting now, failing the script when its target is not shown.
std::optional<engine::Vector2> Where(ScriptContext& context, const ScriptPoint& point) {
    auto at = context.Resolve(point);
    if (!at) context.Fail(Describe(point) + " is not on the screen (see the UI tree)");
    return at;
}

// --- The built-in commands ---------------------------------------------------------------------------------------

// Waits until the given frame starts.
class AtAction final : public ScriptAction {
public:
    explicit AtAction(std::int64_t frame) : _frame(frame) {}
    bool BeforeFrame(ScriptContext& context) override {
        // Checked only on the first call. "at 10" first reached in frame 12 fails, since that
        // frame is gone; reached in frame 5 it waits through 9 and finishes in 10, where the next
        // command acts.
        if (!_started && context.Frame() > _frame) {
            context.Fail("frame " + std::to_string(_frame) + " has already run (this is frame " +
                         std::to_string(context.Frame()) + "); the commands before it take longer");
            // The player looks at the failure before this result, so true here only ends the call.
            return true;
        }
        _started = true;
        return context.Frame() >= _frame;
    }

private:
    std::int64_t _frame;
    bool _started = false;
};

// Lets frames run.
class WaitAction final : public ScriptAction {
public:
    explicit WaitAction(std::int64_t frames) : _frames(frames) {}
    // The count goes up after the comparison: "wait 2" answers false twice and true on the third
    // call, so two frames run in between.
    bool BeforeFrame(ScriptContext&) override { return _played++ >= _frames; }

private:
    std::int64_t _frames;
    std::int64_t _played = 0;
};

// A finger down along a path of points, one point each frame, then up in the next frame; a tap is a path of one
// point, a hold repeats its point. Points are resolved when the finger goes down.
class TouchAction final : public ScriptAction {
public:
    TouchAction(std::vector<ScriptPoint> points, std::int64_t frames) : _points(std::move(points)), _frames(frames) {}
    // With one frame of touch, call 0 puts the finger down, call 1 lifts it and call 2 reports the
    // end. The next action therefore starts a frame after the lift, and two taps in a row never
    // share a frame for up and down.
    bool BeforeFrame(ScriptContext& context) override {
        if (_played == 0) {
            // All points are resolved before the finger goes down, so a missing target fails the
            // script without leaving a touch pressed.
            for (const ScriptPoint& point : _points) {
                const auto at = Where(context, point);
                if (!at) return true;
                _path.push_back(*at);
            }
            engine::InputTestDevice::TouchDown(ScriptedPlayer::kFinger, context.ToDevice(_path.front()));
        } else if (_played < _frames) {
            // A finger that stays put sends nothing, so a hold reads as stationary.
            const engine::Vector2 at = At(_played);
            // Step 0 was the down, so there is always an earlier step to compare with here.
            const engine::Vector2 before = At(_played - 1);
            if (at.x != before.x || at.y != before.y)
                engine::InputTestDevice::TouchMove(ScriptedPlayer::kFinger, context.ToDevice(at));
        } else if (_played == _frames) {
            engine::InputTestDevice::TouchUp(ScriptedPlayer::kFinger);
        } else {
            return true;
        }
        ++_played;
        return false;
    }

private:
    // Where the finger is in frame `step` of the path (0 is the down), moving evenly along its segments so it
    // reaches the last point in the last frame.
    engine::Vector2 At(std::int64_t step) const {
        // A single point has no segment to move along, and one frame would make the division below
        // divide by zero.
        if (_path.size() == 1 || _frames <= 1) return _path.back();
        // Maps the step onto the segments, each getting an equal share of time whatever its
        // length. With 3 points and 5 frames, step 1 gives t = 0.5, halfway along the first
        // segment.
        const double t = static_cast<double>(step) / static_cast<double>(_frames - 1) *
                         static_cast<double>(_path.size() - 1);
        // At the last step t equals the number of segments; the limit keeps the next index inside
        // the path. In the example t = 2 becomes segment 1 with f = 1, the last point.
        const auto segment = std::min(static_cast<std::size_t>(t), _path.size() - 2);
        const float f = static_cast<float>(t - static_cast<double>(segment));
        return _path[segment] + (_path[segment + 1] - _path[segment]) * f;
    }

    std::vector<ScriptPoint> _points;
    std::int64_t _frames;  // frames the finger is down
    // Screen positions of the points, empty until the finger goes down; a target that moves later
    // does not bend the path.
    std::vector<engine::Vector2> _path;
    std::int64_t _played = 0;
};

// A key held for some frames.
class KeyAction final : public ScriptAction {
public:
    KeyAction(engine::KeyCode key, std::int64_t frames) : _key(key), _frames(frames) {}
    // Same timing as a touch: pressed on call 0, released after the given number of frames,
    // finished one call later, so the release gets a frame of its own.
    bool BeforeFrame(ScriptContext&) override {
        if (_played == 0) engine::InputTestDevice::PressKey(_key);
        else if (_played == _frames) engine::InputTestDevice::ReleaseKey(_key);
        else if (_played > _frames) return true;
        ++_played;
        return false;
    }

private:
    engine::KeyCode _key;
    std::int64_t _frames;
    std::int64_t _played = 0;
};

// The screen as the frames so far left it, written as PNG; takes no frame.
class ScreenshotAction final : public ScriptAction {
public:
    explicit ScreenshotAction(std::filesystem::path file) : _file(std::move(file)) {}
    // Finishes at once, so the next command acts in the same frame, after the picture is taken.
    bool BeforeFrame(ScriptContext& context) override {
        if (!Screenshot::Capture(_file)) context.Fail("could not write the screenshot " + _file.string());
        return true;
    }
    // Lets the player report that the script needs real drawing.
    bool Draws() const override { return true; }

private:
    std::filesystem::path _file;
};

// Waits until a target is on the screen, failing after a number of frames.
class WaitForAction final : public ScriptAction {
public:
    WaitForAction(ScriptPoint target, std::int64_t frames) : _target(std::move(target)), _frames(frames) {}
    bool BeforeFrame(ScriptContext& context) override {
        // Looked for before counting, so a target that is already shown costs no frame.
        if (context.Resolve(_target)) return true;
        // With a limit of 2 the target is looked for on three calls, and the third miss fails.
        if (_waited++ >= _frames) {
            context.Fail(Describe(_target) + " did not come on the screen within " + std::to_string(_frames) +
                         " frames");
            return true;
        }
        return false;
    }

private:
    ScriptPoint _target;
    std::int64_t _frames;
    std::int64_t _waited = 0;
};

// The usage text is what a script writer sees when the parser turns a line down.
struct Command {
    std::string usage;
    ScriptActionParser parser;
};

// Declared ahead because Malformed reads the table while the parsers inside the table call
// Malformed.
std::map<std::string, Command>& Commands();

// Gives null so a parser can return it directly. The first word must be a registered command, as
// looking up an unknown one would add an empty entry. It runs only when a line is parsed, after
// the table is built.
std::unique_ptr<ScriptAction> Malformed(const std::vector<std::string>& words, std::string& error) {
    error = "\"" + words.front() + "\" needs: " + Commands()[words.front()].usage;
    return nullptr;
}

// Built on first use and handed out for changing, so registered commands join the built-in ones.
// The map's order also makes the list in error messages alphabetical.
std::map<std::string, Command>& Commands() {
    static std::map<std::string, Command> commands = [] {
        std::map<std::string, Command> c;
        using Words = const std::vector<std::string>&;
        c["at"] = {"at FRAME (wait until frame FRAME, from 1, starts)", [](Words w, std::string& error) {
                       const auto frame = w.size() == 2 ? ScriptedPlayer::ParseFrames(w[1]) : std::nullopt;
                       // Both branches meet in the base pointer type here; the parsers with
                       // separate returns need that type spelled out.
                       return frame ? std::make_unique<AtAction>(*frame) : Malformed(w, error);
                   }};
        c["wait"] = {"wait FRAMES", [](Words w, std::string& error) -> std::unique_ptr<ScriptAction> {
                         const auto frames = w.size() == 2 ? ScriptedPlayer::ParseFrames(w[1]) : std::nullopt;
                         if (!frames) return Malformed(w, error);
                         return std::make_unique<WaitAction>(*frames);
                     }};
        c["tap"] = {"tap POINT", [](Words w, std::string& error) -> std::unique_ptr<ScriptAction> {
                        const auto point = w.size() == 2 ? ScriptedPlayer::ParsePoint(w[1]) : std::nullopt;
                        if (!point) return Malformed(w, error);
                        // One frame down, then the lift in the next.
                        return std::make_unique<TouchAction>(std::vector<ScriptPoint>{*point}, 1);
                    }};
        c["hold"] = {"hold POINT FRAMES", [](Words w, std::string& error) -> std::unique_ptr<ScriptAction> {
                         const auto point = w.size() == 3 ? ScriptedPlayer::ParsePoint(w[1]) : std::nullopt;
                         const auto frames = w.size() == 3 ? ScriptedPlayer::ParseFrames(w[2]) : std::nullopt;
                         if (!point || !frames) return Malformed(w, error);
                         // The path has a single point, so no move is sent between down and up.
                         return std::make_unique<TouchAction>(std::vector<ScriptPoint>{*point}, *frames);
                     }};
        c["drag"] = {"drag POINT POINT ... [in FRAMES]",
                     [](Words w, std::string& error) -> std::unique_ptr<ScriptAction> {
                         std::vector<ScriptPoint> points;
                         std::optional<std::int64_t> frames;
                         for (std::size_t i = 1; i < w.size(); ++i) {
                             // Only the second-last word can be "in"; elsewhere it is read as a
                             // point and refused. In "drag 0,0 10,10 in 5" it is word 3 of 5.
                             if (w[i] == "in" && i + 2 == w.size()) {
                                 // At least two frames, one for the start and one for the end of
                                 // the path.
                                 frames = ScriptedPlayer::ParseFrames(w[i + 1], 2);
                                 if (!frames) return Malformed(w, error);
                                 break;
                             }
                             auto point = ScriptedPlayer::ParsePoint(w[i]);
                             if (!point) return Malformed(w, error);
                             points.push_back(std::move(*point));
                         }
                         if (points.size() < 2) return Malformed(w, error);
                         // Without a count each point gets one frame, so the finger is exactly on
                         // point n in step n.
                         return std::make_unique<TouchAction>(
                                 points, frames.value_or(static_cast<std::int64_t>(points.size())));
                     }};
        c["key"] = {"key NAME [FRAMES] (a key such as escape, space, z or f1, held FRAMES frames, default 1)",
                    [](Words w, std::string& error) -> std::unique_ptr<ScriptAction> {
                        if (w.size() != 2 && w.size() != 3) return Malformed(w, error);
                        const engine::KeyCode key = engine::KeyCodeByName(w[1]);
                        const auto frames = w.size() == 3 ? ScriptedPlayer::ParseFrames(w[2]) : 1;
                        // A name that matches no key comes back as None and gets the usage text.
                        if (key == engine::KeyCode::None || !frames) return Malformed(w, error);
                        return std::make_unique<KeyAction>(key, *frames);
                    }};
        c["screenshot"] = {"screenshot FILE", [](Words w, std::string& error) -> std::unique_ptr<ScriptAction> {
                               // Lines are split at white space, so the file name must not contain
                               // any.
                               if (w.size() != 2) return Malformed(w, error);
                               return std::make_unique<ScreenshotAction>(w[1]);
                           }};
        c["waitfor"] = {"waitfor @NAME [FRAMES] (at most FRAMES frames, default 300)",
                        [](Words w, std::string& error) -> std::unique_ptr<ScriptAction> {
                            auto target = w.size() == 2 || w.size() == 3 ? ScriptedPlayer::ParsePoint(w[1])
                                                                         : std::nullopt;
                            const auto frames = w.size() == 3 ? ScriptedPlayer::ParseFrames(w[2]) : 300;
                            // A plain position is refused, as it resolves at once and would wait
                            // for nothing.
                            if (!target || target->target.empty() || !frames) return Malformed(w, error);
                            return std::make_unique<WaitForAction>(std::move(*target), *frames);
                        }};
        return c;
    }();
    return commands;
}

}  // namespace

// A keyword that is already there, built-in ones included, is replaced.
void ScriptedPlayer::RegisterAction(const std::string& keyword, std::string usage, ScriptActionParser parser) {
    Commands()[keyword] = {std::move(usage), std::move(parser)};
}

// Reads either "X,Y" with no negative values, or "@NAME" with an optional signed offset.
std::optional<ScriptPoint> ScriptedPlayer::ParsePoint(std::string_view text) {
    ScriptPoint point;
    if (!text.starts_with('@')) {
        if (!ParsePair(text, point.offset, false)) return std::nullopt;
        return point;
    }
    text.remove_prefix(1);
    // The name ends at the first plus or minus, which stays with the offset: "@Bell-5,3" is Bell
    // with (-5, 3). Without a sign the name is the whole rest.
    const auto sign = text.find_first_of("+-");
    point.target = std::string(text.substr(0, sign));
    if (point.target.empty()) return std::nullopt;
    if (sign != std::string_view::npos && !ParsePair(text.substr(sign), point.offset, true)) return std::nullopt;
    return point;
}

// The text must be one whole number of at least the minimum; "3x", an empty text and a number too
// large for 64 bits give no value.
std::optional<std::int64_t> ScriptedPlayer::ParseFrames(std::string_view text, std::int64_t minimum) {
    std::int64_t frames = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), frames);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || frames < minimum) return std::nullopt;
    return frames;
}

// Stops at the first bad line, so a script is either taken whole or not at all. Blank and comment
// lines count in the numbering, so messages match the file.
std::optional<ScriptedPlayer> ScriptedPlayer::Parse(std::string_view text, std::string& error) {
    ScriptedPlayer player;
    std::istringstream lines{std::string(text)};
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        // Cuts from the first # on, even inside a word, so no argument can contain one.
        if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream in(line);
        std::vector<std::string> words;
        // White space includes the carriage return, so scripts with Windows line ends read the
        // same though Load opens them as binary.
        for (std::string word; in >> word;) words.push_back(word);
        if (words.empty()) continue;
        const auto& commands = Commands();
        const auto command = commands.find(words.front());
        if (command == commands.end()) {
            std::string known;
            for (const auto& [name, _] : commands) known += (known.empty() ? "" : ", ") + name;
            error = "script line " + std::to_string(number) + ": unknown command \"" + words.front() +
                    "\"; the commands are " + known;
            return std::nullopt;
        }
        std::string why;
        // A parser that returns null is expected to have filled in the reason.
        auto action = command->second.parser(words, why);
        if (!action) {
            error = "script line " + std::to_string(number) + ": " + why;
            return std::nullopt;
        }
        // The line number is kept so a failure during play can name its line.
        player._actions.push_back({number, std::move(action)});
    }
    return player;
}

std::optional<ScriptedPlayer> ScriptedPlayer::Load(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot read the script " + file.string();
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    auto player = Parse(text.str(), error);
    if (!player) error = file.string() + ": " + error;
    return player;
}

std::optional<ScriptedPlayer::Tap> ScriptedPlayer::ParseTap(const std::string& text, std::string& error) {
    // Set first and cleared only on success, so each early return below already has its message.
    error = "--tap needs FRAME:X,Y (a frame from 1, pixels from the top-left), such as 40:640,470; got \"" + text +
            "\"";
    const auto colon = text.find(':');
    if (colon == std::string::npos) return std::nullopt;
    const std::string_view all(text);
    const auto frame = ParseFrames(all.substr(0, colon));
    Tap tap;
    if (!frame || !ParsePair(all.substr(colon + 1), tap.at, false)) return std::nullopt;
    tap.frame = *frame;
    error.clear();
    return tap;
}

// Two taps need frames at least 2 apart: one at 10 goes down in 10 and up in 11, so the next can
// start in 12. The difference is taken without sign, so the taps may come in any order.
bool ScriptedPlayer::AddTap(std::vector<Tap>& taps, const Tap& tap, std::string& error) {
    for (const Tap& other : taps)
        if (std::llabs(other.frame - tap.frame) < 2) {
            error = "--tap at frame " + std::to_string(tap.frame) + " overlaps the tap at frame " +
                    std::to_string(other.frame) + "; a tap holds its finger for one frame";
            return false;
        }
    taps.push_back(tap);
    return true;
}

ScriptedPlayer ScriptedPlayer::FromTaps(std::vector<Tap> taps) {
    // Sorted because waiting for a frame that has already run fails.
    std::stable_sort(taps.begin(), taps.end(), [](const Tap& a, const Tap& b) { return a.frame < b.frame; });
    ScriptedPlayer player;
    for (const Tap& tap : taps) {
        // Number 0 marks an action without a script line, and its failure is then reported without
        // a line prefix.
        player._actions.push_back({0, std::make_unique<AtAction>(tap.frame)});
        player._actions.push_back(
                {0, std::make_unique<TouchAction>(std::vector<ScriptPoint>{ScriptPoint{{}, tap.at}}, 1)});
    }
    return player;
}

void ScriptedPlayer::BeforeFrame(std::int64_t frame, engine::Vector2 screenSize,
                                 const ScriptContext::TargetLookup& targets) {
    ScriptContext context(frame, screenSize, targets);
    // Several actions may run in one frame; a failure kept from an earlier frame stops the loop
    // before it starts.
    while (_next < _actions.size() && _failure.empty()) {
        const bool finished = _actions[_next].action->BeforeFrame(context);
        // Checked before the result, because an action that fails also reports itself finished.
        if (!context.Failure().empty()) {
            const int line = _actions[_next].number;
            _failure = (line > 0 ? "script line " + std::to_string(line) + ": " : std::string()) + context.Failure();
            return;
        }
        // The action needs more frames, so it stays current and is called again in the next one.
        if (!finished) return;
        ++_next;
    }
}

// Looks at the whole list, played actions included, so the answer is known before the first frame
// and does not change during play.
bool ScriptedPlayer::Draws() const {
    return std::any_of(_actions.begin(), _actions.end(), [](const Line& l) { return l.action->Draws(); });
}

}  // namespace salon::app
