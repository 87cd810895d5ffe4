/*
 * Drives the console overlay and the game's command set with simulated keys, typed text and direct
 * command strings, then checks the log lines, settings and save data that come out. One fixture
 * holds a bare overlay, one holds the game's console over a temporary data folder, and one only
 * prepares that folder so its test can place a console itself. Input takes effect when a frame is
 * stepped, so the tests call Step between an action and its check. The console's visibility and
 * the loaders' data are reached through static members, so the fixtures and tests put them back
 * when they finish.
 */
#include "dev_tools/console/Console.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "dev_tools/console/GameConsole.h"
#include "core/analytics/AchievementsHub.h"
#include "core/io/Loaders.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputTestDevice.h"
#include "engine/io/DataFolder.h"
#include "engine/platform/Application.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "testing/EngineFixture.h"
#include "testing/TempDir.h"

namespace {

using engine::InputTestDevice;
using engine::KeyCode;
using Quendal::Zorvik::Runtime::Console;
using Lines = std::vector<std::string>;

// An error puts two lines in the log, the bare text and then this form, so expectations for errors
// pair the text with Red(text).
std::string Red(const std::string& text) { return "<color=red><b>" + text + "</b></color>"; }
// A plain log message appears once, already wrapped like this.
std::string White(const std::string& text) { return "<color=white><b>" + text + "</b></color>"; }

class ConsoleOverlayTest : public engine::test::EngineFixture {
protected:
    ConsoleOverlayTest() {
        // Set before the component exists, so the 720 cap on the height does not depend on the
        // machine that runs the test.
        engine::Canvas::SetScreenSizeOverride({1280, 720});
        console = engine::GameObject::Create("Console")->AddComponent<Console>();
        // The first frame starts the component; the controller and the intro line are there only
        // after it.
        Step();
    }
    // Visibility is static, so a test that ends with the console open would otherwise leave it
    // open for the next one.
    ~ConsoleOverlayTest() override { console->Disable(); }

    // Press and release each get a frame of their own, so two taps of one key count as two
    // separate presses.
    void Tap(KeyCode key) {
        InputTestDevice::PressKey(key);
        Step();
        InputTestDevice::ReleaseKey(key);
        Step();
    }

    Console* console = nullptr;
};

TEST_F(ConsoleOverlayTest, ToggleKeysShowTheConsoleAndTypedLinesRun) {
    EXPECT_FALSE(Console::IsEnabled());
    EXPECT_EQ(Console::LogHistory(), (Lines{Quendal::Zorvik::Core::ConsoleController::IntroASCII}));
    InputTestDevice::TypeText("ignored while hidden");
    Step();
    EXPECT_EQ(Console::InputTxt(), "");

    Tap(KeyCode::BackQuote);
    ASSERT_TRUE(Console::IsEnabled());
    // The toggle characters are dropped and each \b deletes one character: "helpx" becomes "help",
    // then "hel", the quote adds nothing, and the final p gives "help".
    InputTestDevice::TypeText("`helpx\b\b'p");
    Step();
    EXPECT_EQ(Console::InputTxt(), "help");
    Tap(KeyCode::Backspace);
    EXPECT_EQ(Console::InputTxt(), "hel");
    InputTestDevice::TypeText("p");
    Step();
    Tap(KeyCode::Return);
    EXPECT_EQ(Console::InputTxt(), "");
    // This console has no game commands, so the list that help prints ends with the last built-in.
    EXPECT_EQ(Console::LogHistory().back(), "hide: Hide the console.");

    // Shift with the quote key types a double quote and leaves the console open; the bare key closes it.
    InputTestDevice::PressKey(KeyCode::LeftShift);
    Tap(KeyCode::Quote);
    InputTestDevice::ReleaseKey(KeyCode::LeftShift);
    EXPECT_TRUE(Console::IsEnabled());
    Tap(KeyCode::Quote);
    EXPECT_FALSE(Console::IsEnabled());
}

TEST_F(ConsoleOverlayTest, HeightSnapsToWholeLinesWithinTheScreenAndTextSizeIsClamped) {
    console->Enable();
    // Each expected height is a multiple of 16: 170 is about 10.6 lines and becomes 11 (176), 152
    // is exactly 9.5 and becomes 10 (160). Too small a value ends at two lines, too large a one at
    // the screen height.
    const std::pair<float, float> heights[] = {{170, 176}, {10, 32}, {5000, 720}, {152, 160}};
    for (const auto& [given, expected] : heights) {
        console->height = given;
        Step();
        EXPECT_EQ(console->height, expected) << given;
    }
    // Starting one below the limit, two presses must stop at 64 and not run past it. Control stays
    // held through both directions, as the size keys are tested together with it.
    console->textSize = 63;
    InputTestDevice::PressKey(KeyCode::LeftControl);
    Tap(KeyCode::KeypadPlus);
    Tap(KeyCode::KeypadPlus);
    EXPECT_EQ(console->textSize, 64.0f);
    // The same check at the lower end, once with the main minus key and once with the keypad's.
    console->textSize = 9;
    Tap(KeyCode::Minus);
    Tap(KeyCode::KeypadMinus);
    EXPECT_EQ(console->textSize, 8.0f);
    InputTestDevice::ReleaseKey(KeyCode::LeftControl);
    // The text size is now 8, so one line more takes the height from 160 to 168.
    console->height = 160;
    Tap(KeyCode::PageDown);
    EXPECT_EQ(console->height, 168.0f);
}

TEST_F(ConsoleOverlayTest, DrawsTheLinesAndThePromptOnAnOverlayCanvas) {
    console->Enable();
    Step();
    auto texts = engine::Object::FindObjectsOfType<engine::Text>();
    // Captures the list by reference, so the same lambda searches the new list after texts is
    // assigned again below.
    auto has = [&](const std::string& text) {
        return std::any_of(texts.begin(), texts.end(), [&](engine::Text* t) { return t->GetText() == text; });
    };
    EXPECT_TRUE(has(Quendal::Zorvik::Core::ConsoleController::IntroASCII));
    // Both forms are accepted because the blink phase at this frame is not fixed.
    EXPECT_TRUE(has("> _") || has("> "));
    // The cursor blinks every quarter second.
    const bool before = console->typeLineVisible;
    // Eight frames of 1/30 second make about 0.27 seconds, past one blink but short of a second
    // one that would flip the flag back.
    Step(8, 1.0f / 30.0f);
    EXPECT_NE(console->typeLineVisible, before);
    // Whatever removes the band (a scene unload), the next frame draws a new one.
    for (engine::Canvas* canvas : engine::Object::FindObjectsOfType<engine::Canvas>())
        engine::Object::DestroyImmediate(canvas->GetGameObject());
    Step();
    // The pointers found earlier belong to destroyed objects, so the list must be fetched again
    // before it is searched.
    texts = engine::Object::FindObjectsOfType<engine::Text>();
    EXPECT_TRUE(has(Quendal::Zorvik::Core::ConsoleController::IntroASCII));
    console->Disable();
    Step();
    EXPECT_TRUE(engine::Object::FindObjectsOfType<engine::Text>().empty());
}

TEST_F(ConsoleOverlayTest, ASecondOverlayRemovesItself) {
    // A Ref turns false once its object is destroyed, which lets the test look at the console
    // after its removal without a dangling pointer.
    engine::Ref<Console> second = engine::GameObject::Create("Console2")->AddComponent<Console>();
    EXPECT_TRUE(Logs().Contains(engine::LogType::Error, "Trying to instantiate a second instance of Console"));
    EXPECT_EQ(second->Controller(), nullptr);  // it never starts
    // Removal is complete only after a frame; until then the duplicate can still be asked for its
    // controller, as above.
    Step();
    EXPECT_FALSE(second);
    EXPECT_EQ(Console::Instance(), console);
}

TEST_F(ConsoleOverlayTest, ArgumentReadersReportMissingAndBadValues) {
    int value = 7;
    // Blanks around the number are ignored.
    EXPECT_TRUE(Console::GetValueFromParam({" -12 "}, value, 0, false));
    EXPECT_EQ(value, -12);
    EXPECT_FALSE(Console::GetValueFromParam({"abc"}, value, 0, false));
    // A failed parse overwrites the earlier -12 with 0, so callers have to go by the returned bool
    // and not by the value.
    EXPECT_EQ(value, 0);
    // The last argument marks the parameter as optional: with true a missing one just returns
    // false, with false it is logged as an error too.
    EXPECT_FALSE(Console::GetValueFromParam({}, value, 1, true));
    EXPECT_FALSE(Console::GetValueFromParam({}, value, 1, false));
    bool on = false;
    EXPECT_TRUE(Console::OnOffTrigger({" ON "}, on, 0, false));
    EXPECT_TRUE(on);
    EXPECT_TRUE(Console::OnOffTrigger({"off"}, on, 0, false));
    EXPECT_FALSE(on);
    EXPECT_FALSE(Console::OnOffTrigger({"x", "maybe"}, on, 1, false));
    const Lines& logs = console->Controller()->Logs();
    // The last two failures, a missing number and a bad switch word, left two lines each.
    EXPECT_EQ(Lines(logs.end() - 4, logs.end()),
              (Lines{"missing parameter @ 1", Red("missing parameter @ 1"), "param1 should be [on/off]",
                     Red("param1 should be [on/off]")}));
}

class EngineFixtureWithConsoleData : public engine::test::EngineFixture {
protected:
    EngineFixtureWithConsoleData() {
        // The folder is redirected before the in-memory data is reset, so whatever is loaded or
        // saved from here on uses the temporary directory.
        engine::DataFolder::SetPath(_dir.Path());
        IO::Loaders::ResetInMemoryForTests();
    }
    ~EngineFixtureWithConsoleData() override {
        IO::Loaders::ResetInMemoryForTests();
        engine::DataFolder::ResetPath();
    }
    // Members are destroyed after the destructor body, so the data folder no longer points here
    // when this directory object goes.
    engine::test::TempDir _dir{"placed-console-test"};
};

// Keeps the ids of unlocked achievements in call order and ignores progress and clearing, so a
// test can see exactly what reached the hub.
class RecordingAchievements final : public Game::AchievementsImpl {
public:
    engine::Routine Init() override { co_return; }
    void UnlockAchievement(const Game::AchievementItem& item) override { unlocked.push_back(item.id); }
    void AddAchievementProgress(const Game::AchievementItem&, std::uint64_t) override {}
    void ClearAchievements() override {}
    std::vector<std::uint32_t> unlocked;
};

class GameConsoleTest : public engine::test::EngineFixture {
protected:
    GameConsoleTest() {
        engine::DataFolder::SetPath(_dir.Path());
        IO::Loaders::ResetInMemoryForTests();
        achievements = std::make_shared<RecordingAchievements>();
        // The recorder is installed before the console exists, so no command can reach another
        // implementation.
        Game::AchievementsHub::SetUpForTests(achievements);
        console = engine::GameObject::Create("Console")->AddComponent<Game::Console>();
        Step();
    }
    ~GameConsoleTest() override {
        IO::Loaders::ResetInMemoryForTests();
        engine::DataFolder::ResetPath();
    }

    /// The lines a command added after its echo.
    Lines Run(const std::string& line) {
        auto* controller = console->Controller();
        controller->RunCommandString(line);
        const Lines& logs = controller->Logs();
        // Searches from the end, so running the same command twice finds the newer echo. The base
        // of that reverse iterator is the element right after the echo, where the command's own
        // output begins.
        const auto echo = std::find(logs.rbegin(), logs.rend(), "<color=gray><i>$" + line + "</i></color>");
        return Lines(echo.base(), logs.end());
    }

    engine::test::TempDir _dir{"game-console-test"};
    std::shared_ptr<RecordingAchievements> achievements;
    Game::Console* console = nullptr;
};

TEST_F(GameConsoleTest, ListsTheGameCommandsAfterTheBuiltIns) {
    // The first four words are the built-ins; the other fourteen follow in the order the game
    // registers them.
    const Lines words = {"help",
                         "!!",
                         "clear",
                         "hide",
                         "version",
                         "quit",
                         "test",
                         "save",
                         "load",
                         "music",
                         "sfx",
                         "clearprog",
                         "setstars",
                         "getstars",
                         "pickchar",
                         "unlockachievement",
                         "clearsteamachievements",
                         "flame"};
    Lines registered;
    for (const auto& c : console->Controller()->Commands()) registered.push_back(c.command);
    EXPECT_EQ(registered, words);
    EXPECT_EQ(Run("version"), (Lines{White("version: " + engine::Application::Version())}));
    EXPECT_EQ(Run("clearsteamachievements"), (Lines{White("Enable DEBUG_MODE to do so!")}));
}

TEST_F(GameConsoleTest, SoundSwitchesReadOnOrOffAndSave) {
    // Starts from off, so the switch to on shows whatever the default is.
    IO::Loaders::settings->musicOn = false;
    EXPECT_TRUE(Run("music ON").empty());
    EXPECT_TRUE(IO::Loaders::settings->musicOn);
    EXPECT_EQ(Run("sfx maybe"), (Lines{"param1 should be [on/off]", Red("param1 should be [on/off]")}));
    EXPECT_TRUE(IO::Loaders::settings->sfxOn);
    Run("sfx off");
    EXPECT_FALSE(IO::Loaders::settings->sfxOn);
    IO::Loaders::settings->sfxOn = true;  // only the saved file keeps the change now
    // Loading replaces the value just set in memory, so false can only come from the save that
    // "sfx off" made.
    IO::Loaders::Load();
    EXPECT_FALSE(IO::Loaders::settings->sfxOn);
}

TEST_F(GameConsoleTest, StarsAreSetAndReadPerChapterWithClearErrors) {
    // With no chapter given and none being played, the command falls back to the first chapter.
    EXPECT_EQ(Run("setstars 5"), (Lines{White("Set stars to 5 for chapter Chapters/Barbershop")}));
    EXPECT_EQ(IO::Loaders::userData->ch1.CollectedStars(), 5);
    EXPECT_EQ(Run("setstars 5 9"), (Lines{"No chapter with id: 9", Red("No chapter with id: 9")}));
    // A word that is not a number stops the command without any message, unlike a missing one.
    EXPECT_TRUE(Run("setstars abc").empty());
    // Two lines are one error, and the next check shows that the stored 5 survived it.
    EXPECT_EQ(Run("setstars -3").size(), 2u);
    EXPECT_EQ(IO::Loaders::userData->ch1.CollectedStars(), 5);

    EXPECT_EQ(Run("getstars 1"), (Lines{White("Chapter: Chapters/Barbershop Stars 5")}));
    for (const char* id : {"7", "0"})
        EXPECT_EQ(Run(std::string("getstars ") + id),
                  (Lines{std::string("No chapter with id: ") + id, Red(std::string("No chapter with id: ") + id)}));
    // The reader reports the missing id, yet the command goes on and prints the total. It is 5
    // because only the first chapter was given stars.
    EXPECT_EQ(Run("getstars"), (Lines{"missing parameter @ 0", Red("missing parameter @ 0"), White("Stars total: 5")}));
    EXPECT_EQ(Run("getstars x"), (Lines{White("Stars total: 5")}));
}

TEST_F(GameConsoleTest, ProgressFlagsAndAchievementsChangeAndSave) {
    IO::Loaders::progress->chapter1.completedScenarios = {"a", "b"};
    IO::Loaders::progress->chapter2.completedScenarios = {"c"};
    Run("clearprog");
    EXPECT_TRUE(IO::Loaders::progress->chapter1.completedScenarios.empty());
    // The command empties the first chapter's list only.
    EXPECT_EQ(IO::Loaders::progress->chapter2.completedScenarios, (Lines{"c"}));

    Run("flame");
    EXPECT_TRUE(IO::Loaders::metadata->perm.IsItemEnabled("unlockable.flamethrower"));

    // The ids just outside both ends of the range from 0 to 22.
    for (const char* id : {"23", "-1"}) {
        const std::string error = std::string("Achievement id: ") + id + " does not exist. Out of bounds.";
        EXPECT_EQ(Run(std::string("unlockachievement ") + id), (Lines{error, Red(error)}));
    }
    Run("unlockachievement 22");
    EXPECT_EQ(achievements->unlocked, (std::vector<std::uint32_t>{22}));

    // No chapter is being played here, so there is no character list to index either.
    EXPECT_EQ(Run("pickchar -1"), (Lines{"Cant find char with index -1", Red("Cant find char with index -1")}));
}

TEST_F(EngineFixtureWithConsoleData, PlacedConsoleShowsAndRunsItsStartupLines) {
    Game::Console* placed = Game::Console::Place({"music off", "getstars 1"});
    // The startup lines run in this first frame, not inside Place.
    Step();
    ASSERT_EQ(Console::Instance(), placed);
    EXPECT_TRUE(Console::IsEnabled());
    EXPECT_FALSE(IO::Loaders::settings->musicOn);
    EXPECT_EQ(Console::LogHistory().back(), White("Chapter: Chapters/Barbershop Stars 0"));
    // This fixture's destructor does not hide the console, so the test does it.
    placed->Disable();
}

}  // namespace
