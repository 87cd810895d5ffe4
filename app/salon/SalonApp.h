#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/salon/ScriptedPlayer.h"
#include "engine/io/Log.h"

namespace engine {
class Engine;
class ManualClock;
class UiTreeSnapshot;
}  // namespace engine

namespace salon::app {

class DesktopWindow;
class HeadsetMode;

/// What the command line asked for.
struct Options {
    std::filesystem::path dataDir;                    ///< persistent data folder
    std::filesystem::path contentDir;                 ///< content root; empty for the engine's default
    std::optional<std::int64_t> frames;               ///< frames to run before exiting; none runs until quit
    engine::LogType logLevel = engine::LogType::Log;  ///< lowest severity printed
    bool help = false;                                ///< print the usage and exit
    bool version = false;                             ///< print the version and exit
    std::filesystem::path screenshot;  ///< PNG of the main camera written after the last frame; empty for none
    bool window = false;               ///< run in an SDL2 window with sound instead of headless
    int windowWidth = 1280;            ///< window width, pixels
    int windowHeight = 720;            ///< window height, pixels

    // Scripted players.
    std::vector<ScriptedPlayer::Tap> taps;  ///< scripted finger taps (--tap), in the order given
    std::filesystem::path script;           ///< script of a scripted player (--script); empty for none
    std::filesystem::path uiTree;           ///< JSON file rewritten each frame with the UI tree (--ui-tree)

    // The headset edition.
    bool headset = false;    ///< play the headset edition (--headset)
    std::string firstScene;  ///< with --headset: the scene of content/Scenes to open after start-up (--scene)
    std::filesystem::path xrRecording;  ///< with --headset: where to record the headset player's input (--record-xr)

    // The developer console.
    bool console = false;                   ///< place the developer console, shown (--console)
    std::vector<std::string> consoleLines;  ///< console lines run at start (--console-run), in order
};

/// Outcome of ParseArguments: options, or an error message for the user.
struct ParsedArguments {
    std::optional<Options> options;  ///< set when the arguments were valid
    std::string error;               ///< why not, otherwise
};

/// Reads an environment variable; null when unset. Injected so tests control the defaults.
using EnvironmentLookup = std::function<const char*(const char*)>;

/// Parses the arguments after the program name ("--frames 10", "--frames=10" ...).
ParsedArguments ParseArguments(const std::vector<std::string>& args, const EnvironmentLookup& environment);
/// The --help text.
std::string Usage();
/// $XDG_DATA_HOME/salon, else $HOME/.local/share/salon, else "salon-data" in the working folder.
std::filesystem::path DefaultDataDir(const EnvironmentLookup& environment);

/// The game's version, from the project version of the build.
std::string Version();
/// "1 frame", "2 frames": a count with its noun, plural unless one.
std::string Plural(std::int64_t count, std::string_view noun);

/// Exit codes of the executable.
enum class ExitCode : int { Ok = 0, Failure = 1, Usage = 2 };

/// The running game: sets up the engine (headless, or in a desktop window), loads the first scene of the build list and runs frames.
/// Start-up work is a list of steps run in order once the engine exists, so later systems add theirs.
class SalonApp {
public:
    /// One start-up step; throwing std::exception stops the start with its message.
    using StartupStep = std::function<void(engine::Engine&)>;

    /// Takes the parsed options.
    explicit SalonApp(Options options);
    ~SalonApp();
    SalonApp(const SalonApp&) = delete;
    SalonApp& operator=(const SalonApp&) = delete;

    /// Called after each frame, once the UI tree (when asked for) is written, with the frame's number (from 1).
    using FrameObserver = std::function<void(std::int64_t frame)>;

    /// Adds a start-up step, run after the engine and content are set up and before the first scene loads.
    void AddStartupStep(StartupStep step);
    /// Sets the frame observer (tests watch a run through it); null for none.
    void SetFrameObserver(FrameObserver observer) { _frameObserver = std::move(observer); }
    /// Runs until the frame count is reached or quit is requested; returns the exit code.
    ExitCode Run();
    /// Asks the loop to stop after the current frame; safe from a signal handler.
    void RequestQuit() { _quitRequested.store(true); }
    /// Frames run so far.
    std::int64_t FramesRun() const { return _framesRun; }
    /// Wall time of the slowest frame step so far, seconds, and the frame it was.
    double WorstFrameSeconds() const { return _worstFrameSeconds; }
    std::int64_t WorstFrame() const { return _worstFrame; }
    /// The options it runs with.
    const Options& GetOptions() const { return _options; }
    /// The engine while Run is running; null otherwise.
    engine::Engine* GetEngine() const { return _engine.get(); }
    /// The headset edition while a --headset run is running; null otherwise.
    HeadsetMode* Headset() const { return _headset.get(); }

    /// Game time each headless frame advances: the game's target frame rate of 30.
    static constexpr double kFrameSeconds = 1.0 / 30.0;

private:
    ExitCode Start();
    void Stop();

    Options _options;
    std::vector<StartupStep> _startupSteps;
    FrameObserver _frameObserver;
    std::unique_ptr<engine::Engine> _engine;
    engine::ManualClock* _clock = nullptr;  // owned by _engine
    std::atomic<bool> _quitRequested{false};
    bool _installedGles = false;             // the GL ES back end was installed for a screenshot
    std::unique_ptr<DesktopWindow> _window;  // set in windowed runs
    std::unique_ptr<HeadsetMode> _headset;   // set in headset runs
    std::optional<ScriptedPlayer> _player;   // set with --script or --tap
    std::unique_ptr<engine::UiTreeSnapshot> _tree;  // what the screen showed after the last frame
    bool _treeWriteFailed = false;  // said once
    double _worstFrameSeconds = 0.0;
    std::int64_t _worstFrame = 0;
    std::int64_t _framesRun = 0;
    std::chrono::steady_clock::time_point _started;  // wall time of the start, for the closing line
};

/// Adds the game's start-up steps to app as the executable runs them: the services kit, the game's component
/// types, the game's part of the UI tree and, when the options ask for it, the developer console.
void AddGameStartupSteps(SalonApp& app);

/// Runs the game with the command-line arguments; returns the process exit code.
int Main(int argc, char** argv);

}  // namespace salon::app
