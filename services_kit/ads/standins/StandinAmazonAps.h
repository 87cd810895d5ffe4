#pragma once
#include "services_kit/ads/IAmazonAps.h"
#include "services_kit/base/standins/StandinJournal.h"

#include <memory>
#include <mutex>

namespace Services::Ads::Standins {

/// Stand-in of Amazon Publisher Services: records every call; bids answer on the delivery thread with a
/// scripted success or failure; sending can be scripted to throw.
class StandinAmazonAps final : public IAmazonAps {
public:
    StandinAmazonAps(std::shared_ptr<Services::Standins::StandinJournal> journal,
                     std::shared_ptr<Services::Standins::StandinDeliveryThread> delivery);
    void Initialize(const std::string& appId) override;
    void EnableLogging(bool enabled) override;
    void EnableTesting(bool enabled) override;
    void SetMraidSupportedVersions(const std::vector<std::string>& versions) override;
    void SetMraidPolicyCustom() override;
    void LoadAd(const ApsAdRequest& request, std::function<void(const ApsBidResult&)> answer) override;

    void ScriptBid(bool success) {
        std::lock_guard guard(_mutex);
        _success = success;
    }
    void ScriptSendFailure(bool fails) {
        std::lock_guard guard(_mutex);
        _sendFails = fails;
    }
    Services::Standins::StandinJournal& Journal() { return *_journal; }

private:
    std::shared_ptr<Services::Standins::StandinJournal> _journal;
    std::mutex _mutex;
    bool _success = true, _sendFails = false;
    std::shared_ptr<Services::Standins::StandinDeliveryThread> _delivery;
};

}  // namespace Services::Ads::Standins
