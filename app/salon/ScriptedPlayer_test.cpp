/*
 * Runs short scripts through ScriptedPlayer on a real engine and compares what engine::Input then
 * reports, frame by frame, with a written-out log. Script parses the text, and Play calls
 * BeforeFrame and then engine.Step for each frame, so touches pass through the engine's own input
 * handling before they are read. Named points are answered from the fixture's targets map, which a
 * test may fill part way through a script. The remaining tests check the texts of parse and run
 * failures and a command added through RegisterAction.
 */
#include "app/salon/ScriptedPlayer.h"

#include <gtest/gtest.h>

#include <map>

#include "engine/core/Engine.h"
#include "engine/core/ManualClock.h"
#include "engine/input/Input.h"

namespace salon::app {
namespace {

// Plays a script frame by frame on a bare engine and writes down what the input shows in each frame.
class ScriptedPlayerTest : public testing::Test {
protected:
    engine::Engine engine{std::make_unique<engine::ManualClock>()};
    std::map<std::string, engine::Vector2> targets;  // what the UI tree would show, top-left pixels
    // Looks into targets at the moment of the call, so a name added to the map between two frames
    // is found from the next lookup on.
    ScriptContext::TargetLookup lookup = [this](std::string_view name) -> std::optional<engine::Vector2> {
        auto it = targets.find(std::string(name));
        if (it == targets.end()) return std::nullopt;
        return it->second;
    };

    static ScriptedPlayer Script(std::string_view text) {
        std::string error;
        auto player = ScriptedPlayer::Parse(text, error);
        EXPECT_TRUE(player) << error;
        // After a failed parse the test carries on with an empty player, which counts as finished
        // at once, so Play returns an empty log instead of dereferencing none.
        return player ? std::move(*player) : ScriptedPlayer();
    }

    // Runs frames until the script finishes (or fails); one line per frame with a touch or key: "frame what".
    std::vector<std::string> Play(ScriptedPlayer& player, int maxFrames = 100) {
        std::vector<std::string> seen;
        // Numbering starts at 1 on each call, even for a player that has already run some frames.
        // A failed script never becomes finished, so the failure has its own check, and maxFrames
        // bounds a script that would wait on.
        for (int frame = 1; frame <= maxFrames && !player.Finished() && player.Failure().empty(); ++frame) {
            // Must come before Step: the player queues input for the coming frame, and Step is
            // what makes it visible to engine::Input. The height of 500 turns a script's y into
            // 500 - y in the log.
            player.BeforeFrame(frame, {1000, 500}, lookup);
            engine.Step(1.0f / 30.0f);
            std::string what;
            for (int i = 0; i < engine::Input::TouchCount(); ++i) {
                const engine::Touch t = engine::Input::GetTouch(i);
                // Indexed by the numeric value of the touch's phase, so the names must stay in the
                // order of the engine's enum.
                static const char* phases[] = {"Began", "Moved", "Stationary", "Ended", "Canceled"};
                // The casts cut off fractions, so a drag point at x = 13.33 is logged as 13.
                what += std::string(phases[static_cast<int>(t.phase)]) + " " +
                        std::to_string(static_cast<int>(t.position.x)) + "," +
                        std::to_string(static_cast<int>(t.position.y));
            }
            if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) what += "escape down";
            if (engine::Input::GetKeyUp(engine::KeyCode::Escape)) what += "escape up";
            // Frames without a touch or key edge leave no entry; a key that is merely held, as in
            // frame 17 of the first test, is such a frame.
            if (!what.empty()) seen.push_back(std::to_string(frame) + " " + what);
        }
        return seen;
    }
};

TEST_F(ScriptedPlayerTest, CommandsPlayOneAfterAnotherInTheirFrames) {
    // The four-frame drag has three steps over two segments, and the segments share the steps
    // equally whatever their length. One third of the way is 2/3 along the first, x = 13.33; two
    // thirds is 1/3 along the second, y = 166.67 from the top, logged as 333.
    auto player = Script(R"(
        # comments and blank lines are skipped

        at 3
        tap 100,20          # down in frame 3, up in frame 4
        hold 10,400 3       # frames 5-7 held, up in 8
        wait 2              # frames 9 and 10
        drag 0,100 20,100 20,300 in 4   # down 11, moves 12-14, up 15
        key escape 2        # down 16, up 18
        drag 0,0 10,10      # a point a frame: 19, 20, up 21
    )");
    EXPECT_EQ(player.Size(), 7u);
    // Screen 500 pixels high: top-left y=20 is 480 from the bottom.
    EXPECT_EQ(Play(player), (std::vector<std::string>{
                                    "3 Began 100,480", "4 Ended 100,480",
                                    "5 Began 10,100", "6 Stationary 10,100", "7 Stationary 10,100",
                                    "8 Ended 10,100",
                                    "11 Began 0,400", "12 Moved 13,400", "13 Moved 20,333", "14 Moved 20,200",
                                    "15 Ended 20,200",
                                    "16 escape down", "18 escape up",
                                    "19 Began 0,500", "20 Moved 10,490", "21 Ended 10,490"}));
    EXPECT_TRUE(player.Finished());
    EXPECT_TRUE(player.Failure().empty());
}

TEST_F(ScriptedPlayerTest, NamedTargetsAreFoundWhenTheActionStarts) {
    // No command here names an absolute frame, so the script can run three frames by hand and then
    // go on in Play, which counts from 1 again.
    auto player = Script("waitfor @Finish 10\ntap @Finish+5,-10\ndrag @Head-20,0 @Head+20,0 in 2\n");
    std::vector<std::string> seen;
    for (int frame = 1; frame <= 3; ++frame) {  // not on the screen yet: the script waits
        player.BeforeFrame(frame, {1000, 500}, lookup);
        engine.Step(1.0f / 30.0f);
        EXPECT_EQ(engine::Input::TouchCount(), 0);
    }
    targets["Finish"] = {900, 450};
    targets["Head"] = {500, 200};
    // The wait ends and the tap starts before the same frame. Finish at 900,450 moved by +5,-10 is
    // 905,440 from the top, hence 905,60 in the log.
    EXPECT_EQ(Play(player), (std::vector<std::string>{"1 Began 905,60", "2 Ended 905,60", "3 Began 480,300",
                                                      "4 Moved 520,300", "5 Ended 520,300"}));
    EXPECT_TRUE(player.Failure().empty()) << player.Failure();
}

TEST_F(ScriptedPlayerTest, AMissingTargetOrALateFrameStopsTheScriptNamingItsLine) {
    struct Case {
        const char* script;
        const char* failure;
    };
    // In the last case the wait takes frames 1 to 5, so "at 2" is first reached before frame 6.
    for (const Case& c : {Case{"wait 1\ntap @Gone\n", "script line 2: @Gone is not on the screen"},
                          Case{"waitfor @Gone 3\n", "script line 1: @Gone did not come on the screen within 3 frames"},
                          Case{"wait 5\nat 2\n", "script line 2: frame 2 has already run (this is frame 6)"}}) {
        auto player = Script(c.script);
        Play(player);
        EXPECT_FALSE(player.Finished()) << c.script;
        EXPECT_NE(player.Failure().find(c.failure), std::string::npos) << player.Failure();
    }
}

TEST_F(ScriptedPlayerTest, MalformedLinesAreRefusedWithTheirLineAndForm) {
    struct Case {
        const char* script;
        const char* error;
    };
    // The expected texts are fragments looked for inside the error. The leading newline of the
    // second case shows that blank lines count towards the line number.
    for (const Case& c : {Case{"jump 1,1", "script line 1: unknown command \"jump\"; the commands are "},
                          Case{"\ntap 1", "script line 2: \"tap\" needs: tap POINT"},
                          Case{"tap -1,5", "\"tap\" needs"},
                          Case{"tap @", "\"tap\" needs"},
                          Case{"tap @A+1", "\"tap\" needs"},
                          Case{"hold 1,1", "hold POINT FRAMES"},
                          Case{"hold 1,1 0", "hold POINT FRAMES"},
                          Case{"drag 1,1", "drag POINT POINT"},
                          Case{"drag 1,1 2,2 in 1", "drag POINT POINT"},
                          Case{"drag 1,1 2,2 in", "drag POINT POINT"},
                          Case{"wait", "wait FRAMES"},
                          Case{"wait 2.5", "wait FRAMES"},
                          Case{"at 0", "at FRAME"},
                          Case{"key nokey", "key NAME"},
                          Case{"key z 0", "key NAME"},
                          Case{"waitfor 10,10", "waitfor @NAME"},
                          Case{"screenshot", "screenshot FILE"}}) {
        // Fresh for each case, so a message left by an earlier one cannot satisfy the check.
        std::string error;
        EXPECT_FALSE(ScriptedPlayer::Parse(c.script, error)) << c.script;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.script << ": " << error;
    }
    std::string error;
    EXPECT_FALSE(ScriptedPlayer::Load("/nonexistent/script.txt", error));
    EXPECT_NE(error.find("cannot read the script /nonexistent/script.txt"), std::string::npos) << error;
}

// Another edition's commands join the same scripts.
TEST_F(ScriptedPlayerTest, RegisteredCommandsJoinTheScript) {
    struct Count final : ScriptAction {
        explicit Count(int* n) : calls(n) {}
        // False on the first call and true on the second, which makes the command last into its
        // second frame.
        bool BeforeFrame(ScriptContext&) override { return ++*calls >= 2; }
        int* calls;
    };
    int calls = 0;
    ScriptedPlayer::RegisterAction("count", "count", [&calls](const std::vector<std::string>&, std::string&) {
        return std::make_unique<Count>(&calls);
    });
    auto player = Script("count\ntap 1,1\n");
    // The count finishes before frame 2 and the tap goes down in that same frame, not in frame 3.
    EXPECT_EQ(Play(player), (std::vector<std::string>{"2 Began 1,499", "3 Ended 1,499"}));
    EXPECT_EQ(calls, 2);
}

}  // namespace
}  // namespace salon::app
