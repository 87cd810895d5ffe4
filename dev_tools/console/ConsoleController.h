#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "dev_tools/console/CommandRegistration.h"
#include "engine/events/Event.h"

namespace Quendal::Zorvik::Core {

/// The console's command core: the registered commands, a scrollback of output lines and a command history. It
/// parses typed lines, runs them, and provides the built-in commands "help", "!!", "clear" and "hide". Main thread
/// only.
class ConsoleController {
public:
    static constexpr const char* VERSION = "0.4.2";
    static constexpr std::size_t ScrollbackSize = 20;
    static constexpr const char* RepeatCmdName = "!!";
    static constexpr const char* IntroASCII = "<color=red><b>|ZORVIK Console 0.4.2|</b></color>";
    static constexpr const char* ColorBad = "<color=red><b>";
    static constexpr const char* FormatCommandStart = "<color=gray><i>";
    static constexpr const char* FormatCommandEnd = "</i></color>";
    static constexpr const char* FormatOutput = "<color=white><b>";
    static constexpr const char* EndFormatColorBold = "</b></color>";

    /// Registers the built-ins, then each given command in order; becomes the static instance.
    explicit ConsoleController(const std::vector<CommandRegistration>& commandRegistrations = {});
    ~ConsoleController();
    ConsoleController(const ConsoleController&) = delete;
    ConsoleController& operator=(const ConsoleController&) = delete;

    /// Adds a command; a word already registered throws std::invalid_argument.
    void RegisterCommand(const std::string& command, CommandRegistration::CommandHandler handler,
                         const std::string& help);
    void RegisterCommand(const CommandRegistration& registration);

    /// Echoes the line, splits it and runs it; then adds it to the history (an empty line is refused and not kept).
    void RunCommandString(const std::string& commandString);
    /// Splits at blanks outside double quotes; quotes are removed and empty pieces dropped.
    static std::vector<std::string> ParseArguments(std::string_view commandString);
    /// Runs a registered command with its arguments; unknown words and missing handlers give a red line.
    void RunCommand(const std::string& command, const std::vector<std::string>& args);

    /// Writes a white bold line to the last-made controller (nothing without one).
    static void Log(std::string_view line);
    /// Writes the line, then the line in red bold, to the last-made controller.
    static void LogError(std::string_view line);
    /// The last controller made, or null.
    static ConsoleController* Instance() { return _instance; }

    /// Appends the intro line.
    void DrawIntro();
    /// Appends a line (dropping the oldest beyond 20) and publishes the scrollback.
    void AppendLogLine(std::string line);

    /// The scrollback, oldest first.
    const std::vector<std::string>& Logs() const { return _logs; }
    /// Every command string run, oldest first.
    const std::vector<std::string>& CommandHistory() const { return _commandHistory; }
    /// The registered commands in registration order.
    const std::vector<CommandRegistration>& Commands() const { return _commands; }

    /// Raised with the scrollback after every change.
    engine::Event<const std::vector<std::string>&> OnLogChanged;
    /// Raised by "hide" with false.
    engine::Event<bool> OnVisibilityChanged;

private:
    const CommandRegistration* Find(const std::string& word) const;
    void Publish();
    void Help(const std::vector<std::string>& args);
    void RepeatCommand(const std::vector<std::string>& args);
    void Clear(const std::vector<std::string>& args);
    void Hide(const std::vector<std::string>& args);

    std::deque<std::string> _scrollback;
    std::vector<std::string> _commandHistory;
    std::vector<CommandRegistration> _commands;
    std::vector<std::string> _logs;
    static inline ConsoleController* _instance = nullptr;
};

}  // namespace Quendal::Zorvik::Core
