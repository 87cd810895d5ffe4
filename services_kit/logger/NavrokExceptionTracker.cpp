/*
 * Listens to the engine log and sends messages of the target types to the exception handler. Until
 * the kit is initialised they are stored; afterwards they are forwarded under the time-out, and
 * those that come too soon are dropped. Init needs the handler to be set first and sends the
 * stored messages at once, without regard to the time-out.
 */
#include "services_kit/logger/NavrokExceptionTracker.h"

#include "engine/core/Time.h"

#include <algorithm>
#include <stdexcept>
#include <thread>

namespace Services {

void NavrokExceptionTracker::OnEnabled() {
    _listener = engine::Log::AddMessageListener(
            [this, mainThread = std::this_thread::get_id()](std::string_view message, std::string_view stack,
                                                            engine::LogType type) {
                if (std::this_thread::get_id() != mainThread) return;  // the tracker lives on the main thread
                OnLogMessage(std::string(message), std::string(stack), type);
            });
}

void NavrokExceptionTracker::OnDisabled() {
    // Zero stands for no subscription, so a second call does nothing.
    if (_listener) engine::Log::RemoveMessageListener(_listener);
    _listener = 0;
}

bool NavrokExceptionTracker::IsTarget(engine::LogType type) const {
    return std::find(_targetTypes.begin(), _targetTypes.end(), type) != _targetTypes.end();
}

void NavrokExceptionTracker::OnLogMessage(const std::string& condition, const std::string& stackTrace,
                                          engine::LogType type) {
    if (_handling || !IsTarget(type)) return;
    if (!_kitInitialized || !_kitInitialized()) {
        _storage.Entries.push_back({condition, stackTrace, type, engine::Time::UtcNow()});
        return;
    }
    const float now = engine::Time::UnscaledTime();
    // The comparison is strict: with a time-out of 0, a second message in the same frame has a
    // difference of 0 and is dropped. As the stamp starts at 0, a time-out of 10 also holds back
    // messages up to unscaled time 10.
    if (now - _lastEventTimestamp > static_cast<float>(_timeout) && _exceptionHandler) {
        _handling = true;
        _exceptionHandler->HandleError(condition, stackTrace, engine::Time::UtcNow());
        _handling = false;
        _lastEventTimestamp = now;
    }
}

void NavrokExceptionTracker::Init(int timeout, const std::vector<int>& logLevels) {
    _timeout = timeout;
    if (!_exceptionHandler) throw std::logic_error("NavrokExceptionTracker: Init needs an exception handler");
    _targetTypes.clear();
    for (int level : logLevels) _targetTypes.push_back(static_cast<engine::LogType>(level));
    if (_storage.Entries.empty()) return;
    _handling = true;
    // Types form the outer loop, so reports follow the order of `logLevels` first and arrival
    // second.
    for (auto type : _targetTypes)
        for (const auto& entry : _storage.Entries)
            if (entry.Type == type) _exceptionHandler->HandleError(entry.Condition, entry.Stacktrace, entry.Time);
    _handling = false;
    // This also discards stored messages whose type is not in `logLevels`.
    _storage.Entries.clear();
}

void NavrokExceptionTracker::Disable() {
    OnDisabled();
    _storage.Entries.clear();
    engine::Object::Destroy(this);
}

}  // namespace Services
