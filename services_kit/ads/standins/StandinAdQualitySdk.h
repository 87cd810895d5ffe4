#pragma once
#include "services_kit/ads/IAdQualitySdk.h"
#include "services_kit/base/standins/StandinJournal.h"

#include <map>
#include <memory>
#include <mutex>

namespace Services::Ads::Standins {

/// Stand-in of the ad-quality monitor: records every call; start answers on the delivery thread (or with a
/// scripted error); tests raise blocks and clean analyses through Block and Analyse.
class StandinAdQualitySdk final : public IAdQualitySdk {
public:
    StandinAdQualitySdk(std::shared_ptr<Services::Standins::StandinJournal> journal,
                        std::shared_ptr<Services::Standins::StandinDeliveryThread> delivery);
    void Initialize(const std::string& apiKey, bool debug, int limitFullscreenAdsInSeconds,
                    std::function<void(std::optional<std::string>)> complete) override;
    std::string Version() override { return "standin-aq-1.0"; }
    void ShowIntegrationDashboard() override;
    void StartMonitoring(const std::string& adUnitId, const std::string& format, const std::string& name) override;
    void SetHandlers(const std::string& format, std::function<void(const AdQualityIncident&)> blocked,
                     std::function<void()> analysed) override;

    void ScriptStartError(std::optional<std::string> error) {
        std::lock_guard guard(_mutex);
        _startError = std::move(error);
    }
    /// Raises a block of the incident's format on the delivery thread.
    void Block(const AdQualityIncident& incident);
    /// Raises a clean analysis of a format on the delivery thread.
    void Analyse(const std::string& format);
    Services::Standins::StandinJournal& Journal() { return *_journal; }

private:
    std::shared_ptr<Services::Standins::StandinJournal> _journal;
    std::mutex _mutex;
    std::optional<std::string> _startError;
    std::map<std::string, std::pair<std::function<void(const AdQualityIncident&)>, std::function<void()>>> _handlers;
    std::shared_ptr<Services::Standins::StandinDeliveryThread> _delivery;
};

}  // namespace Services::Ads::Standins
