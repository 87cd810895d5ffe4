/*
 * Checks the command core through its public interface: splitting, running, error reports,
 * repeating, the bounded scrollback and the static log functions. Each test gets a fresh
 * controller with one recording command, one that throws and one without a handler, types lines
 * into it, and compares the scrollback, the history or the recorded arguments with exact expected
 * values.
 */
#include "dev_tools/console/ConsoleController.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace Quendal::Zorvik::Core {
namespace {

using Lines = std::vector<std::string>;

// The tags are spelled out here instead of taken from the controller's constants, so a change to
// those constants shows up as a failing test.
std::string Echo(const std::string& typed) { return "<color=gray><i>$" + typed + "</i></color>"; }
std::string Red(const std::string& text) { return "<color=red><b>" + text + "</b></color>"; }

class ConsoleControllerTest : public ::testing::Test {
protected:
    ConsoleControllerTest()
        : controller({{"say", [this](const Lines& args) { said.push_back(args); }, "Say it."},
                      {"boom", [](const Lines&) { throw std::runtime_error("bad"); }, "Fails."},
                      {"nohandler", nullptr, "Nothing."}}) {}
    // Declared before the controller, so it is built first and destroyed last, and the "say"
    // handler has a live list to write to throughout the controller's life.
    std::vector<Lines> said;
    ConsoleController controller;
};

TEST_F(ConsoleControllerTest, SplitsArgumentsAtBlanksOutsideQuotes) {
    // The cases cover repeated blanks, quotes in the middle of a word, an empty quoted piece, a
    // line of blanks only and a quote that is not closed.
    const std::pair<const char*, Lines> cases[] = {
            {R"(say "a b"  c)", {"say", "a b", "c"}},
            {R"(ab"c d"e)", {"abc de"}},
            {R"(x "" y)", {"x", "y"}},
            {"   ", {}},
            {R"(say "open)", {"say", "open"}},
    };
    for (const auto& [line, expected] : cases) EXPECT_EQ(ConsoleController::ParseArguments(line), expected) << line;
}

TEST_F(ConsoleControllerTest, RunsTheLowerCasedWordWithArgumentsAsTyped) {
    controller.RunCommandString(R"(SAY "A b"  c)");
    ASSERT_EQ(said.size(), 1u);
    EXPECT_EQ(said[0], (Lines{"A b", "c"}));
    // The handler prints nothing, so the echo is still the newest line; it keeps the capitals
    // because only the lookup word is lower-cased.
    EXPECT_EQ(controller.Logs().back(), Echo(R"(SAY "A b"  c)"));
    EXPECT_EQ(controller.CommandHistory(), (Lines{R"(SAY "A b"  c)"}));
}

TEST_F(ConsoleControllerTest, HelpListsBuiltInsFirstThenRegisteredCommands) {
    controller.RunCommandString("HELP");
    const Lines& logs = controller.Logs();
    const Lines expected = {"help: Print this help.", "!!: Repeat last command.",
                            "clear: Clear Console",   "hide: Hide the console.",
                            "say: Say it.",           "boom: Fails.",
                            "nohandler: Nothing."};
    // The extra line is the echo of "HELP", which the next check skips: seven commands make eight
    // lines.
    ASSERT_EQ(logs.size(), expected.size() + 1);
    EXPECT_EQ(Lines(logs.begin() + 1, logs.end()), expected);
    EXPECT_THROW(controller.RegisterCommand(
                         "say", [](const Lines&) {}, "again"),
                 std::invalid_argument);
}

TEST_F(ConsoleControllerTest, BadLinesReportInRedAndAreNotRunOrKept) {
    controller.RunCommandString("   ");
    controller.RunCommandString("fly away");
    controller.RunCommandString("nohandler");
    controller.RunCommandString("boom");
    // Four typed lines give an echo and a report each, eight in all, which stays below the
    // scrollback limit. In the history only the blank line is left out; the unknown, handlerless
    // and throwing commands are recorded.
    const Lines expected = {Echo("   "),       Red("Unable to process command '   '"),
                            Echo("fly away"),  Red("Unknown command 'fly', type 'help' for list."),
                            Echo("nohandler"), Red("Unable to process command 'nohandler', handler was null."),
                            Echo("boom"),      Red("Command 'boom' failed: bad")};
    EXPECT_EQ(controller.Logs(), expected);
    EXPECT_EQ(controller.CommandHistory(), (Lines{"fly away", "nohandler", "boom"}));
}

TEST_F(ConsoleControllerTest, RepeatRunsTheLastRealCommand) {
    controller.RunCommandString("!!");  // nothing to repeat
    EXPECT_TRUE(said.empty());
    controller.RunCommandString("say one");
    controller.RunCommandString("!!");
    // The newest entry is now "!!" itself, so the search has to step over it to reach "say one".
    // One direct run and two repeats make the three recorded calls.
    controller.RunCommandString("!!");
    ASSERT_EQ(said.size(), 3u);
    EXPECT_EQ(said[2], (Lines{"one"}));
}

TEST_F(ConsoleControllerTest, ScrollbackKeepsTheLastTwentyLinesAndPublishesEachChange) {
    int published = 0;
    controller.OnLogChanged.Subscribe([&](const Lines&) { ++published; });
    for (int i = 0; i < 21; ++i) controller.AppendLogLine(std::to_string(i));
    EXPECT_EQ(published, 21);
    // Lines "0" to "20" are 21 appends, one more than fits, so "0" is dropped and "1" becomes the
    // oldest.
    ASSERT_EQ(controller.Logs().size(), 20u);
    EXPECT_EQ(controller.Logs().front(), "1");
    EXPECT_EQ(controller.Logs().back(), "20");
    controller.RunCommandString("clear");
    EXPECT_TRUE(controller.Logs().empty());
}

TEST_F(ConsoleControllerTest, StaticLogWritesWhiteAndErrorsTwoLinesToTheLastController) {
    ASSERT_EQ(ConsoleController::Instance(), &controller);
    ConsoleController::Log("hi");
    ConsoleController::LogError("oops");
    EXPECT_EQ(controller.Logs(), (Lines{"<color=white><b>hi</b></color>", "oops", Red("oops")}));
    bool hidden = true;
    controller.OnVisibilityChanged.Subscribe([&](bool visible) { hidden = !visible; });
    // Reset just before the command, so only the event raised by "hide" can turn it true again.
    hidden = false;
    controller.RunCommandString("hide");
    EXPECT_TRUE(hidden);
    {
        ConsoleController inner;
        EXPECT_EQ(ConsoleController::Instance(), &inner);
        inner.DrawIntro();
        EXPECT_EQ(inner.Logs(), (Lines{ConsoleController::IntroASCII}));
    }
    // The inner controller had taken over the shared pointer. Its destruction clears the pointer
    // and does not hand it back to the fixture's controller, although that one still exists.
    EXPECT_EQ(ConsoleController::Instance(), nullptr);
    ConsoleController::Log("dropped");  // no controller: nothing happens
}

}  // namespace
}  // namespace Quendal::Zorvik::Core
