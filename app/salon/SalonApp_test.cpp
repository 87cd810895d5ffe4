#include "app/salon/SalonApp.h"

#include <gtest/gtest.h>

#include <map>

#include "engine/content/ComponentRegistry.h"
#include "engine/content/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/io/Files.h"
#include "engine/io/Log.h"
#include "testing/TempDir.h"

namespace {

using salon::app::ParseArguments;

salon::app::EnvironmentLookup Environment(std::map<std::string, std::string> values) {
    return [values = std::move(values)](const char* name) -> const char* {
        auto it = values.find(name);
        return it == values.end() ? nullptr : it->second.c_str();
    };
}

TEST(SalonAppArguments, ValidCommandLines) {
    const auto env = Environment({{"HOME", "/home/ann"}});
    auto parsed = ParseArguments({"--frames", "10", "--data-dir=/tmp/d", "--log-level", "warning", "--content-dir", "c"}, env);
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
    EXPECT_EQ(ParseArguments({"--frames=0"}, env).options->frames, 0);
}

TEST(SalonAppArguments, DataDirDefaults) {
    struct Case {
        std::map<std::string, std::string> env;
        const char* expected;
    };
    for (const auto& c : {Case{{{"XDG_DATA_HOME", "/x/data"}, {"HOME", "/home/ann"}}, "/x/data/salon"},
                          Case{{{"XDG_DATA_HOME", ""}, {"HOME", "/home/ann"}}, "/home/ann/.local/share/salon"},
                          Case{{{"XDG_DATA_HOME", "relative"}, {"HOME", "/home/ann"}}, "/home/ann/.local/share/salon"},
                          Case{{}, "salon-data"}}) {
        auto parsed = ParseArguments({}, Environment(c.env));
        ASSERT_TRUE(parsed.options);
        EXPECT_EQ(parsed.options->dataDir, c.expected);
    }
}

TEST(SalonAppArguments, BadCommandLinesExplainThemselves) {
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    for (const auto& c : {Case{{"--frames"}, "option --frames needs a value"},
                          Case{{"--data-dir", "--frames", "3"}, "option --data-dir needs a value"},
                          Case{{"--frames", "ten"}, "--frames needs a whole number"},
                          Case{{"--frames", "-3"}, "--frames needs a whole number"},
                          Case{{"--frames", "5x"}, "--frames needs a whole number"},
                          Case{{"--log-level", "loud"}, "--log-level must be error, warning or info"},
                          Case{{"--data-dir="}, "needs a non-empty value"},
                          Case{{"--fly"}, "unknown option \"--fly\""},
                          Case{{"--framesx=3"}, "unknown option"}}) {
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
        lastTime = engine::Time::Now();
    }
    void OnApplicationQuit() override { ++quits; }
    inline static int frames = 0;
    inline static int quits = 0;
    inline static float lastTime = 0.0f;
};

class SalonAppRun : public testing::Test {
protected:
    void SetUp() override {
        engine::ComponentRegistry::Register<FrameCounter>("FrameCounter");
        FrameCounter::frames = FrameCounter::quits = 0;
        Write("Scenes/BuildSettings.json", R"({"scenes":["Start"]})");
        _options.dataDir = _data.Path();
        _options.contentDir = _content.Path();
        _options.logLevel = engine::LogType::Error;
    }
    void TearDown() override { engine::Resources::SetRoot(std::filesystem::path()); }
    void Write(std::string_view name, std::string_view text) {
        const auto path = _content / name;
        engine::Files::CreateDirectories(path.parent_path());
        ASSERT_TRUE(engine::Files::WriteAllText(path, text));
    }

    engine::test::TempDir _content{"salon-app-content"};
    engine::test::TempDir _data{"salon-app-data"};
    engine::CapturingLogSink _log;
    salon::app::Options _options;
};

TEST_F(SalonAppRun, RunsTheFirstSceneForTheGivenFramesAndQuitsCleanly) {
    Write("Scenes/Start.json", R"({"objects":[{"name":"Counter","components":[{"type":"FrameCounter"}]}]})");
    _options.frames = 30;
    salon::app::SalonApp app(_options);
    EXPECT_EQ(app.Run(), salon::app::ExitCode::Ok);
    EXPECT_EQ(app.FramesRun(), 30);
    EXPECT_EQ(FrameCounter::frames, 30);
    EXPECT_NEAR(FrameCounter::lastTime, 1.0f, 1e-4f);  // 30 frames of 1/30 s
    EXPECT_EQ(FrameCounter::quits, 1);
    EXPECT_EQ(engine::Engine::Current(), nullptr);
    EXPECT_EQ(_log.Count(engine::LogType::Error), 0u);
}

TEST_F(SalonAppRun, MissingSceneOrContentFailsWithAMessage) {
    _options.frames = 1;
    {
        salon::app::SalonApp app(_options);
        EXPECT_EQ(app.Run(), salon::app::ExitCode::Failure);
        EXPECT_TRUE(_log.Contains(engine::LogType::Error, "Could not load the first scene \"Start\""));
    }
    _log.Clear();
    _options.contentDir = _content / "nowhere";
    salon::app::SalonApp app(_options);
    EXPECT_EQ(app.Run(), salon::app::ExitCode::Failure);
    EXPECT_TRUE(_log.Contains(engine::LogType::Error, "does not exist; pass --content-dir"));
}

}  // namespace
