/*
 * Answers the kit's time and system queries on the desktop, from the steady clock or from values
 * set beforehand. Each object guards its state with one mutex, so setters and queries may run on
 * different threads. A non-empty failure message takes precedence over any answer and makes the
 * queries throw until it is set to empty again.
 */
#include "services_kit/core/standins/StandinNavrokClasses.h"

#include <stdexcept>

namespace Services::Standins {
namespace {
// Set during static initialisation, the closest the desktop gets to the process start.
const auto kProcessStart = std::chrono::steady_clock::now();
}  // namespace

StandinNavrokTimeUtils::StandinNavrokTimeUtils() : _start(kProcessStart) {}

int64_t StandinNavrokTimeUtils::GetMillisecondsSinceProcessStart() {
    std::lock_guard guard(_mutex);
    if (!_failure.empty()) throw std::runtime_error(_failure);
    if (_processMs) return *_processMs;
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - _start).count();
}

// Measures from the same start as the process query, so without fixed values both give nearly
// equal times.
int64_t StandinNavrokTimeUtils::GetMillisecondsSinceEnginePlayerActivityCreation() {
    std::lock_guard guard(_mutex);
    if (!_failure.empty()) throw std::runtime_error(_failure);
    if (_activityMs) return *_activityMs;
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - _start).count();
}

// An empty optional returns that query to measured time; the two are independent.
void StandinNavrokTimeUtils::SetFixed(std::optional<int64_t> processMs, std::optional<int64_t> activityMs) {
    std::lock_guard guard(_mutex);
    _processMs = processMs;
    _activityMs = activityMs;
}

void StandinNavrokTimeUtils::SetFailure(const std::string& message) {
    std::lock_guard guard(_mutex);
    _failure = message;
}

// A null journal is replaced by a private one, so the queries can record without a check.
StandinNavrokSystemUtils::StandinNavrokSystemUtils(std::shared_ptr<StandinJournal> journal)
    : _journal(journal ? std::move(journal) : std::make_shared<StandinJournal>()) {}

std::optional<std::string> StandinNavrokSystemUtils::GetDevicePerformanceClass() {
    std::lock_guard guard(_mutex);
    // The failure is thrown before recording, so a failed query leaves no journal entry.
    if (!_failure.empty()) throw std::runtime_error(_failure);
    _journal->Record("getDevicePerformanceClass", {});
    return _performanceClass;
}

std::string StandinNavrokSystemUtils::GetSystemLanguage() {
    std::lock_guard guard(_mutex);
    if (!_failure.empty()) throw std::runtime_error(_failure);
    _journal->Record("getSystemLanguage", {});
    return _language;
}

void StandinNavrokSystemUtils::SetAnswers(std::optional<std::string> performanceClass, std::string language) {
    std::lock_guard guard(_mutex);
    _performanceClass = std::move(performanceClass);
    _language = std::move(language);
}

void StandinNavrokSystemUtils::SetFailure(const std::string& message) {
    std::lock_guard guard(_mutex);
    _failure = message;
}

}  // namespace Services::Standins
