/*
 * Turns typed lines into command calls and keeps their output. A line is echoed, split, matched by
 * its lower-cased first word, run, and then added to the history that the repeat command searches.
 * Output passes through AppendLogLine, which bounds the scrollback and publishes it to
 * subscribers. The static log functions reach the controller constructed last through the shared
 * instance pointer.
 */
#include "dev_tools/console/ConsoleController.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace Quendal::Zorvik::Core {
namespace {

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

}  // namespace

ConsoleController::ConsoleController(const std::vector<CommandRegistration>& commandRegistrations) {
    RegisterCommand(
            "help", [this](const auto& args) { Help(args); }, "Print this help.");
    RegisterCommand(
            RepeatCmdName, [this](const auto& args) { RepeatCommand(args); }, "Repeat last command.");
    RegisterCommand(
            "clear", [this](const auto& args) { Clear(args); }, "Clear Console");
    RegisterCommand(
            "hide", [this](const auto& args) { Hide(args); }, "Hide the console.");
    for (const auto& registration : commandRegistrations) RegisterCommand(registration);
    // Set last, so a duplicate word that throws during registration leaves no pointer to a
    // half-built controller.
    _instance = this;
}

ConsoleController::~ConsoleController() {
    // An older controller that goes away leaves a newer one in place; when the newest goes, the
    // pointer becomes null and does not return to the older.
    if (_instance == this) _instance = nullptr;
}

void ConsoleController::RegisterCommand(const std::string& command, CommandRegistration::CommandHandler handler,
                                        const std::string& help) {
    RegisterCommand(CommandRegistration{command, std::move(handler), help});
}

void ConsoleController::RegisterCommand(const CommandRegistration& registration) {
    if (Find(registration.command))
        throw std::invalid_argument("An item with the same key has already been added. Key: " + registration.command);
    // Growing the vector can move its elements, so a pointer from Find holds only until the next
    // registration.
    _commands.push_back(registration);
}

// Compares exactly. Typed words arrive lower-cased, so a command has to be registered in lower
// case to be reached from the prompt.
const CommandRegistration* ConsoleController::Find(const std::string& word) const {
    for (const auto& registration : _commands)
        if (registration.command == word) return &registration;
    return nullptr;
}

void ConsoleController::RunCommandString(const std::string& commandString) {
    AppendLogLine(FormatCommandStart + std::string("$") + commandString + FormatCommandEnd);
    const std::vector<std::string> parts = ParseArguments(commandString);
    if (parts.empty()) {
        AppendLogLine(ColorBad + std::string("Unable to process command '") + commandString + "'" + EndFormatColorBold);
        return;
    }
    const std::vector<std::string> args(parts.begin() + 1, parts.end());
    RunCommand(Lower(parts.front()), args);
    // Added after the run, so "!!" searches only earlier lines. Unknown words and commands that
    // fail with a std::exception are kept too, since RunCommand reports them and returns.
    _commandHistory.push_back(commandString);
}

std::vector<std::string> ConsoleController::ParseArguments(std::string_view commandString) {
    std::vector<std::string> parts;
    std::string current;
    bool quoted = false;
    for (const char c : commandString) {
        // A quote only switches the mode and does not end a piece: ab"c d"e gives the single piece
        // abc de. An unclosed quote runs to the end of the line.
        if (c == '"') {
            quoted = !quoted;
        } else if (c == ' ' && !quoted) {
            if (!current.empty()) parts.push_back(std::move(current));
            current.clear();
        } else {
            current += c;
        }
    }
    if (!current.empty()) parts.push_back(std::move(current));
    return parts;
}

void ConsoleController::RunCommand(const std::string& command, const std::vector<std::string>& args) {
    const CommandRegistration* registration = Find(command);
    if (!registration) {
        AppendLogLine(ColorBad + std::string("Unknown command '") + command + "', type 'help' for list." +
                      EndFormatColorBold);
        return;
    }
    if (!registration->handler) {
        AppendLogLine(ColorBad + std::string("Unable to process command '") + command + "', handler was null." +
                      EndFormatColorBold);
        return;
    }
    const auto handler = registration->handler;  // a handler may register commands, moving the table
    try {
        handler(args);
    } catch (const std::exception& e) {
        // Typed input must never take the game down: a failing command reports and leaves the console usable.
        AppendLogLine(ColorBad + std::string("Command '") + command + "' failed: " + e.what() + EndFormatColorBold);
    }
}

void ConsoleController::Log(std::string_view line) {
    if (_instance) _instance->AppendLogLine(FormatOutput + std::string(line) + EndFormatColorBold);
}

void ConsoleController::LogError(std::string_view line) {
    if (!_instance) return;
    _instance->AppendLogLine(std::string(line));
    _instance->AppendLogLine(ColorBad + std::string(line) + EndFormatColorBold);
}

void ConsoleController::DrawIntro() { AppendLogLine(IntroASCII); }

void ConsoleController::AppendLogLine(std::string line) {
    if (_scrollback.size() >= ScrollbackSize) _scrollback.pop_front();
    _scrollback.push_back(std::move(line));
    Publish();
}

void ConsoleController::Publish() {
    // Logs() returns this same vector, so a caller that needs the lines beyond the next change has
    // to copy them.
    _logs.assign(_scrollback.begin(), _scrollback.end());
    OnLogChanged.Invoke(_logs);
}

void ConsoleController::Help(const std::vector<std::string>&) {
    for (const auto& registration : _commands) AppendLogLine(registration.command + ": " + registration.help);
}

void ConsoleController::RepeatCommand(const std::vector<std::string>&) {
    // The newest entry that is not itself a repeat (so "!!" never runs itself).
    for (auto it = _commandHistory.rbegin(); it != _commandHistory.rend(); ++it) {
        const auto parts = ParseArguments(*it);
        // Comparing the parsed word also skips "!!" typed with arguments. After "say one" and "!!"
        // the history holds "say one", "say one", "!!", so another "!!" steps over the last entry.
        if (!parts.empty() && Lower(parts.front()) == RepeatCmdName) continue;
        // Copied because the nested run appends to the history, which may invalidate the iterator
        // and the string it refers to.
        const std::string again = *it;
        RunCommandString(again);
        return;
    }
}

void ConsoleController::Clear(const std::vector<std::string>&) {
    // The echo of the "clear" line goes too, while the command history stays.
    _scrollback.clear();
    Publish();
}

void ConsoleController::Hide(const std::vector<std::string>&) { OnVisibilityChanged.Invoke(false); }

}  // namespace Quendal::Zorvik::Core
