/*
 * Checks the command-line parser on its own, then whole runs of SalonApp against temporary content
 * and data folders. A run test writes a small scene into the content folder, sets the fixture's
 * options, calls Run and judges it by the exit code, the captured log and what probe components
 * saw. The engine creates those probes from their names in the scene file, so they report through
 * static members, which have to be reset before each run that reads them. The window tests reuse
 * the same fixture with SDL pointed at drivers that need no screen or speakers.
 */
#include "app/salon/SalonApp.h"

#include <gtest/gtest.h>

#include <fstream>

#include <SDL2/SDL.h>

#include <cstdlib>
#include <iostream>
#include <map>
#include <optional>

#include "app/salon/GameComponents.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/io/Files.h"
#include "engine/content/EnumNames.h"
#include "engine/input/Input.h"
#include "engine/io/Log.h"
#include "engine/render/Graphics.h"
#include "engine/render/IRenderBackend.h"
#include "testing/TempDir.h"

namespace {

using salon::app::ParseArguments;

// The returned lookup owns the map, and the pointers it hands out point into that map, so they
// stay valid only as long as the lookup itself. A name missing from the map gives null, as an
// unset variable does, while an empty value gives a pointer to an empty string.
salon::app::EnvironmentLookup Environment(std::map<std::string, std::string> values) {
    return [values = std::move(values)](const char* name) -> const char* {
        auto it = values.find(name);
        return it == values.end() ? nullptr : it->second.c_str();
    };
}

// Covers both ways to give a value, as the next argument and after an equals sign, mixed in one
// command line.
TEST(SalonAppArguments, ValidCommandLines) {
    const auto env = Environment({{"HOME", "/home/ann"}});
    auto parsed = ParseArguments(
            {"--frames", "10", "--data-dir=/tmp/d", "--log-level", "warning", "--content-dir", "c"}, env);
    // Asserts rather than expects, because the lines below dereference the optional, which is
    // empty when parsing failed.
    ASSERT_TRUE(parsed.options) << parsed.error;
    EXPECT_EQ(parsed.options->frames, 10);
    EXPECT_EQ(parsed.options->dataDir, "/tmp/d");
    EXPECT_EQ(parsed.options->logLevel, engine::LogType::Warning);
    EXPECT_EQ(parsed.options->contentDir, "c");
    EXPECT_FALSE(parsed.options->help);

    parsed = ParseArguments({}, env);
    ASSERT_TRUE(parsed.options);
    EXPECT_FALSE(parsed.options->frames.has_value());
    EXPECT_EQ(parsed.options->logLevel, engine::LogType::Log);
    EXPECT_TRUE(ParseArguments({"--help"}, env).options->help);
    EXPECT_TRUE(ParseArguments({"--version"}, env).options->version);
    // Zero is a valid count and differs from leaving the option out: here the optional holds 0,
    // while without --frames it is empty and the run has no limit.
    EXPECT_EQ(ParseArguments({"--frames=0"}, env).options->frames, 0);
    parsed = ParseArguments({"--headset", "--scene", "Scene_Tattoo"}, env);
    ASSERT_TRUE(parsed.options) << parsed.error;
    EXPECT_TRUE(parsed.options->headset);
    EXPECT_EQ(parsed.options->firstScene, "Scene_Tattoo");
}

TEST(SalonAppArguments, WindowAndSize) {
    const auto env = Environment({});
    auto parsed = ParseArguments({}, env);
    ASSERT_TRUE(parsed.options);
    EXPECT_FALSE(parsed.options->window);  // headless stays the default
    parsed = ParseArguments({"--window"}, env);
    ASSERT_TRUE(parsed.options) << parsed.error;
    EXPECT_TRUE(parsed.options->window);
    EXPECT_EQ(parsed.options->windowWidth, 1280);
    EXPECT_EQ(parsed.options->windowHeight, 720);
    EXPECT_FALSE(parsed.options->frames.has_value());
    // Either order must parse. --size is an error without --window, so that rule can only be
    // judged once all the arguments are read.
    for (const auto& args : {std::vector<std::string>{"--size", "640x480", "--window"},
                             std::vector<std::string>{"--window", "--size=640x480"}}) {
        parsed = ParseArguments(args, env);
        ASSERT_TRUE(parsed.options) << parsed.error;
        EXPECT_TRUE(parsed.options->window);
        EXPECT_EQ(parsed.options->windowWidth, 640);
        EXPECT_EQ(parsed.options->windowHeight, 480);
    }
}

TEST(SalonAppArguments, DataDirDefaults) {
    struct Case {
        std::map<std::string, std::string> env;
        const char* expected;
    };
    // An XDG_DATA_HOME that is empty or relative counts as unset and HOME is used instead. With
    // neither variable, the result is a relative folder name.
    for (const auto& c : {Case{{{"XDG_DATA_HOME", "/x/data"}, {"HOME", "/home/ann"}}, "/x/data/salon"},
                          Case{{{"XDG_DATA_HOME", ""}, {"HOME", "/home/ann"}}, "/home/ann/.local/share/salon"},
                          Case{{{"XDG_DATA_HOME", "relative"}, {"HOME", "/home/ann"}}, "/home/ann/.local/share/salon"},
                          Case{{}, "salon-data"}}) {
        auto parsed = ParseArguments({}, Environment(c.env));
        ASSERT_TRUE(parsed.options);
        EXPECT_EQ(parsed.options->dataDir, c.expected);
    }
}

// Each message is looked for as a part of the error, so the parser may put more text around it. No
// case may yield options.
TEST(SalonAppArguments, BadCommandLinesExplainThemselves) {
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    // Some cases depend on the order of the checks. An argument that is itself an option is not
    // taken as a value, so "--data-dir --frames 3" complains about --data-dir. A huge negative
    // count is reported as not a whole number, and only the huge positive one as too large. A tap
    // fills two frames, down and then up, so one at frame 4 also takes frame 5 and a second tap
    // there overlaps it.
    for (const auto& c :
         {Case{{"--frames"}, "option --frames needs a value"},
          Case{{"--data-dir", "--frames", "3"}, "option --data-dir needs a value"},
          Case{{"--frames", "ten"}, "--frames needs a whole number"},
          Case{{"--frames", "-3"}, "--frames needs a whole number"},
          Case{{"--frames", "5x"}, "--frames needs a whole number"},
          Case{{"--frames", "99999999999999999999"}, "--frames 99999999999999999999 is too large"},
          Case{{"--frames", "-99999999999999999999"}, "--frames needs a whole number"},
          Case{{"--log-level", "loud"}, "--log-level must be error, warning or info"},
          Case{{"--data-dir="}, "needs a non-empty value"},
          Case{{"--fly"}, "unknown option \"--fly\""},
          Case{{"--framesx=3"}, "unknown option"},
          Case{{"--window", "--size", "0x480"}, "--size needs WIDTHxHEIGHT"},
          Case{{"--window", "--size", "640"}, "--size needs WIDTHxHEIGHT"},
          Case{{"--window", "--size", "640x"}, "--size needs WIDTHxHEIGHT"},
          Case{{"--window", "--size", "640x480x2"}, "--size needs WIDTHxHEIGHT"},
          Case{{"--window", "--size", "99999x480"}, "--size needs WIDTHxHEIGHT"},
          Case{{"--window", "--size"}, "option --size needs a value"},
          Case{{"--size", "640x480"}, "--size only applies with --window"},
          Case{{"--window=yes"}, "unknown option"},
          Case{{"--scene", "Scene_Menu"}, "--scene only applies with --headset"},
          Case{{"--record-xr", "play.xr"}, "--record-xr only applies with --headset"},
          Case{{"--headset", "--scene", "../../etc/passwd"}, "--scene needs the name of a scene"},
          Case{{"--tap", "40"}, "--tap needs FRAME:X,Y"},
          Case{{"--tap", "0:10,10"}, "--tap needs FRAME:X,Y"},
          Case{{"--tap", "4:10"}, "--tap needs FRAME:X,Y"},
          Case{{"--tap", "4:-1,10"}, "--tap needs FRAME:X,Y"},
          Case{{"--tap", "4:10,10px"}, "--tap needs FRAME:X,Y"},
          Case{{"--tap", "x:10,10"}, "--tap needs FRAME:X,Y"},
          Case{{"--tap", "4:10,10", "--tap", "5:1,1"}, "--tap at frame 5 overlaps the tap at frame 4"},
          Case{{"--script"}, "option --script needs a value"},
          Case{{"--tap", "4:10,10", "--script", "s.txt"}, "--tap and --script cannot be combined"}}) {
        auto parsed = ParseArguments(c.args, Environment({}));
        EXPECT_FALSE(parsed.options) << c.args[0];
        EXPECT_NE(parsed.error.find(c.message), std::string::npos) << parsed.error;
    }
}

// Counts its frames and remembers the game time, to check what a short run does.
class FrameCounter : public engine::MonoBehaviour {
public:
    void OnFrame() override {
        ++frames;
        // Overwritten in each frame, so after the run it holds the game time of the last one.
        lastTime = engine::Time::Now();
    }
    void OnApplicationQuit() override { ++quits; }
    // Static so that the test can read the values without a pointer to the component, even after
    // the run has taken the engine down.
    inline static int frames = 0;
    inline static int quits = 0;
    inline static float lastTime = 0.0f;
};

// Shared set-up for whole runs: one content and one data folder per test, a log that can be
// searched, and options that point at both folders. A test adds Scenes/Start.json itself, or
// leaves it out to see the start fail.
class SalonAppRun : public testing::Test {
protected:
    void SetUp() override {
        engine::ComponentRegistry::Register<FrameCounter>("FrameCounter");
        // Statics outlive a test, so counts from an earlier test in the same process would
        // otherwise add to this one's.
        FrameCounter::frames = FrameCounter::quits = 0;
        Write("Scenes/BuildSettings.json", R"({"scenes":["Start"]})");
        _options.dataDir = _data.Path();
        _options.contentDir = _content.Path();
        // Limits only what is printed. The capturing sink still receives lower severities, and
        // tests below search it for Log lines.
        _options.logLevel = engine::LogType::Error;
    }
    // The content root is global, not part of the fixture, so it is cleared to keep later tests
    // from being left on this test's folder.
    void TearDown() override { engine::Resources::SetRoot(std::filesystem::path()); }
    void Write(std::string_view name, std::string_view text) { _content.Write(name, text); }

    engine::test::TempDir _content{"salon-app-content"};
    engine::test::TempDir _data{"salon-app-data"};
    engine::CapturingLogSink _log;
    salon::app::Options _options;
};

TEST_F(SalonAppRun, RunsTheFirstSceneForTheGivenFramesAndQuitsCleanly) {
    Write("Scenes/Start.json", R"({"objects":[{"name":"Counter","components":[{"type":"FrameCounter"}]}]})");
    _options.frames = 30;
    // The app takes its options by value, so changes to _options after this line do not reach it.
    salon::app::SalonApp app(_options);
    EXPECT_EQ(app.Run(), salon::app::ExitCode::Ok);
    EXPECT_EQ(app.FramesRun(), 30);
    EXPECT_EQ(FrameCounter::frames, 30);
    EXPECT_NEAR(FrameCounter::lastTime, 1.0f, 1e-4f);  // 30 frames of 1/30 s
    EXPECT_EQ(FrameCounter::quits, 1);
    // The app object is still alive here, so this shows that Run itself takes the engine down
    // before it returns.
    EXPECT_EQ(engine::Engine::Current(), nullptr);
    EXPECT_EQ(_log.Count(engine::LogType::Error), 0u);
    // The log says what runs on which folders, and how long the run took.
    EXPECT_TRUE(_log.Contains(engine::LogType::Log, "salon " + salon::app::Version() + ", data folder "));
    // The match stops before the wall time, which differs from run to run. The game time is fixed:
    // 30 frames of 1/30 s make 1.00 s.
    EXPECT_TRUE(_log.Contains(engine::LogType::Log, "Stopped after 30 frames, 1.00 s of game time in "));
}

// Records the touches each frame sees, to check what the scripted taps feed in.
class TouchRecorder : public engine::MonoBehaviour {
public:
    void OnFrame() override {
        // Counted before the touches are read, so the first frame is 1, the same numbering as
        // --tap uses.
        ++frame;
        for (int i = 0; i < engine::Input::TouchCount(); ++i) {
            const engine::Touch t = engine::Input::GetTouch(i);
            // One entry per touch and frame, as "frame phase x,y". The casts drop fractions, so an
            // x of 640.5 is recorded as 640.
            seen.push_back(std::to_string(frame) + " " +
                           std::string(*engine::EnumNames<engine::TouchPhase>::Name(t.phase)) + " " +
                           std::to_string(static_cast<int>(t.position.x)) + "," +
                           std::to_string(static_cast<int>(t.position.y)));
        }
    }
    // The fixture does not reset these two, so a test that uses the recorder clears them before
    // its run.
    inline static int frame = 0;
    inline static std::vector<std::string> seen;
};

// Taps are given from the top left but input counts y from the bottom: 720 - 20 gives 700 for the
// first tap, and 720 - 700 gives 20 for the second.
TEST_F(SalonAppRun, ScriptedTapsTouchTheScreenAtTheirFramesFromTheTopLeft) {
    engine::ComponentRegistry::Register<TouchRecorder>("TouchRecorder");
    TouchRecorder::frame = 0;
    TouchRecorder::seen.clear();
    Write("Scenes/Start.json", R"({"objects":[{"name":"Touches","components":[{"type":"TouchRecorder"}]}]})");
    // The taps take frames 2 to 3 and 5 to 6, so they do not overlap, and the 8 frames leave room
    // for both to end.
    const auto parsed = ParseArguments({"--frames", "8", "--tap", "2:100,20", "--tap=5:640.5,700"}, Environment({}));
    ASSERT_TRUE(parsed.options) << parsed.error;
    // Only the parsed fields under test are carried over. Taking the whole parsed options would
    // replace the fixture's data and content folders.
    _options.frames = parsed.options->frames;
    _options.taps = parsed.options->taps;
    salon::app::SalonApp app(_options);
    ASSERT_EQ(app.Run(), salon::app::ExitCode::Ok);
    // A down in the frame of the tap, an up in the next; the screen is 720 pixels high.
    EXPECT_EQ(TouchRecorder::seen,
              (std::vector<std::string>{"2 Began 100,700", "3 Ended 100,700", "5 Began 640,20", "6 Ended 640,20"}));
}

TEST_F(SalonAppRun, AScriptPlaysIntoTheGameAndTheRunEndsWithIt) {
    engine::ComponentRegistry::Register<TouchRecorder>("TouchRecorder");
    TouchRecorder::frame = 0;
    TouchRecorder::seen.clear();
    Write("Scenes/Start.json", R"({"objects":[{"name":"Touches","components":[{"type":"TouchRecorder"}]}]})");
    const auto script = _data.Path() / "play.txt";
    // The wait takes frames 1 and 2, the tap goes down in 3 and up in 4, and the hold goes down in
    // 5, stays in 6 and lifts in 7. Its y of 5 from the top is 720 - 5 = 715 in input coordinates.
    engine::Files::WriteAllText(script, "wait 2\ntap 100,20\nhold 5,5 2\n");
    // No --frames here, so the end of the script is what stops the run.
    const auto parsed = ParseArguments({"--script", script.string()}, Environment({}));
    ASSERT_TRUE(parsed.options) << parsed.error;
    _options.script = parsed.options->script;
    {
        salon::app::SalonApp app(_options);
        ASSERT_EQ(app.Run(), salon::app::ExitCode::Ok);
        EXPECT_EQ(app.FramesRun(), 8);  // 2 waited, 2 of the tap, 3 of the hold, and the frame it ends in
    }
    EXPECT_EQ(TouchRecorder::seen, (std::vector<std::string>{"3 Began 100,700", "4 Ended 100,700", "5 Began 5,715",
                                                              "6 Stationary 5,715", "7 Ended 5,715"}));

    // A script that cannot go on ends the run with an error naming its line; a malformed one does not start.
    engine::Files::WriteAllText(script, "wait 1\ntap @NoSuchButton\n");
    {
        salon::app::SalonApp app(_options);
        EXPECT_EQ(app.Run(), salon::app::ExitCode::Failure);
        // The wait uses up frame 1. The tap fails in frame 2, which the error names but which does
        // not count as run.
        EXPECT_EQ(app.FramesRun(), 1);
        EXPECT_TRUE(_log.Contains(engine::LogType::Error, "The scripted player stopped at frame 2: script line 2: "
                                                          "@NoSuchButton is not on the screen"));
    }
    // The options still name the same path, so the next app reads this new text. The tap lacks its
    // y coordinate, which is found when the script is parsed.
    engine::Files::WriteAllText(script, "tap 1\n");
    salon::app::SalonApp app(_options);
    EXPECT_EQ(app.Run(), salon::app::ExitCode::Failure);
    EXPECT_TRUE(_log.Contains(engine::LogType::Error, "script line 1: \"tap\" needs: tap POINT"));
}

TEST(SalonAppText, CountsTakeTheirPluralUnlessOne) {
    EXPECT_EQ(salon::app::Plural(0, "frame"), "0 frames");
    EXPECT_EQ(salon::app::Plural(1, "frame"), "1 frame");
    EXPECT_EQ(salon::app::Plural(2, "frame"), "2 frames");
}

// Content creates these by name only: the game's registration step must make every folder's types known.
TEST_F(SalonAppRun, GameComponentTypesReachContentThroughTheStartupStep) {
    Write("Scenes/Start.json", R"({"name": "Start", "objects": [{"name": "Things", "components": [
        {"type": "UIPulse"}, {"type": "TweenInitializer"}, {"type": "LoadingIndicator"}, {"type": "FPSBreak"},
        {"type": "FadeScreen"}]}]})");
    _options.frames = 1;
    salon::app::SalonApp app(_options);
    // Start-up steps run before the first scene loads, so the types are registered by the time the
    // scene asks for them by name.
    app.AddStartupStep(salon::app::RegisterGameComponents);
    EXPECT_EQ(app.Run(), salon::app::ExitCode::Ok);
    EXPECT_FALSE(_log.Contains(engine::LogType::Warning, "unknown component type"));
    // Apart from UIPulse, these names are not in the scene, so the registry is asked directly.
    // Registrations outlast the run, which is over by now.
    for (const char* name : {"UIPulse", "DepthCurvedText", "MaterialCloner", "InitGame", "GlobalManager"})
        EXPECT_NE(engine::ComponentRegistry::Find(name), nullptr) << name;
}

// The build list names Start but no such scene file is written, so the first run fails on the
// scene. The later runs fail earlier, on the content folder or the data folder.
TEST_F(SalonAppRun, MissingSceneOrContentFailsWithAMessage) {
    _options.frames = 1;
    {
        salon::app::SalonApp app(_options);
        EXPECT_EQ(app.Run(), salon::app::ExitCode::Failure);
        EXPECT_TRUE(_log.Contains(engine::LogType::Error, "Could not load the first scene \"Start\""));
    }
    // The sink keeps the lines of all runs in the test, so without clearing it an old error could
    // satisfy a later check or spoil the final count.
    _log.Clear();
    {
        auto content = _options.contentDir;
        _options.contentDir = _content / "nowhere";
        salon::app::SalonApp app(_options);
        EXPECT_EQ(app.Run(), salon::app::ExitCode::Failure);
        EXPECT_TRUE(_log.Contains(engine::LogType::Error, "does not exist; pass --content-dir"));
        _log.Clear();
        // The temporary stream closes at the end of the statement, so the file is complete before
        // the app looks at it.
        std::ofstream(_content / "a-file") << "x";
        _options.contentDir = _content / "a-file";
        salon::app::SalonApp onAFile(_options);
        EXPECT_EQ(onAFile.Run(), salon::app::ExitCode::Failure);
        EXPECT_TRUE(_log.Contains(engine::LogType::Error, "a-file is not a folder; pass --content-dir"));
        // Puts the valid content folder back, so that the last case can fail only because of its
        // data folder.
        _options.contentDir = content;
    }
    _log.Clear();
    std::ofstream(_options.dataDir.parent_path() / "a-file") << "x";
    // The parent of this path is a regular file, so the folder cannot be created whatever the
    // permissions are.
    _options.dataDir = _options.dataDir.parent_path() / "a-file" / "data";
    salon::app::SalonApp app(_options);
    EXPECT_EQ(app.Run(), salon::app::ExitCode::Failure);
    EXPECT_TRUE(_log.Contains(engine::LogType::Error, "cannot be written"));
    EXPECT_EQ(_log.Count(engine::LogType::Error), 1u) << "one clear line";
}

// Sets an environment variable for one test and restores the previous value.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : _name(name) {
        // The old value is copied into a string before setenv runs, since the pointer from getenv
        // may not survive the change.
        if (const char* old = std::getenv(name)) _old = old;
        setenv(name, value, 1);
    }
    // A variable that was unset before is removed again rather than set to an empty value, which
    // programs can tell apart.
    ~ScopedEnv() {
        if (_old)
            setenv(_name.c_str(), _old->c_str(), 1);
        else
            unsetenv(_name.c_str());
    }
    // A copy would restore the variable a second time, possibly undoing a change made in between.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string _name;
    std::optional<std::string> _old;
};

// Presses a key on SDL's queue in its first frame, sees it as input in the second, then posts SDL's quit event
// (what closing the window sends).
class QuitPoster : public engine::MonoBehaviour {
public:
    // An event pushed during a frame is read before the next one. The key from frame 1 is
    // therefore visible in frame 2, and the quit from frame 2 ends the run before frame 3.
    void OnFrame() override {
        ++frames;
        SDL_Event event{};
        if (frames == 1) {
            event.type = SDL_KEYDOWN;
            event.key.keysym.sym = SDLK_a;
            SDL_PushEvent(&event);
        } else if (frames == 2) {
            sawKey = engine::Input::GetKey(engine::KeyCode::A);
            event.type = SDL_QUIT;
            SDL_PushEvent(&event);
        }
    }
    inline static int frames = 0;
    inline static bool sawKey = false;
};

// Runs on SDL's display-less drivers: a real window surface and a sound device without a screen or speakers.
class SalonAppWindow : public SalonAppRun {
protected:
    void SetUp() override {
        SalonAppRun::SetUp();
        engine::ComponentRegistry::Register<QuitPoster>("QuitPoster");
        // Only the frame count is reset here; sawKey is reset by the test that reads it.
        QuitPoster::frames = 0;
        _options.window = true;
        _options.windowWidth = 64;
        _options.windowHeight = 48;
    }
    // Skips when this machine's SDL cannot give a GL ES window even offscreen.
    bool WindowAvailable() {
        // Tries a full start and stop with zero frames, on a copy so that the test's own frame
        // count stays as it was. The first scene must already be written, or its absence would
        // fail the probe and look like a missing window.
        salon::app::Options probe = _options;
        probe.frames = 0;
        salon::app::SalonApp app(probe);
        const bool ok = app.Run() == salon::app::ExitCode::Ok;
        // Drops the probe's lines, since the tests go on to count errors in the same log.
        _log.Clear();
        return ok;
    }

    // Members are built before SetUp and destroyed after TearDown, so both drivers are chosen
    // before any run starts SDL, and the old values return only when the test is over.
    ScopedEnv _video{"SDL_VIDEODRIVER", "offscreen"};
    ScopedEnv _audio{"SDL_AUDIODRIVER", "dummy"};
};

TEST_F(SalonAppWindow, RunsTheGivenFramesInAWindowAndQuitsCleanly) {
    Write("Scenes/Start.json", R"({"objects":[{"name":"Counter","components":[{"type":"FrameCounter"}]}]})");
    if (!WindowAvailable()) GTEST_SKIP() << "no GL ES window on SDL's offscreen driver here";
    // The probe has already loaded and quit this scene once, so its components may have counted;
    // the counters start again for the real run.
    FrameCounter::frames = FrameCounter::quits = 0;
    _options.frames = 3;
    salon::app::SalonApp app(_options);
    EXPECT_EQ(app.Run(), salon::app::ExitCode::Ok);
    EXPECT_EQ(app.FramesRun(), 3);
    EXPECT_EQ(FrameCounter::frames, 3);
    EXPECT_EQ(FrameCounter::quits, 1);
    EXPECT_EQ(engine::Graphics::Backend()->Name(), "null");  // the window's back end goes with the run
    EXPECT_EQ(_log.Count(engine::LogType::Error), 0u);
}

TEST_F(SalonAppWindow, RoutesInputAndClosingTheWindowEndsAnUnboundedRun) {
    Write("Scenes/Start.json",
          R"({"objects":[{"name":"Counter","components":[{"type":"FrameCounter"},{"type":"QuitPoster"}]}]})");
    if (!WindowAvailable()) GTEST_SKIP() << "no GL ES window on SDL's offscreen driver here";
    // Must come after the probe for the same reason. QuitPoster acts on its frame numbers, so it
    // has to start from zero to press the key and then quit.
    FrameCounter::frames = FrameCounter::quits = QuitPoster::frames = 0;
    QuitPoster::sawKey = false;
    // The frame count is left unset, so the run ends only through the quit event that QuitPoster
    // sends.
    salon::app::SalonApp app(_options);
    EXPECT_EQ(app.Run(), salon::app::ExitCode::Ok);
    EXPECT_TRUE(QuitPoster::sawKey);  // SDL events reach the input devices
    EXPECT_EQ(app.FramesRun(), 2);    // the quit posted in frame 2 is read before frame 3
    EXPECT_EQ(FrameCounter::quits, 1);
    EXPECT_EQ(_log.Count(engine::LogType::Error), 0u);
}

// SDL video stays started for the process once a window opened, so this runs in a fresh process of its own.
using SalonAppWindowDeathTest = SalonAppWindow;

TEST_F(SalonAppWindowDeathTest, WithoutADisplayTheRunFailsWithOneClearError) {
    // In this style googletest starts the test program anew for the child instead of only forking,
    // so the child does not inherit an SDL that earlier window tests started.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    Write("Scenes/Start.json", R"({"objects":[]})");
    _options.frames = 3;
    // A driver that is not there, and no display at all: SDL's own fall-back to its offscreen driver is no window.
    for (const char* driver : {"no-such-driver", ""}) {
        // The block runs in a child process, so its environment changes do not reach this one and
        // its results must come back through the exit code and stderr. The child prints the
        // expected text only if no frame ran and the log holds exactly one error with the right
        // start. Exit code 1 is ExitCode::Failure.
        EXPECT_EXIT(
                {
                    setenv("SDL_VIDEODRIVER", driver, 1);
                    setenv("DISPLAY", "", 1);
                    setenv("WAYLAND_DISPLAY", "", 1);
                    salon::app::SalonApp app(_options);
                    const auto code = app.Run();
                    if (app.FramesRun() == 0 && _log.Count(engine::LogType::Error) == 1 &&
                        _log.Contains(engine::LogType::Error, "Could not open the game window: no "))
                        std::cerr << "failed with a clear error";
                    std::exit(static_cast<int>(code));
                },
                testing::ExitedWithCode(1), "failed with a clear error")
                << driver;
    }
}

}  // namespace
