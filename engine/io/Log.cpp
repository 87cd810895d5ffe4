/*
 * Delivers log entries from any thread to stderr, registered sinks and listener callbacks. The
 * convenience calls end in Log::Write, which builds the entry, adds a stack trace for error kinds,
 * then takes the state's lock and dispatches: stderr first, sinks next, listeners last.
 * Registration and removal take the same lock, while the on/off flags and the severity filter are
 * atomics read without relying on it. The filter affects stderr alone; sinks and listeners get
 * every entry that was not logged from inside a dispatch. CapturingLogSink is one such sink, with
 * its own mutex around its stored entries.
 */
#include "engine/io/Log.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <utility>

#include <execinfo.h>

namespace engine {
namespace {

// The shared pointer lets a dispatch snapshot keep a callback alive after its listener is removed,
// even while that callback is running.
struct Listener {
    std::uint64_t id;
    std::shared_ptr<LogMessageCallback> callback;
};

// One recursive lock serialises sinks and listeners: entries arrive in order, a listener may
// unsubscribe itself from inside its callback, and RemoveSink/RemoveMessageListener from another
// thread wait for a running dispatch to end, so nothing is called after they return.
struct LogState {
    std::recursive_mutex mutex;
    std::vector<ILogSink*> sinks;
    std::vector<Listener> listeners;
    // Starts at 1 so that 0 can mean no subscription; ids are not reused.
    std::uint64_t nextId = 1;
    std::atomic<int> minimumSeverity{0};
    std::atomic<bool> stderrEnabled{true};
    std::atomic<bool> captureStackTraces{true};
};

LogState& State() {
    // Leaked on purpose: static destructors of other objects may still log at exit.
    static LogState* state = new LogState();
    return *state;
}

// Per thread, so it marks only a dispatch already running on this thread; other threads wait for
// the mutex instead.
thread_local int t_depth = 0;

// Raw frames of the caller, one per line; addresses resolve with addr2line against the binary.
std::string CaptureStackTrace() {
    constexpr int MaxFrames = 48;
    constexpr int SkippedFrames = 2;  // this function and Write
    void* frames[MaxFrames];
    int count = ::backtrace(frames, MaxFrames);
    if (count <= SkippedFrames) return {};
    // backtrace_symbols returns one malloc'd block holding the array and its strings, so the
    // single free below releases both. With 10 captured frames, 8 lines result.
    char** symbols = ::backtrace_symbols(frames + SkippedFrames, count - SkippedFrames);
    if (symbols == nullptr) return {};
    std::string text;
    for (int i = 0; i < count - SkippedFrames; ++i) {
        text += symbols[i];
        text += '\n';
    }
    std::free(symbols);
    return text;
}

bool WantsStackTrace(LogType type) {
    return type == LogType::Error || type == LogType::Assert || type == LogType::Exception;
}

// Builds the whole line first so that it goes out in one fwrite. The 16 spare bytes cover the
// longest decoration: "[Exception] " plus the newline is 13.
void WriteStderr(const LogEntry& entry) {
    std::string line;
    line.reserve(entry.message.size() + 16);
    line += '[';
    line += Log::TypeName(entry.type);
    line += "] ";
    line += entry.message;
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), stderr);
}

}  // namespace

// Ranks run from 0 to 2, and a value outside the enum also ranks 2, so no filter setting can hide
// the error kinds.
int Log::Severity(LogType type) {
    switch (type) {
        case LogType::Log:
            return 0;
        case LogType::Warning:
            return 1;
        case LogType::Error:
        case LogType::Assert:
        case LogType::Exception:
            return 2;
    }
    return 2;
}

std::string_view Log::TypeName(LogType type) {
    switch (type) {
        case LogType::Error:
            return "Error";
        case LogType::Assert:
            return "Assert";
        case LogType::Warning:
            return "Warning";
        case LogType::Log:
            return "Log";
        case LogType::Exception:
            return "Exception";
    }
    return "Log";
}

void Log::Write(LogType type, std::string_view message, const Object* context) {
    LogState& state = State();
    LogEntry entry{type, std::string(message), std::string(), context};
    // Captured before the lock is taken, so this work does not hold up other threads.
    if (WantsStackTrace(type) && state.captureStackTraces.load()) entry.stackTrace = CaptureStackTrace();

    // A sink or listener that logs would recurse (or deadlock a sink's own lock); such nested
    // entries only reach stderr.
    if (t_depth > 0) {
        if (state.stderrEnabled.load()) WriteStderr(entry);
        return;
    }

    std::lock_guard lock(state.mutex);
    ++t_depth;
    // Declared after the lock, so the depth drops back before the mutex is released, also when
    // something below throws.
    struct DepthGuard {
        ~DepthGuard() { --t_depth; }
    } guard;

    if (state.stderrEnabled.load() && Severity(type) >= state.minimumSeverity.load()) WriteStderr(entry);
    for (ILogSink* sink : state.sinks) {
        try {
            sink->Write(entry);
        } catch (...) {
            // A broken sink must not take the caller down with it.
        }
    }
    // Walk a snapshot: a callback may add or remove listeners.
    std::vector<Listener> snapshot = state.listeners;
    for (const Listener& listener : snapshot) {
        // Listeners removed earlier in this dispatch are skipped, and ones added during it wait
        // for the next entry. Comparing ids is reliable because each is given out once.
        bool stillSubscribed = std::any_of(state.listeners.begin(), state.listeners.end(),
                                           [&](const Listener& l) { return l.id == listener.id; });
        if (!stillSubscribed) continue;
        try {
            (*listener.callback)(entry.message, entry.stackTrace, entry.type);
        } catch (...) {
            // Same as sinks: a listener's fault stays with the listener.
        }
    }
}

void Log::Info(std::string_view message, const Object* context) { Write(LogType::Log, message, context); }
void Log::Warning(std::string_view message, const Object* context) { Write(LogType::Warning, message, context); }
void Log::Error(std::string_view message, const Object* context) { Write(LogType::Error, message, context); }
void Log::Exception(const std::exception& e, const Object* context) { Write(LogType::Exception, e.what(), context); }
void Log::Exception(std::string_view message, const Object* context) { Write(LogType::Exception, message, context); }
void Log::Assert(bool condition, std::string_view message, const Object* context) {
    if (!condition) Write(LogType::Assert, message, context);
}

void Log::AddSink(ILogSink* sink) {
    if (sink == nullptr) return;
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    if (std::find(state.sinks.begin(), state.sinks.end(), sink) == state.sinks.end()) state.sinks.push_back(sink);
}

void Log::RemoveSink(ILogSink* sink) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.sinks.erase(std::remove(state.sinks.begin(), state.sinks.end(), sink), state.sinks.end());
}

std::uint64_t Log::AddMessageListener(LogMessageCallback callback) {
    // An empty function is not registered, as calling it would throw; the returned 0 matches no
    // listener.
    if (!callback) return 0;
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    std::uint64_t id = state.nextId++;
    state.listeners.push_back({id, std::make_shared<LogMessageCallback>(std::move(callback))});
    return id;
}

void Log::RemoveMessageListener(std::uint64_t id) {
    LogState& state = State();
    // Locals are destroyed in reverse order, so this must stay above the lock_guard; below it, the
    // callback's captured objects would be destroyed with this lock still held.
    std::shared_ptr<LogMessageCallback> doomed;  // destroyed after the lock is released
    std::lock_guard lock(state.mutex);
    auto it = std::find_if(state.listeners.begin(), state.listeners.end(),
                           [id](const Listener& l) { return l.id == id; });
    if (it == state.listeners.end()) return;
    doomed = std::move(it->callback);
    state.listeners.erase(it);
}

void Log::SetMinimumLevel(LogType level) { State().minimumSeverity.store(Severity(level)); }

// Severity 2 stands for three types, so a level set as Assert or Exception reads back as Error.
LogType Log::MinimumLevel() {
    switch (State().minimumSeverity.load()) {
        case 0:
            return LogType::Log;
        case 1:
            return LogType::Warning;
        default:
            return LogType::Error;
    }
}

void Log::SetStderrEnabled(bool enabled) { State().stderrEnabled.store(enabled); }

void Log::SetCaptureStackTraces(bool enabled) { State().captureStackTraces.store(enabled); }

std::optional<LogType> Log::ParseLevel(std::string_view name) {
    std::string lower;
    // tolower needs a value in the unsigned char range; passing a negative char would be undefined
    // behaviour.
    for (char c : name) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower == "log" || lower == "info" || lower == "all" || lower == "debug") return LogType::Log;
    if (lower == "warning" || lower == "warn") return LogType::Warning;
    if (lower == "error" || lower == "exception" || lower == "assert") return LogType::Error;
    return std::nullopt;
}

// Other threads may deliver entries even before this call returns; the members are already
// constructed by then.
CapturingLogSink::CapturingLogSink() { Log::AddSink(this); }

// Waits for a dispatch running on another thread. The members are destroyed only after this body,
// so a Write in progress still finds them.
CapturingLogSink::~CapturingLogSink() { Log::RemoveSink(this); }

void CapturingLogSink::Write(const LogEntry& entry) {
    // Write runs with the log's lock held and then takes _mutex. Code holding _mutex must not log,
    // or two threads could take the locks in opposite order.
    std::lock_guard lock(_mutex);
    _entries.push_back(entry);
}

std::vector<LogEntry> CapturingLogSink::Entries() const {
    std::lock_guard lock(_mutex);
    return _entries;
}

bool CapturingLogSink::Contains(std::string_view text) const {
    std::lock_guard lock(_mutex);
    return std::any_of(_entries.begin(), _entries.end(),
                       [&](const LogEntry& e) { return e.message.find(text) != std::string::npos; });
}

bool CapturingLogSink::Contains(LogType type, std::string_view text) const {
    std::lock_guard lock(_mutex);
    return std::any_of(_entries.begin(), _entries.end(),
                       [&](const LogEntry& e) { return e.type == type && e.message.find(text) != std::string::npos; });
}

std::size_t CapturingLogSink::Count(LogType type) const {
    std::lock_guard lock(_mutex);
    return static_cast<std::size_t>(
            std::count_if(_entries.begin(), _entries.end(), [&](const LogEntry& e) { return e.type == type; }));
}

void CapturingLogSink::Clear() {
    std::lock_guard lock(_mutex);
    _entries.clear();
}

}  // namespace engine
