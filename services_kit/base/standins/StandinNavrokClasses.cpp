/*
 * Answers time, performance-class and language queries from values held in memory, so a test can
 * script what callers see. Each object guards its values with its own mutex, which lets one thread
 * change them while another asks. Every getter first throws if a failure message is set; after
 * that the time getters prefer a fixed value and fall back to the published clock, while the
 * system getters record the call and return the stored answer.
 */
#include "services_kit/base/standins/StandinNavrokClasses.h"

#include <stdexcept>

#include "services_kit/base/standins/StandinJournal.h"

namespace Services::Standins {
namespace {

// The desktop process starts with the engine: the game's real-time clock, as the application publishes it each
// frame, measures from there and follows the engine's clock in a counted headless run, so its log repeats.
int64_t PublishedMilliseconds() { return static_cast<int64_t>(StandinClock::Now() * 1000.0); }
}  // namespace

StandinNavrokTimeUtils::StandinNavrokTimeUtils() = default;

// The optional is tested for presence, not for value, so a fixed 0 is returned as 0. With nothing
// fixed, a clock at 1.5 s gives 1500.
int64_t StandinNavrokTimeUtils::GetMillisecondsSinceProcessStart() {
    std::lock_guard guard(_mutex);
    if (!_failure.empty()) throw std::runtime_error(_failure);
    if (_processMs) return *_processMs;
    return PublishedMilliseconds();
}

int64_t StandinNavrokTimeUtils::GetMillisecondsSinceEnginePlayerActivityCreation() {
    std::lock_guard guard(_mutex);
    if (!_failure.empty()) throw std::runtime_error(_failure);
    if (_activityMs) return *_activityMs;
    return PublishedMilliseconds();
}

// Replaces both values in one step: passing a number and nullopt fixes one answer and leaves the
// other on the clock.
void StandinNavrokTimeUtils::SetFixed(std::optional<int64_t> processMs, std::optional<int64_t> activityMs) {
    std::lock_guard guard(_mutex);
    _processMs = processMs;
    _activityMs = activityMs;
}

void StandinNavrokTimeUtils::SetFailure(const std::string& message) {
    std::lock_guard guard(_mutex);
    _failure = message;
}

// A null journal is replaced by a private one, so the getters can record without a null check.
StandinNavrokSystemUtils::StandinNavrokSystemUtils(std::shared_ptr<StandinJournal> journal)
    : _journal(journal ? std::move(journal) : std::make_shared<StandinJournal>()) {}

std::optional<std::string> StandinNavrokSystemUtils::GetDevicePerformanceClass() {
    std::lock_guard guard(_mutex);
    // Thrown before Record, so a failing call leaves no journal entry.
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
