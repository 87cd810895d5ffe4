#pragma once
#include "services_kit/analytics/IAdjust.h"
#include "services_kit/base/standins/StandinJournal.h"

#include <memory>
#include <mutex>

namespace Services::Analytics::Standins {

/// Stand-in of Adjust: records every call (the app token redacted in the file); the id and enabled queries
/// answer on the delivery thread; a test raises session successes and attribution changes.
class StandinAdjust final : public IAdjust {
public:
    StandinAdjust(std::shared_ptr<Services::Standins::StandinJournal> journal,
                  std::shared_ptr<Services::Standins::StandinDeliveryThread> delivery);
    void AddGlobalCallbackParameter(const std::string& key, const std::string& value) override;
    void InitSdk(const std::string& appToken, std::function<void(const AdjustAttribution&)> attributionChanged,
                 std::function<void(const std::string&)> sessionSuccess) override;
    void GetAdid(std::function<void(const std::string&)> callback) override;
    void IsEnabled(std::function<void(bool)> callback) override;
    void TrackEvent(const std::string& token, const std::vector<std::pair<std::string, std::string>>& params) override;
    void TrackAdRevenue(const AdjustAdRevenue& revenue) override;

    /// Whether the SDK reports itself enabled (false until started, unless scripted).
    void ScriptEnabled(std::optional<bool> enabled);
    void ScriptAdid(std::string adid);
    void RaiseSessionSuccess(const std::string& adid);
    void RaiseAttribution(const AdjustAttribution& attribution);
    Services::Standins::StandinJournal& Journal() { return *_journal; }

private:
    std::shared_ptr<Services::Standins::StandinJournal> _journal;
    std::mutex _mutex;
    bool _started = false;
    std::optional<bool> _enabled;
    std::string _adid = "standin-adid-0001";
    std::function<void(const AdjustAttribution&)> _attribution;
    std::function<void(const std::string&)> _session;
    std::shared_ptr<Services::Standins::StandinDeliveryThread> _delivery;
};

}  // namespace Services::Analytics::Standins
