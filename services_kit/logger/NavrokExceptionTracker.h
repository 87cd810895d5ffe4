#pragma once
#include "services_kit/logger/FirebaseExceptionReport.h"

#include "engine/core/MonoBehaviour.h"
#include "engine/io/Log.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Services {

/// One engine log message kept until the kit is initialised.
struct ExceptionStorageEntry {
    std::string Condition;
    std::string Stacktrace;
    engine::LogType Type = engine::LogType::Error;
    std::chrono::system_clock::time_point Time;
};

/// Messages kept in arrival order.
struct ExceptionStorage {
    std::vector<ExceptionStorageEntry> Entries;
};

/// Sends engine log messages of chosen types as exception reports, at most one per time-out.
class NavrokExceptionTracker final : public engine::MonoBehaviour {
public:
    /// Turns tracking on: the time-out in seconds and the engine log types to report. Stored messages are sent now.
    void Init(int timeout, const std::vector<int>& logLevels);
    /// Turns tracking off: unsubscribes, clears the storage and removes the component.
    void Disable();
    /// Whether the kit finished start-up (until then messages are stored); unset: never.
    void SetKitInitialized(std::function<bool()> kitInitialized) { _kitInitialized = std::move(kitInitialized); }
    /// The handler reports go to (the kit sets its Firebase handler before Init).
    void SetExceptionHandler(std::unique_ptr<Logging::IExceptionHandler> handler) {
        _exceptionHandler = std::move(handler);
    }
    /// Messages kept until the kit is initialised.
    const ExceptionStorage& Storage() const { return _storage; }

    void OnEnabled() override;
    void OnDisabled() override;

private:
    void OnLogMessage(const std::string& condition, const std::string& stackTrace, engine::LogType type);
    bool IsTarget(engine::LogType type) const;

    int _timeout = 0;                  ///< seconds
    float _lastEventTimestamp = 0.0f;  ///< unscaled seconds of the last forwarded message
    ExceptionStorage _storage;
    std::unique_ptr<Logging::IExceptionHandler> _exceptionHandler;
    std::vector<engine::LogType> _targetTypes{engine::LogType::Error, engine::LogType::Assert,
                                              engine::LogType::Exception};
    std::function<bool()> _kitInitialized;
    uint64_t _listener = 0;
    bool _handling = false;  // a report failure is itself logged as an error: do not report that again
};

}  // namespace Services
