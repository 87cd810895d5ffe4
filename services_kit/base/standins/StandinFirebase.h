#pragma once
#include "services_kit/base/IFirebase.h"
#include "services_kit/base/standins/StandinJournal.h"

#include <memory>
#include <mutex>

namespace Services::Standins {

/// Stand-in of Firebase: records every call; the dependency check answers on the delivery thread
/// after a delay with a scripted status; the callable function can be scripted to fail.
class StandinFirebase final : public IFirebase {
public:
    StandinFirebase(std::shared_ptr<StandinJournal> journal, std::shared_ptr<StandinDeliveryThread> delivery);

    void CheckAndFixDependenciesAsync(std::function<void(FirebaseDependencyStatus)> continuation) override;
    void SetLogLevelDebug(bool debug) override;
    void LogEvent(const std::string& name, const std::vector<FirebaseParameter>& parameters) override;
    void SetUserProperty(const std::string& name, const std::string& value) override;
    void SetConsent(const std::vector<std::pair<FirebaseConsentType, FirebaseConsentStatus>>& consent) override;
    void CrashlyticsLog(const std::string& message) override;
    void CrashlyticsRecordException(std::exception_ptr exception) override;
    void CrashlyticsSetCustomKey(const std::string& key, const std::string& value) override;
    bool IsCrashlyticsCollectionEnabled() override;
    void CallFunction(const std::string& name, const std::vector<std::pair<std::string, std::string>>& data) override;

    /// The status and delay of the dependency check.
    void ScriptDependencyCheck(FirebaseDependencyStatus status, std::chrono::milliseconds delay);
    /// Makes CallFunction throw this message when starting; "" clears it.
    void SetCallFailure(const std::string& message);
    /// Crash-report collection switch.
    void SetCollectionEnabled(bool enabled);
    /// The journal.
    StandinJournal& Journal() { return *_journal; }

private:
    std::shared_ptr<StandinJournal> _journal;
    std::mutex _mutex;
    FirebaseDependencyStatus _status = FirebaseDependencyStatus::Available;
    std::chrono::milliseconds _delay{200};
    std::string _callFailure;
    bool _collectionEnabled = true;
    // Last, so it is released first (see StandinMaxSdk).
    std::shared_ptr<StandinDeliveryThread> _delivery;
};

}  // namespace Services::Standins
