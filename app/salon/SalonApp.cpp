/*
 * Turns a command line into one run of the salon game and an exit code. Main parses the arguments
 * into Options, hands them to a SalonApp, adds the game's start-up steps and calls Run, which
 * starts everything, drives the frame loop and tears it down. Start works in a fixed order:
 * folders, scripted player, clock, window or offscreen backend, engine, start-up steps, first
 * scene; a failed result there ends the run before its first frame. A frame advances the manual
 * clock and the engine by the same fixed time, so game time does not follow the real clock.
 * Signals only set a flag that the loop polls.
 */
#include "app/salon/SalonApp.h"

#include <charconv>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstdio>
#include <iostream>
#include <limits>
#include <string_view>
#include <thread>

#include "engine/world/WorldComponents.h"
#include "engine/audio/AudioComponents.h"
#include "engine/paint/PaintComponents.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/RenderComponents.h"
#include "engine/ui/UiComponents.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/Engine.h"
#include "engine/core/ManualClock.h"
#include "engine/core/SceneManager.h"
#include "engine/io/DataFolder.h"
#include "engine/io/WebRequest.h"
#include "engine/platform/Application.h"
#include "services_kit/core/NavrokBootstrap.h"
#include "services_kit/base/standins/StandinJournal.h"
#include "app/salon/GameComponents.h"
#include "engine/render/Graphics.h"
#include "engine/render/gl/GlesRenderBackend.h"
#include "app/salon/DesktopWindow.h"
#include "app/salon/HeadsetMode.h"
#include "app/salon/HeadsetScript.h"
#include "app/salon/SalonUiTree.h"
#include "app/salon/Screenshot.h"
#include "engine/ui/UiTree.h"
#include "dev_tools/console/GameConsole.h"

namespace salon::app {

namespace {

// Takes "--name value" or "--name=value"; advances i past the value.
bool TakeValue(const std::vector<std::string>& args, std::size_t& i, std::string_view name, std::string& value,
               std::string& error) {
    // The caller must have checked args[i] with Matches first: only the character after the name
    // is looked at here, not the name itself. For "--frames=10" the '=' sits at index 8 and the
    // value is "10".
    const std::string& arg = args[i];
    if (arg.size() > name.size() && arg[name.size()] == '=') {
        value = arg.substr(name.size() + 1);
    } else if (i + 1 < args.size() && !args[i + 1].starts_with("--")) {
        // A separate value may not begin with "--", so "--data-dir --window" is reported as a
        // missing value instead of swallowing the next option. A value that does begin that way
        // has to use the '=' form. A single dash passes, which lets "--frames -5" reach the number
        // check and its clearer message.
        value = args[++i];
    } else {
        error = "option " + std::string(name) + " needs a value; see --help";
        return false;
    }
    // Reached by "--name=" and by an empty argument after the name. Callers rely on a non-empty
    // value after a true result.
    if (value.empty()) {
        error = "option " + std::string(name) + " needs a non-empty value; see --help";
        return false;
    }
    return true;
}

// "WxH" with both sides whole numbers in 1..16384.
bool ParseSize(const std::string& value, int& width, int& height) {
    // Splits at the first 'x': "1280x720" gives x = 4, so the width is read from characters 0 to 3
    // and the height from character 5 on.
    const auto x = value.find('x');
    if (x == std::string::npos) return false;
    const char* begin = value.data();
    const char* end = value.data() + value.size();
    auto w = std::from_chars(begin, begin + x, width);
    auto h = std::from_chars(begin + x + 1, end, height);
    // Both numbers must use up their whole part, which rejects "1280x720x2" and "12a0x720"; an
    // empty side, as in "1280x", fails with an error code. The outputs may already be overwritten
    // when this returns false, so the caller must not use them then.
    return w.ec == std::errc() && w.ptr == begin + x && h.ec == std::errc() && h.ptr == end && width >= 1 &&
           height >= 1 && width <= 16384 && height <= 16384;
}

// Needs the bare name or the name followed by '=', so a longer option sharing the prefix does not
// match: "--scenery" is not "--scene". Options without a value are compared with == instead, which
// makes "--window=1" an unknown option.
bool Matches(std::string_view arg, std::string_view name) {
    return arg == name || (arg.size() > name.size() && arg.starts_with(name) && arg[name.size()] == '=');
}

}  // namespace

std::filesystem::path DefaultDataDir(const EnvironmentLookup& environment) {
    // Relative XDG paths are invalid by the base-directory rules, so they are skipped like unset ones.
    if (const char* xdg = environment("XDG_DATA_HOME"); xdg && *xdg && std::filesystem::path(xdg).is_absolute())
        return std::filesystem::path(xdg) / "salon";
    // HOME is only checked for being set and non-empty, unlike XDG_DATA_HOME, which must also be
    // absolute.
    if (const char* home = environment("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "salon";
    // With neither variable usable the folder is relative, so it lands in the working directory of
    // the process.
    return std::filesystem::path("salon-data");
}

std::string Usage() {
    return "Usage: salon [options]\n"
           "\n"
           "Runs the salon game (headless unless --window): starts the engine, loads the first scene of the build\n"
           "list and runs frames of 1/30 s of game time each.\n"
           "\n"
           "Options:\n"
           "  --data-dir DIR      persistent data folder (default $XDG_DATA_HOME/salon, else ~/.local/share/salon)\n"
           "  --frames N          run N frames and exit (default: run until interrupted)\n"
           "  --log-level LEVEL   lowest severity printed: error, warning or info (default info)\n"
           "  --content-dir DIR   content folder (default $SALON_CONTENT_DIR, else the one installed\n"
           "                      beside the executable)\n"
           "  --screenshot FILE   draw the main camera with OpenGL ES (offscreen) after the last frame and\n"
           "                      write it to FILE as PNG; runs 1 frame unless --frames says otherwise\n"
           "  --tap FRAME:X,Y     tap the screen at pixel X,Y (from the top-left, as in a screenshot) during\n"
           "                      frame FRAME (from 1); repeat it for more taps, two frames apart at least\n"
           "  --headset           play the headset edition: the menu scene, then the chapters with the headset\n"
           "                      rig, on the simulated headset (headless) or keyboard and mouse (--window)\n"
           "  --scene NAME        with --headset: open the scene content/Scenes/NAME after start-up instead\n"
           "                      of the menu\n"
           "  --record-xr FILE    with --headset: record the headset player's input (head, hands, controller\n"
           "                      values, a line a frame) into FILE, for the scripted player's replay\n"
           "  --script FILE       play the scripted player FILE (taps, holds, drags, keys, waits, screenshots;\n"
           "                      see the README); without --frames the run ends with the script\n"
           "  --ui-tree FILE      rewrite FILE (JSON) after every frame with what the player can see and touch:\n"
           "                      UI elements, panels and tappable objects with their screen positions\n"
           "  --console           place the developer console, shown (the back-quote key hides and shows it)\n"
           "  --console-run LINE  run LINE in the developer console at start (implies --console); repeat it\n"
           "                      for more lines, run in the order given\n"
           "  --window            run in a desktop window with sound, at 30 frames a second of the real clock\n"
           "  --size WxH          window size in pixels with --window (default 1280x720)\n"
           "  --version           print the version and exit\n"
           "  --help              print this text and exit\n";
}

// Reads the arguments left to right, with a later single-valued option replacing an earlier one,
// while taps and console lines add up. On the first error it returns with result.options still
// empty and the message in result.error; callers tell success from failure by result.options.
// Rules that involve two options wait until the loop is over, so the order on the command line
// does not matter to them.
ParsedArguments ParseArguments(const std::vector<std::string>& args, const EnvironmentLookup& environment) {
    ParsedArguments result;
    Options options;
    bool dataDirGiven = false;
    bool sizeGiven = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        std::string value;
        if (arg == "--help" || arg == "-h") {
            // Only recorded, not acted on: the remaining arguments are still checked, so a bad
            // option after --help is reported as an error.
            options.help = true;
        } else if (arg == "--version") {
            options.version = true;
        } else if (Matches(arg, "--data-dir")) {
            if (!TakeValue(args, i, "--data-dir", value, result.error)) return result;
            options.dataDir = value;
            dataDirGiven = true;
        } else if (Matches(arg, "--content-dir")) {
            if (!TakeValue(args, i, "--content-dir", value, result.error)) return result;
            options.contentDir = value;
        } else if (Matches(arg, "--frames")) {
            if (!TakeValue(args, i, "--frames", value, result.error)) return result;
            std::int64_t frames = 0;
            const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), frames);
            // A positive number beyond 64 bits, such as 9223372036854775808, gets its own message.
            // One that is too far below zero falls through to the general check, whose "0 or more"
            // wording fits it better.
            if (ec == std::errc::result_out_of_range && !value.starts_with("-")) {
                result.error = "--frames " + value + " is too large; at most " +
                               std::to_string(std::numeric_limits<std::int64_t>::max());
                return result;
            }
            // The end test refuses trailing characters: "10x" parses as 10 but stops one character
            // early. Zero is accepted and means that the loop runs no frame.
            if (ec != std::errc() || end != value.data() + value.size() || frames < 0) {
                result.error = "--frames needs a whole number of frames, 0 or more; got \"" + value + "\"";
                return result;
            }
            options.frames = frames;
        } else if (Matches(arg, "--screenshot")) {
            if (!TakeValue(args, i, "--screenshot", value, result.error)) return result;
            options.screenshot = value;
        } else if (Matches(arg, "--tap")) {
            if (!TakeValue(args, i, "--tap", value, result.error)) return result;
            const auto tap = ScriptedPlayer::ParseTap(value, result.error);
            // The || keeps a failed parse from being dereferenced. Both calls are given
            // result.error, so this branch has no message of its own.
            if (!tap || !ScriptedPlayer::AddTap(options.taps, *tap, result.error)) return result;
        } else if (Matches(arg, "--script")) {
            if (!TakeValue(args, i, "--script", value, result.error)) return result;
            options.script = value;
        } else if (Matches(arg, "--ui-tree")) {
            if (!TakeValue(args, i, "--ui-tree", value, result.error)) return result;
            options.uiTree = value;
        } else if (arg == "--headset") {
            options.headset = true;
        } else if (Matches(arg, "--scene")) {
            if (!TakeValue(args, i, "--scene", value, result.error)) return result;
            // The value names a scene below content/Scenes, so parent steps, a leading slash and
            // backslashes are refused. TakeValue has already turned away empty values, which is
            // why front() has a character to read.
            if (value.find("..") != std::string::npos || value.front() == '/' || value.find('\\') != std::string::npos) {
                result.error = "--scene needs the name of a scene in content/Scenes, such as Scene_Menu; got \"" +
                               value + "\"";
                return result;
            }
            options.firstScene = value;
        } else if (Matches(arg, "--record-xr")) {
            if (!TakeValue(args, i, "--record-xr", value, result.error)) return result;
            options.xrRecording = value;
        } else if (arg == "--console") {
            options.console = true;
        } else if (Matches(arg, "--console-run")) {
            if (!TakeValue(args, i, "--console-run", value, result.error)) return result;
            // Giving a line to run implies the console, because the start-up step that runs the
            // lines is added only when this flag is set.
            options.console = true;
            options.consoleLines.push_back(value);
        } else if (arg == "--window") {
            options.window = true;
        } else if (Matches(arg, "--size")) {
            if (!TakeValue(args, i, "--size", value, result.error)) return result;
            if (!ParseSize(value, options.windowWidth, options.windowHeight)) {
                result.error = "--size needs WIDTHxHEIGHT in pixels, such as 1280x720; got \"" + value + "\"";
                return result;
            }
            sizeGiven = true;
        } else if (Matches(arg, "--log-level")) {
            if (!TakeValue(args, i, "--log-level", value, result.error)) return result;
            auto level = engine::Log::ParseLevel(value);
            if (!level) {
                result.error = "--log-level must be error, warning or info; got \"" + value + "\"";
                return result;
            }
            options.logLevel = *level;
        } else {
            result.error = "unknown option \"" + arg + "\"; see --help";
            return result;
        }
    }
    if (sizeGiven && !options.window) {
        result.error = "--size only applies with --window";
        return result;
    }
    // Only one option is named in the message, and --scene comes first if both were given without
    // --headset.
    if ((!options.firstScene.empty() || !options.xrRecording.empty()) && !options.headset) {
        result.error = std::string(options.firstScene.empty() ? "--record-xr" : "--scene") +
                       " only applies with --headset";
        return result;
    }
    if (!options.taps.empty() && !options.script.empty()) {
        result.error = "--tap and --script cannot be combined; write the taps into the script (\"at FRAME\", then "
                       "\"tap X,Y\")";
        return result;
    }
    // The environment is consulted only when the option is absent, and only after parsing has
    // succeeded.
    if (!dataDirGiven) options.dataDir = DefaultDataDir(environment);
    // Done after the loop so that a --frames placed after --screenshot still counts. An explicit
    // --frames 0 is kept, since the test is for an absent count and not for zero.
    if (!options.screenshot.empty() && !options.frames) options.frames = 1;
    result.options = std::move(options);
    return result;
}

namespace {

// Seconds with two decimals: "30.00 s".
std::string Seconds(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f s", seconds);
    return text;
}

// Set from the signal handler; the loop polls it once a frame.
std::atomic<bool> gSignalled{false};

// Does nothing but store to an atomic, because little else may be done inside a signal handler.
// Logging and shutdown happen on the normal path once the loop sees the flag.
extern "C" void OnTerminationSignal(int) { gSignalled.store(true); }

}  // namespace

SalonApp::SalonApp(Options options) : _options(std::move(options)) {}

// Run calls Stop itself; this call covers an exception that leaves Run early. A second Stop finds
// the pointers already empty.
SalonApp::~SalonApp() { Stop(); }

void SalonApp::AddStartupStep(StartupStep step) { _startupSteps.push_back(std::move(step)); }

std::string Version() { return SALON_VERSION; }

// Adds a plain "s" unless the count is exactly 1: "0 frames", "1 frame", "2 frames". Irregular
// nouns need another way.
std::string Plural(std::int64_t count, std::string_view noun) {
    return std::to_string(count) + " " + std::string(noun) + (count == 1 ? "" : "s");
}

// Returns early on failure without undoing what was already set up, so the caller must call Stop
// afterwards, as Run does. Wall time is measured from the first line, which puts loading into the
// total that Run logs.
ExitCode SalonApp::Start() {
    _started = std::chrono::steady_clock::now();
    engine::Log::SetMinimumLevel(_options.logLevel);
    {
        // Copies the current info, changes one field and writes it back, so the other fields keep
        // their values.
        auto info = engine::Application::Info();
        info.version = Version();
        engine::Application::SetInfo(info);
    }
    engine::DataFolder::SetPath(_options.dataDir);
    if (!_options.contentDir.empty()) engine::Resources::SetRoot(_options.contentDir);
    const auto contentRoot = engine::Resources::Root();
    std::error_code ec;
    // The error_code overloads do not throw; a path that cannot be examined counts as not being a
    // folder and ends in the message below.
    if (!std::filesystem::is_directory(contentRoot, ec)) {
        engine::Log::Error("Content folder " + contentRoot.string() +
                           (std::filesystem::exists(contentRoot, ec) ? " is not a folder" : " does not exist") +
                           "; pass --content-dir or set SALON_CONTENT_DIR");
        return ExitCode::Failure;
    }

    // Progress, settings and the kit's caches live in the data folder: without it nothing would be kept.
    if (std::string error; !engine::DataFolder::EnsureWritable(error)) {
        engine::Log::Error("The data folder " + engine::DataFolder::Path().string() + " cannot be written (" + error +
                           "); pass --data-dir with a folder you can write");
        return ExitCode::Failure;
    }

    engine::Log::Info("salon " + Version() + ", data folder " + engine::DataFolder::Path().string() +
                      ", content folder " + contentRoot.string());

    if (!_options.script.empty()) {
        // Has to come before Load, so that the headset commands are registered by the time the
        // script is read.
        if (_options.headset) HeadsetScript::Register();  // head, controller, reach, aim, button, axis, replay ...
        std::string error;
        _player = ScriptedPlayer::Load(_options.script, error);
        if (!_player) {
            engine::Log::Error("The scripted player cannot start: " + error);
            return ExitCode::Failure;
        }
    } else if (!_options.taps.empty()) {
        _player = ScriptedPlayer::FromTaps(_options.taps);
    }

    // A counted (or scripted) headless run is reproducible: web requests run in the background and are delivered
    // on the frame their time limit ends on, whatever the network's timing, and the SDK stand-ins answer one at a
    // time at the start of a frame, in the order their answers fell due.
    const bool reproducible = (_options.frames.has_value() || _player) && !_options.window;
    engine::WebRequest::SetSynchronous(reproducible, kFrameSeconds);
    Services::Standins::StandinClock::SetStepped(reproducible);

    auto clock = std::make_unique<engine::ManualClock>();
    // The engine takes ownership of the clock below; this plain pointer stays behind so that Run
    // can advance it. It must not be used once the engine is gone.
    _clock = clock.get();
    if (_options.window) {
        std::string error;
        _window = DesktopWindow::Open(_options.windowWidth, _options.windowHeight, error);
        if (!_window) {
            engine::Log::Error("Could not open the game window: " + error);
            return ExitCode::Failure;
        }
    } else if (!_options.screenshot.empty() || (_player && _player->Draws())) {
        // Only a headless run that has to draw, for a screenshot or for a script that draws,
        // installs this backend. It is in place before the engine is built.
        if (!engine::GlesRenderBackend::Install()) return ExitCode::Failure;
        // Remembered so that Stop removes the backend only if it was installed here.
        _installedGles = true;
    }
    _engine = std::make_unique<engine::Engine>(std::move(clock));
    if (_window) DesktopWindow::StartSound();
    engine::RegisterWorldComponents();

    try {
        // Steps run in the order they were added, after the world components are registered and
        // before the headset mode and the first scene. A step reports failure by throwing: a
        // std::exception becomes a logged message and a Failure result.
        for (auto& step : _startupSteps) step(*_engine);
        if (_options.headset) {
            _headset = std::make_unique<HeadsetMode>(*_engine, _window != nullptr, _options.firstScene);
            if (!_options.xrRecording.empty()) _headset->Record(*_engine, _options.xrRecording);
        }
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Start-up failed: ") + e.what());
        return ExitCode::Failure;
    }

    const auto& scenes = engine::SceneManager::BuildScenes();
    if (scenes.empty()) {
        engine::Log::Error("No scene to start with: " + (contentRoot / "Scenes/BuildSettings.json").string() +
                           " must list at least one scene");
        return ExitCode::Failure;
    }
    // Loaded last, when the components added by the start-up steps are already registered.
    if (!engine::SceneManager::LoadScene(scenes.front())) {
        engine::Log::Error("Could not load the first scene \"" + scenes.front() + "\"; see the error above");
        return ExitCode::Failure;
    }
    engine::Log::Info("Started scene \"" + scenes.front() + "\"");
    return ExitCode::Ok;
}

// Tears down what Start built, and also copes with a Start that failed halfway, since each part
// may be absent. The headset mode was built on the engine, so it goes first; the content loader is
// uninstalled while the engine still exists; the window and the backend outlive the engine.
void SalonApp::Stop() {
    engine::WebRequest::SetSynchronous(false);
    _headset.reset();
    if (_engine) {
        engine::ContentLoader::Uninstall();
        _engine.reset();
        _clock = nullptr;
    }
    _window.reset();
    _tree.reset();
    _player.reset();
    if (_installedGles) engine::Graphics::SetBackend(nullptr);
    _installedGles = false;
}

ExitCode SalonApp::Run() {
    _framesRun = 0;
    _worstFrameSeconds = 0.0;
    _worstFrame = 0;
    _treeWriteFailed = false;
    const ExitCode started = Start();
    if (started != ExitCode::Ok) {
        // Start may have opened a window or switched web requests to synchronous before it failed.
        Stop();
        return started;
    }
    // A headless script without a frame count ends with the script.
    const bool untilScriptEnds = _player && !_window && !_options.frames;
    // Paced means sleeping to match real time. A windowed run is paced, and so is a headless one
    // with neither a count nor a script; a headless "--frames 900" or a headless script runs as
    // fast as it can.
    const bool paced = _window || (!_options.frames.has_value() && !untilScriptEnds);
    ExitCode code = ExitCode::Ok;
    auto nextFrame = std::chrono::steady_clock::now();
    const auto frameLength = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
            std::chrono::duration<double>(kFrameSeconds));
    while (!_quitRequested.load() && !gSignalled.load() && !_engine->QuitRequested()) {
        // Tested before anything else in the frame, so a count of 0 leaves without a step.
        if (_options.frames && _framesRun >= *_options.frames) break;
        if (_window && !_window->PumpEvents(*_engine)) break;
        // The last counted frame delivers OnApplicationQuit at its end, so a run of N frames is exactly N frames.
        if (_options.frames && _framesRun + 1 == *_options.frames) _engine->Quit();
        if (_player) {
            const engine::Vector2 screen(static_cast<float>(engine::Graphics::ScreenWidth()),
                                         static_cast<float>(engine::Graphics::ScreenHeight()));
            // Frames are numbered from 1 for the player, as in --tap. Names are looked up in the
            // snapshot taken after the previous frame, so on frame 1 there is no tree and a lookup
            // finds nothing.
            _player->BeforeFrame(_framesRun + 1, screen, [this](std::string_view name) {
                return _tree ? _tree->Find(name) : std::nullopt;
            });
            if (!_player->Failure().empty()) {
                engine::Log::Error("The scripted player stopped at frame " + std::to_string(_framesRun + 1) + ": " +
                                   _player->Failure());
                // Leaves only the loop: the screenshot, the summary and Stop below still happen,
                // and the run reports Failure at the end.
                code = ExitCode::Failure;
                break;
            }
            // The frame that finds the script finished is still stepped below, and that step
            // delivers the quit.
            if (untilScriptEnds && _player->Finished()) _engine->Quit();
        }
        // Must move by the same amount as the step below, or the clock and the frame time would
        // drift apart.
        _clock->Advance(kFrameSeconds);
        const auto stepStart = std::chrono::steady_clock::now();
        _engine->Step(static_cast<float>(kFrameSeconds));
        // Covers the engine step alone; the UI tree, the observer and the pacing sleep are not
        // part of the slowest-frame figure.
        const double stepSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - stepStart).count();
        ++_framesRun;
        // The strict comparison keeps the earliest frame when two are equally slow.
        if (stepSeconds > _worstFrameSeconds) _worstFrameSeconds = stepSeconds, _worstFrame = _framesRun;
        // A player needs the snapshot even without --ui-tree, because its next BeforeFrame looks
        // names up in it.
        if (_player || !_options.uiTree.empty()) {
            // After the frame, so scripts and readers see what this frame showed.
            _tree = std::make_unique<engine::UiTreeSnapshot>(engine::UiTree::Take());
            _tree->frame = _framesRun;
            // Writing is tried again after every frame, but a failure is logged only once per run
            // and does not change the exit code.
            if (!_options.uiTree.empty() && !engine::UiTree::Write(*_tree, _options.uiTree) && !_treeWriteFailed) {
                engine::Log::Error("Could not write the UI tree to " + _options.uiTree.string());
                _treeWriteFailed = true;
            }
        }
        if (_frameObserver) _frameObserver(_framesRun);
        // Windowed and unbounded runs keep to the target frame rate of the wall clock; game time stays 1/30 s a
        // frame either way. After a stall (a dragged window) the beat restarts rather than racing to catch up.
        if (paced) {
            // Adding to the previous target, not to the current time, keeps small delays from
            // piling up.
            nextFrame += frameLength;
            const auto now = std::chrono::steady_clock::now();
            // With a target of 1000 ms and frames of about 33 ms, arriving at 1020 keeps the beat:
            // the sleep returns at once and the next frame can make up the time. Arriving at 1040
            // is more than a frame late, so the beat restarts from there.
            if (now > nextFrame + frameLength) nextFrame = now;
            std::this_thread::sleep_until(nextFrame);
        }
    }
    // Taken before the extra quit frame below, so the picture shows the last frame of the loop,
    // and before Stop, which removes the offscreen backend.
    if (!_options.screenshot.empty() && !Screenshot::Capture(_options.screenshot)) code = ExitCode::Failure;
    if (!_engine->QuitRequested()) {
        // Interrupted (or zero frames): components still get OnApplicationQuit, at the end of one more frame.
        _engine->Quit();
        // This closing frame is not added to _framesRun, so the summary counts only the frames of
        // the loop.
        _clock->Advance(kFrameSeconds);
        _engine->Step(static_cast<float>(kFrameSeconds));
    }
    const double wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - _started).count();
    char worst[64];
    std::snprintf(worst, sizeof worst, "%.1f ms", _worstFrameSeconds * 1000.0);
    // Game time follows from the count alone: 900 frames of 1/30 s give "30.00 s", however long
    // they really took.
    engine::Log::Info("Stopped after " + Plural(_framesRun, "frame") + ", " + Seconds(_framesRun * kFrameSeconds) +
                      " of game time in " + Seconds(wallSeconds) + " of wall time; the slowest frame took " + worst +
                      " (frame " + std::to_string(_worstFrame) + ")");
    Stop();
    return code;
}

// Only queues the steps; Start runs them later in this order, with the console last, after the
// game components are registered.
void AddGameStartupSteps(SalonApp& app) {
    app.AddStartupStep(Services::NavrokBootstrap::Install);
    app.AddStartupStep(RegisterGameComponents);
    app.AddStartupStep(InstallSalonUiTree);
    // The lambda holds its own copy of the lines, so it does not depend on the options when it
    // runs. Without --console-run the list is empty and the console is just placed.
    if (app.GetOptions().console)
        app.AddStartupStep([lines = app.GetOptions().consoleLines](engine::Engine&) { Game::Console::Place(lines); });
}

int Main(int argc, char** argv) {
    // Skips the program name. With argc of 0 the range is empty instead of starting past its end.
    std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    ParsedArguments parsed = ParseArguments(args, [](const char* name) { return std::getenv(name); });
    // Missing options mean that parsing failed. The message goes to stderr with the Usage code,
    // while the version and help texts go to stdout with Ok.
    if (!parsed.options) {
        std::cerr << "salon: " << parsed.error << "\n";
        return static_cast<int>(ExitCode::Usage);
    }
    // Both flags are read before the options are moved into the app. If both were given, the
    // version wins.
    if (parsed.options->version) {
        std::cout << "salon " << Version() << "\n";
        return static_cast<int>(ExitCode::Ok);
    }
    if (parsed.options->help) {
        std::cout << Usage();
        return static_cast<int>(ExitCode::Ok);
    }
    // Cleared before the handlers are installed; the other way round, a signal arriving in between
    // would be wiped out and the run would go on.
    gSignalled.store(false);
    std::signal(SIGINT, OnTerminationSignal);
    std::signal(SIGTERM, OnTerminationSignal);
    SalonApp app(std::move(*parsed.options));
    AddGameStartupSteps(app);
    const ExitCode code = app.Run();
    // From here on nothing polls the flag, so the default action is restored and an interrupt ends
    // the process again.
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
    return static_cast<int>(code);
}

}  // namespace salon::app
