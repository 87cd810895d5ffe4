/*
 * Turns each call into a journal entry with its arguments flattened to text, so a test can read
 * back what the game asked for. The dependency check is the one call that also produces an answer,
 * which is posted to the delivery thread with a scripted status and delay. The scripted values
 * share one mutex; it is released before anything is journaled or posted, so a callback may script
 * new values without deadlock.
 */
#include "services_kit/base/standins/StandinFirebase.h"

#include "services_kit/base/ILoggerOutput.h"

#include <sstream>
#include <stdexcept>

namespace Services::Standins {

// A null journal is replaced by a private in-memory one, so _journal is never null and Journal()
// can dereference it. A null delivery stays null: the dependency check is then recorded but its
// continuation never runs.
StandinFirebase::StandinFirebase(std::shared_ptr<StandinJournal> journal,
                                 std::shared_ptr<StandinDeliveryThread> delivery)
    : _journal(journal ? std::move(journal) : std::make_shared<StandinJournal>()), _delivery(std::move(delivery)) {}

void StandinFirebase::CheckAndFixDependenciesAsync(std::function<void(FirebaseDependencyStatus)> continuation) {
    _journal->Record("CheckAndFixDependenciesAsync", {});
    FirebaseDependencyStatus status;
    std::chrono::milliseconds delay;
    {
        std::lock_guard guard(_mutex);
        // Copied at call time: scripting another status later changes the next check, not an
        // answer already posted.
        status = _status;
        delay = _delay;
    }
    if (_delivery) _delivery->Post([continuation, status] { continuation(status); }, delay);
}

void StandinFirebase::SetLogLevelDebug(bool debug) { _journal->Record("SetLogLevel", {debug ? "Debug" : "Info"}); }

void StandinFirebase::LogEvent(const std::string& name, const std::vector<FirebaseParameter>& parameters) {
    std::vector<std::string> args{name};
    for (const auto& p : parameters) {
        std::ostringstream text;
        text << p.name << '=';
        // The visitor streams whichever alternative the value holds, so an integer 3 named
        // level_number becomes "level_number=3".
        std::visit([&](const auto& v) { text << v; }, p.value);
        args.push_back(text.str());
    }
    _journal->Record("LogEvent", std::move(args));
}

void StandinFirebase::SetUserProperty(const std::string& name, const std::string& value) {
    _journal->Record("SetUserProperty", {name, value});
}

void StandinFirebase::SetConsent(const std::vector<std::pair<FirebaseConsentType, FirebaseConsentStatus>>& consent) {
    std::vector<std::string> args;
    // The type is written as its enum number, and a status other than Granted as "Denied".
    for (const auto& [type, status] : consent)
        args.push_back(std::to_string(static_cast<int>(type)) + "=" +
                       (status == FirebaseConsentStatus::Granted ? "Granted" : "Denied"));
    _journal->Record("SetConsent", std::move(args));
}

void StandinFirebase::CrashlyticsLog(const std::string& message) { _journal->Record("Crashlytics.Log", {message}); }

void StandinFirebase::CrashlyticsRecordException(std::exception_ptr exception) {
    _journal->Record("Crashlytics.RecordException",
                     {Logging::ExceptionTypeName(exception), Logging::ExceptionMessage(exception)});
}

void StandinFirebase::CrashlyticsSetCustomKey(const std::string& key, const std::string& value) {
    _journal->Record("Crashlytics.SetCustomKey", {key, value});
}

bool StandinFirebase::IsCrashlyticsCollectionEnabled() {
    std::lock_guard guard(_mutex);
    return _collectionEnabled;
}

void StandinFirebase::CallFunction(const std::string& name,
                                   const std::vector<std::pair<std::string, std::string>>& data) {
    {
        std::lock_guard guard(_mutex);
        // An empty message means no failure is scripted. The throw comes before the record, so a
        // failed call leaves no "Functions.Call" entry.
        if (!_callFailure.empty()) throw std::runtime_error(_callFailure);
    }
    std::vector<std::string> args{name};
    for (const auto& [k, v] : data) args.push_back(k + "=" + v);
    _journal->Record("Functions.Call", std::move(args));
}

void StandinFirebase::ScriptDependencyCheck(FirebaseDependencyStatus status, std::chrono::milliseconds delay) {
    std::lock_guard guard(_mutex);
    _status = status;
    _delay = delay;
}

void StandinFirebase::SetCallFailure(const std::string& message) {
    std::lock_guard guard(_mutex);
    _callFailure = message;
}

void StandinFirebase::SetCollectionEnabled(bool enabled) {
    std::lock_guard guard(_mutex);
    _collectionEnabled = enabled;
}

}  // namespace Services::Standins
