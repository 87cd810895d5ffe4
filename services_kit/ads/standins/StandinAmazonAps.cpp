/*
 * Plays the bidding SDK for tests: settings calls are only journaled, while a bid request is
 * journaled and then answered later on the delivery thread. ScriptBid and ScriptSendFailure set
 * flags under the mutex that LoadAd reads once at its start. Without a delivery thread a request
 * is recorded and its callback never runs.
 */
#include "services_kit/ads/standins/StandinAmazonAps.h"

#include <stdexcept>

namespace Services::Ads::Standins {

StandinAmazonAps::StandinAmazonAps(std::shared_ptr<Services::Standins::StandinJournal> journal,
                                   std::shared_ptr<Services::Standins::StandinDeliveryThread> delivery)
    : _journal(journal ? std::move(journal) : std::make_shared<Services::Standins::StandinJournal>()),
      _delivery(std::move(delivery)) {}

void StandinAmazonAps::Initialize(const std::string& appId) { _journal->Record("Aps.Initialize", {appId}, {0}); }
void StandinAmazonAps::EnableLogging(bool e) { _journal->Record("Aps.EnableLogging", {e ? "true" : "false"}); }
void StandinAmazonAps::EnableTesting(bool e) { _journal->Record("Aps.EnableTesting", {e ? "true" : "false"}); }
void StandinAmazonAps::SetMraidSupportedVersions(const std::vector<std::string>& versions) {
    _journal->Record("Aps.SetMraidSupportedVersions", versions);
}
void StandinAmazonAps::SetMraidPolicyCustom() { _journal->Record("Aps.SetMraidPolicyCustom", {}); }

void StandinAmazonAps::LoadAd(const ApsAdRequest& request, std::function<void(const ApsBidResult&)> answer) {
    bool success;
    {
        std::lock_guard guard(_mutex);
        // Throws before the journal entry is made, so a failed send leaves no "Aps.LoadAd" record
        // and its callback is never called.
        if (_sendFails) throw std::runtime_error("APS request could not be sent");
        // The outcome is fixed per request: after LoadAd, ScriptBid(false) leaves the pending bid
        // a success and fails the next one.
        success = _success;
    }
    _journal->Record("Aps.LoadAd", {std::to_string(static_cast<int>(request.Kind)), std::to_string(request.Width),
                                    std::to_string(request.Height), request.SlotId});
    if (!_delivery) return;
    _delivery->Post(
            [answer, success] {
                ApsBidResult result;
                result.Success = success;
                if (success) {
                    result.PricePoint = "p1";
                    result.Response = "bid-response";
                } else {
                    result.ErrorCode = 204;
                    result.ErrorMessage = "no bid";
                }
                answer(result);
            },
            std::chrono::milliseconds(200));
}

}  // namespace Services::Ads::Standins
