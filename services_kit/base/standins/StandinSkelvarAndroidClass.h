#pragma once
#include "services_kit/base/IAndroidClasses.h"
#include "services_kit/base/standins/StandinJournal.h"

#include <atomic>
#include <memory>
#include <mutex>

namespace Services::Standins {

/// Stand-in of "com.skelvar.Skelvar": records every call; the advertising-id look-up ends after a
/// scripted number of "CheckIdfa" reads (or never).
class StandinSkelvarAndroidClass final : public ISkelvarAndroidClass {
public:
    /// Records into the journal; the bearer token never reaches its file.
    explicit StandinSkelvarAndroidClass(std::shared_ptr<StandinJournal> journal);

    void Init(const std::string& appToken, const std::string& gameId) override;
    void SendEvent(const std::string& eventName, int level, int stage, const std::string& context,
                   const std::string& appVersion, const std::string& device, const std::string& deviceId,
                   const std::string& deviceIDFA, const std::string& deviceOS, const std::string& fps,
                   const std::string& source, const std::string& campaign) override;
    void DetermineAdvertisingInfo() override;
    bool CheckIdfa() override;
    std::string IDFA() override;

    /// How many "CheckIdfa" reads stay true after the look-up starts; -1 keeps it running for ever.
    void SetIdfaReadsBeforeDone(int reads) { _readsBeforeDone = reads; }
    /// The advertising id reported once the look-up ends.
    void SetIdfa(const std::string& idfa);
    /// Makes every call throw this message (a class missing from the package); "" clears it.
    void SetFailure(const std::string& message);
    /// The journal.
    StandinJournal& Journal() { return *_journal; }

private:
    void ThrowIfFailing();
    std::shared_ptr<StandinJournal> _journal;
    std::mutex _mutex;
    std::string _idfa = "00000000-0000-0000-0000-000000000000";
    std::string _failure;
    std::atomic<int> _readsBeforeDone{2};
    bool _lookupRunning = false;
    int _reads = 0;
};

}  // namespace Services::Standins
