// The scripted player's headset commands, played on the shipped content through the simulated headset and
// controllers: the menu's chapter picked by pointing and pulling the trigger, a tool taken, and a recording played
// back into the devices so that recording the replay gives the same file.

#include "app/salon/HeadsetScript.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "app/salon/GameComponents.h"
#include "app/salon/HeadsetMode.h"
#include "app/salon/ScriptedPlayer.h"
#include "core/session/SessionHarness.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "testing/TempDir.h"
#include "vr_framework/grab/Grabbable.h"
#include "vr_framework/grab/Grabber.h"

namespace salon::app {
namespace {

// Parses without starting an engine or a headset, which works because the commands look for
// devices and objects only when played.
TEST(HeadsetScriptParse, MalformedCommandsNameTheirLineAndForm) {
    HeadsetScript::Register();
    struct Case {
        const char* line;
        const char* says;
    };
    for (const Case& c : {Case{"head 1,2", "\"head\" needs: head X,Y,Z"},
                          Case{"head 0,1.6,0 0,90", "\"head\" needs"},
                          Case{"controller middle 0,1,0", "\"controller\" needs"},
                          Case{"controller left 0,1,0 in 0", "\"controller\" needs"},
                          Case{"reach right Scissors", "\"reach\" needs"},
                          Case{"look @", "\"look\" needs"},
                          Case{"button right PrimaryButton maybe", "\"button\" needs"},
                          Case{"axis left Primary2DAxis 1,2,3", "\"axis\" needs"},
                          Case{"replay /no/such/recording.xr", "/no/such/recording.xr"}}) {
        std::string error;
        EXPECT_FALSE(ScriptedPlayer::Parse(std::string("wait 1\n") + c.line, error)) << c.line;
        EXPECT_NE(error.find("script line 2: "), std::string::npos) << error;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
    std::string error;
    // Covers the optional parts, including frames, rotation, offset and both axis forms. The named
    // objects needn't exist for parsing to succeed.
    EXPECT_TRUE(ScriptedPlayer::Parse("head 0,1.6,0 -10,90,0 in 5\ncontroller left -0.2,1.3,0.4\n"
                                      "reach right @Scissors+0,0.05,0 in 3\naim left @Bell\nlook @Customer in 2\n"
                                      "button right PrimaryButton on\naxis left Primary2DAxis 0,-1\naxis right Grip 1",
                                      error))
            << error;
}

// Runs the game with a simulated headset and plays scripts against it. Start must come before
// Play, since it registers the commands and creates the mode they write to.
class HeadsetScriptTest : public ::testing::Test {
protected:
    // The mode was built on the harness's engine, so it has to go first. Its place after `harness`
    // among the members gives the same order.
    ~HeadsetScriptTest() override { mode.reset(); }

    // Returns void because the ASSERT macros leave the enclosing function with a plain return.
    void Start() {
        HeadsetScript::Register();
        harness.AddRegistration([this] {
            RegisterGameComponents(harness.GetEngine());
            mode = std::make_unique<HeadsetMode>(harness.GetEngine(), false, "");
        });
        harness.StartEngine();
        ASSERT_TRUE(engine::SceneManager::LoadScene("Init"));
        ASSERT_TRUE(harness.StepUntil([] { return ActiveScene() == "Scene_Menu"; }, 600)) << "boots into the menu";
        harness.Step(10);
    }
    // Gives an empty name while no scene is active, so the wait in Start simply goes on.
    static std::string ActiveScene() {
        engine::Scene* scene = engine::SceneManager::GetActiveScene();
        return scene ? scene->Name() : "";
    }
    /// Plays a script to its end (at most maxFrames); its failure, empty when it finished.
    std::string Play(std::string_view text, int maxFrames = 600) {
        std::string error;
        auto player = ScriptedPlayer::Parse(text, error);
        if (!player) return error;
        // Finds no screen target for any name. The headset commands don't need it, as they look up
        // scene objects themselves.
        const ScriptContext::TargetLookup none = [](std::string_view) { return std::optional<engine::Vector2>(); };
        for (int frame = 1; frame <= maxFrames && !player->Finished() && player->Failure().empty(); ++frame) {
            // Input is set before the step so that the same frame sees it. The loop condition is
            // tested ahead of each frame, so none runs after the script has finished or failed.
            player->BeforeFrame(frame, {1280, 720}, none);
            harness.Step();
        }
        // Failure is tested first, so a script that stopped on an error reports that error and not
        // a missing end.
        if (!player->Failure().empty()) return player->Failure();
        return player->Finished() ? "" : "the script did not finish";
    }

    Game::test::SessionHarness harness;
    std::unique_ptr<HeadsetMode> mode;
};

TEST_F(HeadsetScriptTest, AScriptPicksTheChapterWithThePointerAndTheHandTakesTheScissors) {
    Start();
    // The trigger is held for a few frames and released to make a click on the panel. The 240
    // frames are the time allowed for the chapter to load, because "reach" fails at once if the
    // scissors aren't in the scene yet.
    ASSERT_EQ(Play("aim right @ChapterPanels/Barbershop in 3\naxis right Trigger 1\nwait 2\naxis right Trigger 0\n"
                   "wait 240\nreach right @Scissors in 6\naxis right Grip 1\nwait 3\nlook @Scissors in 4"),
              "");
    EXPECT_EQ(ActiveScene(), "Scene_Main");
    auto* grabber = engine::GameObject::Find("RightHand")->GetComponent<Voq::Grabber>();
    EXPECT_EQ(grabber->HeldGrabbable.Get(), engine::GameObject::Find("Scissors")->GetComponent<Voq::Grabbable>());
    // The line parses, so this failure comes from the lookup on the first frame of the move.
    EXPECT_NE(Play("reach left @NoSuchObject"), "") << "an object that is not there stops the script";
}

TEST_F(HeadsetScriptTest, ReplayingARecordingIntoTheDevicesRecordsTheSameFile) {
    engine::test::TempDir dir("salon-xr-replay");
    Start();
    mode->Record(harness.GetEngine(), dir / "played.xr");
    // Uses the different kinds of input once: position, rotation, a single value, a button and a
    // stick, so that a kind lost in recording or replay shows up as a difference.
    ASSERT_EQ(Play("head 0.1,1.55,0.05 -15,30,0 in 6\ncontroller right 0.2,1.2,0.5 0,0,40 in 4\n"
                   "axis right Grip 0.4\nbutton left PrimaryButton on\naxis left Primary2DAxis 0.5,-0.25\nwait 3"),
              "");
    mode->Record(harness.GetEngine(), dir / "replayed.xr");  // the first file is written
    // The path has to be a single word, since "replay" accepts exactly two words.
    const std::string replay = "replay " + (dir / "played.xr").string();
    ASSERT_EQ(Play(replay), "");
    mode.reset();  // the second one too
    // Binary mode avoids newline translation, so the files are compared byte for byte.
    auto read = [](const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    };
    const std::string played = read(dir / "played.xr");
    // Guards the comparison below, which two empty files would also pass.
    EXPECT_GT(std::count(played.begin(), played.end(), '\n'), 10);
    EXPECT_EQ(read(dir / "replayed.xr"), played);
}

}  // namespace
}  // namespace salon::app
