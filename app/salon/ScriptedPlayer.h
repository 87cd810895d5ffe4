#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector2.h"

namespace salon::app {

/// A point a script names: pixels from the screen's top-left (as read off a screenshot), or the centre of a named
/// target the UI tree lists (a UI element or a tappable object) moved by an offset in pixels.
struct ScriptPoint {
    std::string target;      ///< object name of the UI tree's target; empty for a fixed point
    engine::Vector2 offset;  ///< pixels, from the top-left (fixed point) or from the target's centre (x right, y down)
};

/// What a playing action can read and do in the frame it plays.
class ScriptContext {
public:
    /// Finds where a named target is on the screen now (top-left pixels); none when it is not shown.
    using TargetLookup = std::function<std::optional<engine::Vector2>(std::string_view name)>;

    ScriptContext(std::int64_t frame, engine::Vector2 screenSize, const TargetLookup& targets)
        : _frame(frame), _screenSize(screenSize), _targets(targets) {}

    /// The frame about to run (1 is the first).
    std::int64_t Frame() const { return _frame; }
    /// The screen's size, pixels.
    engine::Vector2 ScreenSize() const { return _screenSize; }
    /// Where point is on the screen now, from the top-left; none when its target is not shown.
    std::optional<engine::Vector2> Resolve(const ScriptPoint& point) const;
    /// Top-left pixels to the input devices' bottom-left ones.
    engine::Vector2 ToDevice(engine::Vector2 topLeft) const { return {topLeft.x, _screenSize.y - topLeft.y}; }
    /// Stops the script: the run ends with an error naming the action's line.
    void Fail(std::string message) { _failure = std::move(message); }
    /// The failure set by Fail; empty while the script is fine.
    const std::string& Failure() const { return _failure; }

private:
    std::int64_t _frame;
    engine::Vector2 _screenSize;
    const TargetLookup& _targets;
    std::string _failure;
};

/// One command of a script. Before each frame the player calls the current action's BeforeFrame until one
/// returns false: an action that returns true has finished, and the next one starts before the same frame.
class ScriptAction {
public:
    virtual ~ScriptAction() = default;
    /// Plays the action's part of the coming frame (queue input, take a picture ...); true once it has finished.
    virtual bool BeforeFrame(ScriptContext& context) = 0;
    /// True when the action draws the screen (the run then starts the GL ES back end).
    virtual bool Draws() const { return false; }
};

/// Reads a command's words (the keyword first) into an action; null with error set when they are malformed.
using ScriptActionParser =
        std::function<std::unique_ptr<ScriptAction>(const std::vector<std::string>& words, std::string& error)>;

/// A scripted player: a small text script of taps, holds, drags, key presses, waits and screenshots, played into
/// the engine's input devices frame by frame so headless runs (and tests) play the game the way a player does.
/// The commands run one after another; other editions add their own commands through RegisterAction. The format
/// is described in the README ("Scripted runs").
class ScriptedPlayer {
public:
    /// Adds (or replaces) the command `keyword`; usage is the one-line form shown in errors.
    static void RegisterAction(const std::string& keyword, std::string usage, ScriptActionParser parser);
    /// Reads "X,Y", "@Name" or "@Name+DX,DY" / "@Name-DX,-DY"; none when malformed.
    static std::optional<ScriptPoint> ParsePoint(std::string_view text);
    /// Reads a whole number of frames, at least minimum; none when malformed.
    static std::optional<std::int64_t> ParseFrames(std::string_view text, std::int64_t minimum = 1);

    /// Reads a script; none with error set ("script line 3: ...") when a line is malformed.
    static std::optional<ScriptedPlayer> Parse(std::string_view text, std::string& error);
    /// Reads the script file; none with error set when it cannot be read or is malformed.
    static std::optional<ScriptedPlayer> Load(const std::filesystem::path& file, std::string& error);
    /// A tap of `--tap FRAME:X,Y`.
    struct Tap {
        std::int64_t frame = 1;  ///< the frame the finger goes down in (from 1)
        engine::Vector2 at;      ///< pixels from the top-left
    };
    /// Reads "FRAME:X,Y" (a whole frame from 1, pixels 0 or more); none with error set when malformed.
    static std::optional<Tap> ParseTap(const std::string& text, std::string& error);
    /// Adds a tap; false with error set when it would overlap another (a tap holds its finger for one frame, so
    /// taps need two frames between their starts).
    static bool AddTap(std::vector<Tap>& taps, const Tap& tap, std::string& error);
    /// The script of the taps: each one waits for its frame, then taps.
    static ScriptedPlayer FromTaps(std::vector<Tap> taps);

    ScriptedPlayer() = default;
    ScriptedPlayer(ScriptedPlayer&&) noexcept = default;
    ScriptedPlayer& operator=(ScriptedPlayer&&) noexcept = default;

    /// Plays the script's part of frame `frame` (from 1) into the input devices; targets finds named points.
    void BeforeFrame(std::int64_t frame, engine::Vector2 screenSize, const ScriptContext::TargetLookup& targets);
    /// True once every action has finished (at once for an empty script).
    bool Finished() const { return _next >= _actions.size(); }
    /// Why the script stopped early ("script line 4: ..."); empty unless it failed.
    const std::string& Failure() const { return _failure; }
    /// True when some action draws the screen.
    bool Draws() const;
    /// Number of actions.
    std::size_t Size() const { return _actions.size(); }

    /// The finger scripted touches use.
    static constexpr int kFinger = 0;

private:
    struct Line {
        int number = 0;
        std::unique_ptr<ScriptAction> action;
    };
    std::vector<Line> _actions;
    std::size_t _next = 0;
    std::string _failure;
};

}  // namespace salon::app
