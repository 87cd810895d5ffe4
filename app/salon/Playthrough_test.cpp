// Plays the shipped game the way a new player does: from a fresh data folder, on the packaged content, only through
// taps and drags at the places the UI tree shows, with the real start-up steps. Nothing is added to the scene,
// called or set by the test; it reads the UI tree file the game writes after every frame, and the save folder.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/salon/SalonApp.h"
#include "core/session/SessionHarness.h"
#include "mobile/input/PhoneTestRig.h"
#include "engine/content/Resources.h"
#include "engine/io/Log.h"
#include "testing/TempDir.h"

namespace salon::app {
namespace {

// One run of the game on a script, watched frame by frame through its UI tree.
struct PlayedRun {
    ExitCode code = ExitCode::Ok;
    std::int64_t frames = 0;
    double worstFrameMs = 0.0;
    std::int64_t worstFrame = 0;
    std::vector<std::string> faults;  // what the screen got wrong, the first few
    std::vector<std::string> titles;  // each modal panel that came on top, in order (the transition screen aside)
    nlohmann::json last;              // the UI tree after the last frame
    std::string resultTitle;          // the result screen's title, as last shown
    int resultStars = -1;             // the stars the result screen lit, as last shown; -1 when never shown
    std::vector<std::string> errors;  // errors the game logged
};

class Playthrough : public testing::Test {
protected:
    void TearDown() override { engine::Resources::SetRoot(std::filesystem::path()); }

    // Runs the game on script, until the script ends, with the data folder kept between runs of one test.
    PlayedRun Play(const std::string& script) {
        const auto scriptFile = _work.Path() / "play.txt";
        const auto treeFile = _work.Path() / "tree.json";
        std::ofstream(scriptFile) << script;
        Game::test::ProcessStateGuard::Reset();  // each run starts as a new process of the game would
        auto parsed = ParseArguments({"--data-dir", _data.Path().string(), "--script", scriptFile.string(),
                                      "--ui-tree", treeFile.string(), "--log-level", "warning"},
                                     [](const char*) -> const char* { return nullptr; });
        EXPECT_TRUE(parsed.options) << parsed.error;
        PlayedRun run;
        if (!parsed.options) return run;
        engine::CapturingLogSink log;
        SalonApp app(std::move(*parsed.options));
        AddGameStartupSteps(app);
        app.SetFrameObserver([&](std::int64_t frame) { Check(frame, treeFile, run); });
        run.code = app.Run();
        run.frames = app.FramesRun();
        run.worstFrameMs = app.WorstFrameSeconds() * 1000.0;
        run.worstFrame = app.WorstFrame();
        for (const auto& entry : log.Entries())
            if (entry.type == engine::LogType::Error || entry.type == engine::LogType::Exception)
                run.errors.push_back(entry.message);
        std::printf("[ playthrough ] %lld frames; the slowest took %.1f ms (frame %lld)\n",
                    static_cast<long long>(run.frames), run.worstFrameMs, static_cast<long long>(run.worstFrame));
        return run;
    }

    // What every frame must show: at most one modal panel that nothing covers, and no control that takes taps
    // with something drawn over it other than a modal panel on top of it.
    static void Check(std::int64_t frame, const std::filesystem::path& treeFile, PlayedRun& run) {
        std::ifstream in(treeFile);
        nlohmann::json tree = nlohmann::json::parse(in, nullptr, false);
        if (tree.is_discarded() || tree.value("frame", -1) != frame) {
            Fault(run, frame, "the UI tree was not written");
            return;
        }
        std::vector<std::string> shown;
        for (const auto& panel : tree["panels"])
            if (panel["modal"] && !panel["covered"]) shown.push_back(panel["name"]);
        if (shown.size() > 1) {
            std::string names;
            for (const auto& n : shown) names += " " + n;
            Fault(run, frame, "modal panels shown at once:" + names);
        }
        // A modal panel drawn over a control blocks it by design; anything else over a control that takes taps
        // would swallow the player's tap.
        const auto underModal = [&](const std::string& path, int order) {
            for (const auto& panel : tree["panels"]) {
                const std::string prefix = panel["path"].get<std::string>() + "/";
                if (panel["modal"] && panel["order"] > order &&
                    (path == panel["path"] || path.starts_with(prefix)))
                    return true;
            }
            return false;
        };
        for (const auto& e : tree["elements"])
            if (e["control"] && e["interactable"] && e["covered"] && !underModal(e["coveredBy"], e["order"]))
                Fault(run, frame, "the control " + e["path"].get<std::string>() + " " + e["rect"].dump() +
                                          " takes taps but is covered by " + e["coveredBy"].get<std::string>() + " " +
                                          RectOf(tree, e["coveredBy"]));
        const std::string top = tree.value("topPanel", "");
        if (top == "Result") {
            int stars = 0;
            for (const auto& e : tree["elements"]) {
                const std::string path = e["path"];
                if (path.ends_with("Result/Stars/Title")) run.resultTitle = e["text"];
                if (path.find("Result/Stars/Star") != std::string::npos && path.ends_with("/On")) ++stars;
            }
            run.resultStars = stars;
        }
        if (!top.empty() && top != "Transition" && (run.titles.empty() || run.titles.back() != top))
            run.titles.push_back(top);
        run.last = std::move(tree);
    }

    // Any frame that shows a fault fails the run: a control drawn over Finish for a single frame still takes the
    // tap of a player who taps then. The first few are kept, each with the rectangles involved.
    static void Fault(PlayedRun& run, std::int64_t frame, const std::string& what) {
        if (run.faults.size() < 10) run.faults.push_back("frame " + std::to_string(frame) + ": " + what);
    }

    // The rectangle of the element at path, as JSON text; empty when it is not listed.
    static std::string RectOf(const nlohmann::json& tree, const std::string& path) {
        for (const auto& e : tree["elements"])
            if (e["path"] == path) return e["rect"].dump();
        return "";
    }

    // The texts of the shown elements named name.
    static std::vector<std::string> Texts(const nlohmann::json& tree, const std::string& name) {
        std::vector<std::string> texts;
        for (const auto& e : tree["elements"])
            if (e["name"] == name) texts.push_back(e["text"]);
        return texts;
    }

    static std::string Joined(const std::vector<std::string>& lines) {
        std::string all;
        for (const auto& l : lines) all += "\n  " + l;
        return all;
    }

    Game::test::ProcessStateGuard _processState;
    engine::test::TempDir _data{"salon-playthrough-data"};
    engine::test::TempDir _work{"salon-playthrough-work"};
};

// The first minute: lobby, the first customer's card, the session with its tools and customer.
TEST_F(Playthrough, ANewPlayerGetsFromTheLobbyToTheFirstCustomer) {
    const PlayedRun run = Play(R"(
        waitfor @PlayButton
        tap @PlayButton
        waitfor @StartButton
        tap @StartButton
        waitfor @customer
        wait 5
    )");
    EXPECT_EQ(static_cast<int>(run.code), 0) << Joined(run.errors);
    EXPECT_TRUE(run.errors.empty()) << Joined(run.errors);
    EXPECT_TRUE(run.faults.empty()) << Joined(run.faults);
    // The lobby, then the card of level 1, then no modal panel over the session.
    ASSERT_GE(run.titles.size(), 2u) << Joined(run.titles);
    EXPECT_EQ(run.titles[0], "Lobby");
    EXPECT_EQ(run.titles[1], "NewCustomer");
    EXPECT_EQ(run.last["topPanel"], "");
    bool customer = false, tool = false;
    for (const auto& o : run.last["objects"]) {
        customer = customer || (o["kind"] == "customer" && o["onScreen"] && o["hit"]);
        tool = tool || (o["kind"] == "tool" && o["onScreen"] && o["hit"]);
    }
    EXPECT_TRUE(customer) << "the customer is not on the screen";
    EXPECT_TRUE(tool) << "no tool can be tapped";
    bool finish = false;
    for (const auto& e : run.last["elements"]) finish = finish || (e["name"] == "FinishButton" && e["panel"] == "HUD");
    EXPECT_TRUE(finish) << "the HUD shows no Finish button";
}

// A save record of the data folder as JSON (the part before its hash), null when absent or unreadable.
nlohmann::json SaveRecord(const std::filesystem::path& dataDir, const std::string& name) {
    std::ifstream in(dataDir / (name + ".crv.d"));
    if (!in) return nullptr;
    return nlohmann::json::parse(in, nullptr, false);
}

// The script command of one touch along points, one a frame, in pixels from the screen's top-left.
std::string Drag(const std::vector<engine::Vector2>& points) {
    std::ostringstream line;
    line << "drag";
    for (const auto& p : points) line << ' ' << p.x << ',' << p.y;
    line << '\n';
    return line.str();
}

// From the lobby into the session of the customer whose card comes next, once the camera has come to the chair.
const char* const kToSession = R"(
    waitfor @PlayButton
    tap @PlayButton
    waitfor @StartButton
    tap @StartButton
    waitfor @FinishButton
    wait 100
)";

// The first customer's tutorial asks for a look round before a tool is taken.
const char* const kLookRound = "drag 900,300 700,300 in 20\nwait 45\n";

// Takes a tool from the tray and waits for the edit mode's camera to come to the head.
std::string Take(const char* tool) {
    return std::string("waitfor @") + tool + "\ntap @" + tool + "\nwaitfor @ExitEditModeButton\nwait 20\n";
}

// Puts the held tool down again.
const char* const kPutDown = "wait 40\ntap @ExitEditModeButton\nwaitfor @FinishButton\n";

// Finishes the customer and goes through the result, the reward multiplier (declined) and the unlock screen to
// the next customer's card.
const char* const kFinishToTheNextCard = R"(
    tap @FinishButton
    waitfor @ConfirmButton
    tap @ConfirmButton
    waitfor @Result/ContinueButton 600
    wait 30
    tap @Result/ContinueButton
    waitfor @NoThanksButton 300
    tap @NoThanksButton
    waitfor @ContinueHolder/ContinueButton 300
    tap @ContinueHolder/ContinueButton
    waitfor @StartButton 600
    wait 5
)";

// A sideways drag on the edit mode's Turn pad that turns the chair a quarter turn (each pixel turns it a third of
// a degree; the first ones only start the drag). The finger rests at the end before it lifts.
std::string TurnTheChairAQuarter() {
    std::string line = "drag @CameraEditModeControls/Pad";
    for (int i = 1; i <= 14; ++i) line += " @CameraEditModeControls/Pad+" + std::to_string(20 * i) + ",0";
    for (int i = 0; i < 5; ++i) line += " @CameraEditModeControls/Pad+280,0";
    return line + "\n";
}

// The good player: the first customer comes for a cut all over with the trimmer. The player takes the tool the
// tutorial points at, switches it on by holding the finger on the hair and works it in columns over the side of the
// head that faces the camera, a quarter turn of the chair at a time, then goes through the result, multiplier and
// unlock screens to the second customer's card.
TEST_F(Playthrough, AGoodPlayerTrimsTheFirstCustomerAllRoundForThreeStars) {
    std::string play = std::string(kToSession) + kLookRound + Take("Trimmer");
    for (int quarter = 0; quarter < 4; ++quarter)
        play += Drag(Game::Mobile::test::FacingHeadStrokes()) + "wait 40\n" + TurnTheChairAQuarter() + "wait 20\n";
    const PlayedRun run = Play(play + kPutDown + kFinishToTheNextCard);
    ASSERT_EQ(static_cast<int>(run.code), 0) << Joined(run.errors);
    EXPECT_TRUE(run.faults.empty()) << Joined(run.faults);
    EXPECT_EQ(run.resultStars, 3);
    EXPECT_EQ(Texts(run.last, "Level"), std::vector<std::string>{"Level 2"});
    const auto user = SaveRecord(_data.Path(), "usr");
    ASSERT_TRUE(user.is_object()) << "no user record saved";
    EXPECT_EQ(user["ch1"]["collectedStars"], 3);
}

// Three levels through the result, multiplier and unlock screens, then a restart at the fourth customer's card:
// the first customer's tool is taken and put down at once (no stars), the second one's hair is worked on one side
// with the scissors (one star), the third one is finished without work (no stars, and a title that says so).
TEST_F(Playthrough, ThreeLevelsThroughTheirScreensAndARestartResumesAtTheFourthCard) {
    struct Level {
        const char* name;
        std::string play;
        int stars;
    };
    const Level levels[] = {
            {"level 1", std::string(kToSession) + kLookRound + Take("Trimmer") + kPutDown + kFinishToTheNextCard, 0},
            {"level 2",
             kToSession + Take("Scissors") + Drag(Game::Mobile::test::FacingHeadStrokes()) + kPutDown +
                     kFinishToTheNextCard,
             1},
            {"level 3", std::string(kToSession) + kFinishToTheNextCard, 0}};
    int earned = 0;
    std::vector<std::string> resultTitles;
    for (std::size_t i = 0; i < std::size(levels); ++i) {
        const Level& level = levels[i];
        const PlayedRun run = Play(level.play);
        ASSERT_EQ(static_cast<int>(run.code), 0) << level.name << Joined(run.errors);
        EXPECT_TRUE(run.faults.empty()) << level.name << Joined(run.faults);
        // The result, then the unlock screen, then the next customer's card.
        const auto at = [&](const char* title) {
            return std::find(run.titles.begin(), run.titles.end(), title) - run.titles.begin();
        };
        EXPECT_LT(at("Result"), at("Unlock")) << level.name << Joined(run.titles);
        EXPECT_EQ(run.titles.back(), "NewCustomer") << level.name << Joined(run.titles);
        EXPECT_EQ(run.resultStars, level.stars) << level.name;
        EXPECT_FALSE(run.resultTitle.empty()) << level.name;
        resultTitles.push_back(run.resultTitle);
        EXPECT_EQ(Texts(run.last, "Level"), std::vector<std::string>{"Level " + std::to_string(i + 2)});
        earned += level.stars;
        const auto user = SaveRecord(_data.Path(), "usr");
        ASSERT_TRUE(user.is_object()) << level.name << ": no user record saved";
        EXPECT_EQ(user["ch1"]["collectedStars"], earned) << level.name;
        const auto progress = SaveRecord(_data.Path(), "pro");
        ASSERT_TRUE(progress.is_object()) << level.name << ": no progress record saved";
        EXPECT_EQ(progress["chapter1"]["completedScenarios"].size(), i + 1) << level.name;
    }

    // The title follows the stars: no work gets none of the praise of a star.
    EXPECT_NE(resultTitles[2], resultTitles[1]);

    // A restart comes back to the fourth customer's card.
    const PlayedRun again = Play("waitfor @PlayButton\ntap @PlayButton\nwaitfor @StartButton\nwait 5\n");
    ASSERT_EQ(static_cast<int>(again.code), 0) << Joined(again.errors);
    EXPECT_TRUE(again.faults.empty()) << Joined(again.faults);
    EXPECT_EQ(Texts(again.last, "Level"), std::vector<std::string>{"Level 4"});
}

}  // namespace
}  // namespace salon::app
