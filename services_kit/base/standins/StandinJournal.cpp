/*
 * Keeps the call record and delivers the delayed SDK answers. Record writes a line to the optional
 * file and then stores the call in memory. Answers go through Post into a task list, from which
 * each delivery thread's Run loop takes them once they are due on the wall clock or a custom
 * clock. StandinClock::Publish moves the game clock and then either waits for all registered
 * threads together or, when stepped, hands out one answer at a time. Where both locks are
 * involved, the registry mutex is taken before a thread's own _mutex.
 */
#include "services_kit/base/standins/StandinJournal.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <limits>

namespace Services::Standins {

StandinJournal::StandinJournal(std::filesystem::path file, std::uintmax_t maxFileBytes)
    : _file(std::move(file)), _maxFileBytes(maxFileBytes) {}

// One lock covers both the file and the memory, so the two keep the same order when several
// threads record at once.
void StandinJournal::Record(const std::string& method, std::vector<std::string> args, std::vector<size_t> secretArgs) {
    std::lock_guard guard(_mutex);
    if (_file) {
        nlohmann::json line = nlohmann::json::array();
        for (size_t i = 0; i < args.size(); ++i) {
            // Only the file line is masked: args {"key","false","30"} with secretArgs {0} gives
            // ["<redacted>","false","30"], while _calls gets the real key.
            const bool secret = std::find(secretArgs.begin(), secretArgs.end(), i) != secretArgs.end();
            line.push_back(secret ? std::string("<redacted>") : args[i]);
        }
        // The error_code overloads keep file trouble from throwing into the caller. A file that
        // does not exist yet sets ec, which skips the rotation.
        std::error_code ec;
        std::filesystem::create_directories(_file->parent_path(), ec);
        // One generation is kept: the log of a long-running desktop build stays bounded.
        if (const auto size = std::filesystem::file_size(*_file, ec); !ec && size >= _maxFileBytes) {
            auto older = *_file;
            older += ".1";
            std::filesystem::rename(*_file, older, ec);
        }
        // Opened for each call and closed at the end of the block, so a line is handed to the
        // system before Record returns. If it cannot be opened, the call is still kept in memory.
        std::ofstream out(*_file, std::ios::app);
        // Invalid UTF-8 from a caller must not stop the record: replace it.
        if (out) out << method << ' ' << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    }
    _calls.push_back({method, std::move(args)});
}

std::vector<StandinCall> StandinJournal::Calls() const {
    std::lock_guard guard(_mutex);
    return _calls;
}

std::vector<StandinCall> StandinJournal::Calls(const std::string& method) const {
    std::lock_guard guard(_mutex);
    std::vector<StandinCall> result;
    for (const auto& c : _calls)
        if (c.method == method) result.push_back(c);
    return result;
}

void StandinJournal::Clear() {
    std::lock_guard guard(_mutex);
    _calls.clear();
}

namespace {
std::atomic<double> gStandinClock{0.0};
std::atomic<bool> gStepped{false};
// Incremented before use, so the first task gets 1 and the initial _granted of 0 matches no task.
std::atomic<std::uint64_t> gPostSeq{0};
// Stepped delivery: how long one answer may take before the frame goes on without it, and how many answers one
// publication delivers at most (an answer that keeps posting itself must not hold the frame for ever).
constexpr std::chrono::milliseconds kSteppedAnswerLimit{2000};
constexpr int kSteppedAnswersPerPublish = 10000;
// The delivery threads on the game clock. Never destroyed: threads owned by other statics end after it.
struct ClockedThreads {
    // Publish holds this for its whole run and the destructor needs it too, so no listed thread
    // can go away while Publish is using its pointer.
    std::mutex mutex;
    std::vector<StandinDeliveryThread*> threads;
};
ClockedThreads& Clocked() {
    static auto* clocked = new ClockedThreads;
    return *clocked;
}
}  // namespace

void StandinClock::Publish(double seconds) {
    // Stored before any waiting, because the delivery threads read this clock to decide what is
    // due.
    gStandinClock.store(seconds);
    std::lock_guard guard(Clocked().mutex);
    if (!gStepped.load()) {
        for (auto* delivery : Clocked().threads) delivery->WaitUntilCaughtUp(seconds, std::chrono::milliseconds(100));
        return;
    }
    for (int n = 0; n < kSteppedAnswersPerPublish; ++n) {
        // The search restarts each round, so an answer posted by the previous answer is considered
        // as well. Starting from infinity lets the first due task win; each later thread must then
        // beat the best (due, seq) so far.
        StandinDeliveryThread* owner = nullptr;
        double due = std::numeric_limits<double>::infinity();
        std::uint64_t seq = std::numeric_limits<std::uint64_t>::max();
        for (auto* delivery : Clocked().threads)
            if (delivery->EarliestDue(seconds, due, seq)) owner = delivery;
        if (!owner || !owner->RunGranted(seq, kSteppedAnswerLimit)) return;
    }
}
double StandinClock::Now() { return gStandinClock.load(); }
void StandinClock::SetStepped(bool stepped) { gStepped.store(stepped); }
bool StandinClock::Stepped() { return gStepped.load(); }

std::shared_ptr<StandinDeliveryThread> StandinDeliveryThread::OnGameClock() {
    auto delivery = std::make_shared<StandinDeliveryThread>(Mode::Threaded);
    delivery->SetClock(&StandinClock::Now);
    return delivery;
}

// due and seq are both input and output: they change only when this thread holds something
// earlier. Against a best of (0.3, 2), a task (0.3, 1) wins on posting order and (0.3, 5) does
// not.
bool StandinDeliveryThread::EarliestDue(double now, double& due, std::uint64_t& seq) const {
    std::lock_guard guard(_mutex);
    bool earlier = false;
    for (const Task& t : _tasks) {
        if (t.due <= now && (t.due < due || (t.due == due && t.seq < seq))) {
            due = t.due;
            seq = t.seq;
            earlier = true;
        }
    }
    return earlier;
}

bool StandinDeliveryThread::RunGranted(std::uint64_t seq, std::chrono::milliseconds limit) {
    std::unique_lock lock(_mutex);
    _granted = seq;
    _wake.notify_all();
    return _idle.wait_for(lock, limit, [&] {
        if (_stop) return true;
        // Run erases a task before calling it, so absence from the list does not mean finished;
        // _running covers the time in between.
        if (_running) return false;
        return std::none_of(_tasks.begin(), _tasks.end(), [&](const Task& t) { return t.seq == seq; });
    });
}

StandinDeliveryThread::StandinDeliveryThread(Mode mode) : _mode(mode) {
    if (_mode == Mode::Threaded) _thread = std::thread([this] { Run(); });
}

StandinDeliveryThread::~StandinDeliveryThread() {
    {
        // Leaves the registry first, so no publication can reach a thread that is shutting down.
        std::lock_guard guard(Clocked().mutex);
        std::erase(Clocked().threads, this);
    }
    {
        std::lock_guard guard(_mutex);
        _stop = true;
    }
    _wake.notify_all();
    // Joined without holding _mutex, which Run needs to finish. A callback in progress completes;
    // tasks still queued are dropped.
    if (_thread.joinable()) _thread.join();
}

double StandinDeliveryThread::Now() const {
    if (_clock) return _clock();
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void StandinDeliveryThread::SetClock(std::function<double()> secondsNow) {
    {
        std::lock_guard guard(_mutex);
        _clock = std::move(secondsNow);
    }
    {
        std::lock_guard guard(Clocked().mutex);
        auto& threads = Clocked().threads;
        if (std::find(threads.begin(), threads.end(), this) == threads.end()) threads.push_back(this);
    }
    _wake.notify_all();
}

void StandinDeliveryThread::WaitUntilCaughtUp(double now, std::chrono::milliseconds limit) {
    std::unique_lock lock(_mutex);
    // In manual mode no thread takes tasks, so waiting would only use up the limit.
    if (_mode != Mode::Threaded) return;
    _wake.notify_all();
    _idle.wait_for(lock, limit, [&] {
        if (_stop) return true;
        if (_running) return false;
        return std::none_of(_tasks.begin(), _tasks.end(), [&](const Task& t) { return t.due <= now; });
    });
}

void StandinDeliveryThread::Post(std::function<void()> callback, std::chrono::milliseconds delay) {
    {
        std::lock_guard guard(_mutex);
        // The due time is fixed here: posted at clock 0.4 with a 300 ms delay, it is due at 0.7.
        // _mutex is held because Now() reads _clock.
        _tasks.push_back({Now() + std::chrono::duration<double>(delay).count(), ++gPostSeq, std::move(callback)});
    }
    _wake.notify_all();
}

size_t StandinDeliveryThread::PendingCount() const {
    std::lock_guard guard(_mutex);
    return _tasks.size();
}

size_t StandinDeliveryThread::DeliverPending() {
    std::vector<Task> tasks;
    {
        std::lock_guard guard(_mutex);
        // Taking the whole list lets callbacks Post without deadlock; what they post waits for the
        // next call. Tasks run in posting order, whatever their due times.
        tasks.swap(_tasks);
    }
    std::thread worker([&tasks] {
        for (auto& t : tasks) t.callback();
    });
    worker.join();
    return tasks.size();
}

void StandinDeliveryThread::Run() {
    std::unique_lock lock(_mutex);
    while (!_stop) {
        if (_tasks.empty()) {
            // Post, SetClock, a grant and the destructor all notify _wake. A spurious wake-up does
            // no harm, as the loop checks everything again.
            _wake.wait(lock);
            continue;
        }
        std::vector<Task>::iterator next;
        if (_clock && gStepped.load()) {
            // Stepped: only the callback the publication hands this thread.
            next = std::find_if(_tasks.begin(), _tasks.end(), [&](const Task& t) { return t.seq == _granted; });
            if (next == _tasks.end()) {
                _wake.wait(lock);
                continue;
            }
        } else {
            next = std::min_element(_tasks.begin(), _tasks.end(), [](const Task& a, const Task& b) {
                return a.due < b.due || (a.due == b.due && a.seq < b.seq);
            });
            const double remaining = next->due - Now();
            if (remaining > 0) {
                // A custom clock moves without notice: look again soon.
                const double wait = _clock ? std::min(remaining, 0.002) : remaining;
                // With a custom clock and 0.5 s remaining this sleeps 2 ms and looks again; on the
                // wall clock it sleeps the full 0.5 s unless an earlier task is posted.
                _wake.wait_for(lock, std::chrono::duration<double>(wait));
                continue;
            }
        }
        // Moved out and erased while still locked: once unlocked, a Post may reallocate _tasks and
        // invalidate the iterator. _running is set before unlocking so that waiters never see the
        // task as neither queued nor running.
        auto callback = std::move(next->callback);
        _tasks.erase(next);
        _running = true;
        lock.unlock();
        callback();
        lock.lock();
        _running = false;
        _idle.notify_all();
    }
}

}  // namespace Services::Standins
