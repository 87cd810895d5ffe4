#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Object;  // defined in engine/core; the log only carries the pointer, never dereferences it

/// Kind of a log entry; the numbers are part of stored settings (exception-report filters), keep them.
enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

/// One message as handed to sinks.
struct LogEntry {
    LogType type = LogType::Log;      ///< kind of entry
    std::string message;              ///< text as logged
    std::string stackTrace;           ///< call stack text, empty where none was captured
    const Object* context = nullptr;  ///< object the message is about; may be dangling later, never dereference
};

/// Receiver of log entries. Write is called under the log's lock, from whichever thread logged, one entry at a time.
class ILogSink {
public:
    virtual ~ILogSink() = default;
    /// Receives one entry; logging from inside Write is dropped to avoid loops.
    virtual void Write(const LogEntry& entry) = 0;
};

/// Called for every entry with (message, stackTrace, type), on the thread that logged.
using LogMessageCallback = std::function<void(std::string_view message, std::string_view stackTrace, LogType type)>;

/// Process-wide log. Safe to call from any thread; sinks and listeners see entries one at a time, in order.
class Log {
public:
    /// Writes a plain Log entry.
    static void Info(std::string_view message, const Object* context = nullptr);
    /// Writes a Warning entry.
    static void Warning(std::string_view message, const Object* context = nullptr);
    /// Writes an Error entry.
    static void Error(std::string_view message, const Object* context = nullptr);
    /// Writes an Exception entry whose message is e.what().
    static void Exception(const std::exception& e, const Object* context = nullptr);
    /// Writes an Exception entry.
    static void Exception(std::string_view message, const Object* context = nullptr);
    /// Writes an Assert entry when condition is false; nothing otherwise.
    static void Assert(bool condition, std::string_view message, const Object* context = nullptr);
    /// Writes an entry of the given type.
    static void Write(LogType type, std::string_view message, const Object* context = nullptr);

    /// Adds a sink (not owned; remove it before destroying it). Adding twice has no effect.
    static void AddSink(ILogSink* sink);
    /// Removes a sink; once this returns the sink receives nothing more.
    static void RemoveSink(ILogSink* sink);

    /// Subscribes to the log-message event; returns the id to unsubscribe with (never 0).
    static std::uint64_t AddMessageListener(LogMessageCallback callback);
    /// Unsubscribes; once this returns (from another thread than a running callback) the callback is not called again.
    static void RemoveMessageListener(std::uint64_t id);

    /// Lowest severity the stderr sink prints: Log prints everything, Warning hides Log, any error kind shows only errors.
    static void SetMinimumLevel(LogType level);
    /// Current stderr filter.
    static LogType MinimumLevel();
    /// Turns the stderr sink on or off (on by default).
    static void SetStderrEnabled(bool enabled);
    /// Whether Error, Assert and Exception entries carry the caller's stack (on by default; Log and Warning never do).
    static void SetCaptureStackTraces(bool enabled);
    /// Reads a level name for the command line: "log"/"info"/"all", "warning", "error"; case-insensitive.
    static std::optional<LogType> ParseLevel(std::string_view name);
    /// Severity rank used by the filter: Log 0, Warning 1, Error/Assert/Exception 2.
    static int Severity(LogType type);
    /// Display name of a type ("Error", "Assert", "Warning", "Log", "Exception").
    static std::string_view TypeName(LogType type);
};

/// Sink that keeps entries in memory for tests; it adds itself to the log on construction and removes itself on destruction.
class CapturingLogSink : public ILogSink {
public:
    /// Attaches to the log.
    CapturingLogSink();
    /// Detaches from the log.
    ~CapturingLogSink() override;
    CapturingLogSink(const CapturingLogSink&) = delete;
    CapturingLogSink& operator=(const CapturingLogSink&) = delete;

    /// Stores the entry.
    void Write(const LogEntry& entry) override;
    /// Copy of the entries so far, oldest first.
    std::vector<LogEntry> Entries() const;
    /// True when any entry's message contains text.
    bool Contains(std::string_view text) const;
    /// True when an entry of the given type contains text.
    bool Contains(LogType type, std::string_view text) const;
    /// Number of entries of the given type.
    std::size_t Count(LogType type) const;
    /// Forgets all entries.
    void Clear();

private:
    mutable std::mutex _mutex;
    std::vector<LogEntry> _entries;
};

}  // namespace engine
