#pragma once
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <atomic>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

// Shared plumbing of the SDK stand-ins: a record of the calls they were asked, and a delivery thread.
namespace Services::Standins {

/// One recorded call: the method name and its arguments as text.
struct StandinCall {
    std::string method;
    std::vector<std::string> args;
    bool operator==(const StandinCall&) const = default;
};

/// Records calls in memory and, when given a file, appends one line per call to it.
/// Arguments marked secret are kept in memory (tests check them) but written as "<redacted>".
class StandinJournal {
public:
    /// In memory only.
    StandinJournal() = default;
    /// Files grow to this size before they are rotated.
    static constexpr std::uintmax_t DefaultMaxFileBytes = 4u << 20;
    /// Also appends to this file (the desktop edition's log in the data folder). Once the file reaches
    /// maxFileBytes it moves to "<file>.1" (replacing the older one) and a new file starts.
    explicit StandinJournal(std::filesystem::path file, std::uintmax_t maxFileBytes = DefaultMaxFileBytes);

    /// Records a call; `secretArgs` lists argument indices that must not reach the file.
    void Record(const std::string& method, std::vector<std::string> args, std::vector<size_t> secretArgs = {});
    /// The calls so far, oldest first.
    std::vector<StandinCall> Calls() const;
    /// The calls of one method.
    std::vector<StandinCall> Calls(const std::string& method) const;
    /// Forgets the recorded calls (the file keeps them).
    void Clear();

private:
    mutable std::mutex _mutex;
    std::optional<std::filesystem::path> _file;
    std::uintmax_t _maxFileBytes = DefaultMaxFileBytes;
    std::vector<StandinCall> _calls;
};

/// The game's real-time clock as the desktop stand-ins see it. The application publishes it each frame, and
/// the publication waits (briefly) until every stand-in answer due by then has been delivered, so the SDKs keep
/// pace with the game also when headless frames run much faster than the wall clock.
class StandinClock {
public:
    static void Publish(double seconds);
    static double Now();
    /// Stepped delivery, for runs that must log the same every time (a counted headless run): each Publish
    /// delivers the answers due by then one at a time, in the order they fell due (then in the order they were
    /// posted), each still on its SDK's own thread, and waits for each. Off, the SDKs' threads run side by side.
    static void SetStepped(bool stepped);
    static bool Stepped();
};

/// Runs SDK callbacks the way an SDK does: later, on a thread of its own. In manual mode the
/// callbacks wait until a test calls DeliverPending, which runs them on a separate thread too.
class StandinDeliveryThread {
public:
    enum class Mode { Threaded, Manual };
    explicit StandinDeliveryThread(Mode mode);
    ~StandinDeliveryThread();
    StandinDeliveryThread(const StandinDeliveryThread&) = delete;
    StandinDeliveryThread& operator=(const StandinDeliveryThread&) = delete;

    /// Schedules a callback; in threaded mode after `delay` of wall time, in manual mode at the next DeliverPending.
    void Post(std::function<void()> callback, std::chrono::milliseconds delay = std::chrono::milliseconds(0));
    /// Manual mode: runs every pending callback on a delivery thread and waits for them; returns how many ran.
    size_t DeliverPending();
    /// Number of callbacks not yet run.
    size_t PendingCount() const;
    /// Threaded mode: measures delays on this clock (seconds, read on the delivery thread) instead of the
    /// wall clock, so an SDK's delays follow the game's real-time clock when frames run faster than real time.
    void SetClock(std::function<double()> secondsNow);
    /// Waits, at most `limit` of wall time, until no callback due by `now` is pending or running.
    void WaitUntilCaughtUp(double now, std::chrono::milliseconds limit);
    /// A delivery thread on the game clock, as the desktop stand-ins use.
    static std::shared_ptr<StandinDeliveryThread> OnGameClock();

private:
    friend class StandinClock;
    struct Task {
        double due;         // seconds on Now()
        std::uint64_t seq;  // order of posting, across every delivery thread
        std::function<void()> callback;
    };
    void Run();
    double Now() const;  // caller holds _mutex
    // Stepped delivery: whether a callback due by `now` comes before (due, seq); if so they become its.
    bool EarliestDue(double now, double& due, std::uint64_t& seq) const;
    // Stepped delivery: runs the callback posted as seq and waits for it, at most `limit`; false on time-out.
    bool RunGranted(std::uint64_t seq, std::chrono::milliseconds limit);

    Mode _mode;
    mutable std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _idle;
    bool _running = false;
    std::vector<Task> _tasks;
    std::uint64_t _granted = 0;  // stepped delivery: the one callback this thread may run
    bool _stop = false;
    std::function<double()> _clock;
    std::thread _thread;
};

}  // namespace Services::Standins
