/*
 * Plays the ad-quality monitor for tests: start, dashboard and monitoring calls go to a journal,
 * while outcomes are raised by the test. SetHandlers keeps one pair of callbacks per format, and
 * Block and Analyse look that pair up, so registration has to come first. Callbacks are copied
 * under the mutex and posted after it is released. With no delivery thread, calls are still
 * recorded but nothing is answered.
 */
#include "services_kit/ads/standins/StandinAdQualitySdk.h"

namespace Services::Ads::Standins {

StandinAdQualitySdk::StandinAdQualitySdk(std::shared_ptr<Services::Standins::StandinJournal> journal,
                                         std::shared_ptr<Services::Standins::StandinDeliveryThread> delivery)
    : _journal(journal ? std::move(journal) : std::make_shared<Services::Standins::StandinJournal>()),
      _delivery(std::move(delivery)) {}

void StandinAdQualitySdk::Initialize(const std::string& apiKey, bool debug, int limit,
                                     std::function<void(std::optional<std::string>)> complete) {
    _journal->Record("AdQuality.Initialize", {apiKey, debug ? "true" : "false", std::to_string(limit)}, {0});
    std::optional<std::string> error;
    {
        // The error is copied at call time, so a ScriptStartError during the 250 ms wait affects
        // only a later Initialize.
        std::lock_guard guard(_mutex);
        error = _startError;
    }
    if (_delivery) _delivery->Post([complete, error] { complete(error); }, std::chrono::milliseconds(250));
}

void StandinAdQualitySdk::ShowIntegrationDashboard() { _journal->Record("AdQuality.ShowIntegrationDashboard", {}); }

void StandinAdQualitySdk::StartMonitoring(const std::string& adUnitId, const std::string& format,
                                          const std::string& name) {
    _journal->Record("AdQuality.StartMonitoring", {adUnitId, format, name});
}

void StandinAdQualitySdk::SetHandlers(const std::string& format, std::function<void(const AdQualityIncident&)> blocked,
                                      std::function<void()> analysed) {
    std::lock_guard guard(_mutex);
    // Replaces both callbacks of the format together; an empty one passed here silences that
    // outcome.
    _handlers[format] = {std::move(blocked), std::move(analysed)};
}

void StandinAdQualitySdk::Block(const AdQualityIncident& incident) {
    std::function<void(const AdQualityIncident&)> blocked;
    {
        std::lock_guard guard(_mutex);
        auto it = _handlers.find(incident.Format);
        if (it == _handlers.end()) return;
        blocked = it->second.first;
    }
    // The incident is captured by value because the task may run after the caller's object is
    // gone.
    if (_delivery && blocked) _delivery->Post([blocked, incident] { blocked(incident); });
}

void StandinAdQualitySdk::Analyse(const std::string& format) {
    std::function<void()> analysed;
    {
        std::lock_guard guard(_mutex);
        auto it = _handlers.find(format);
        if (it == _handlers.end()) return;
        analysed = it->second.second;
    }
    if (_delivery && analysed) _delivery->Post(analysed);
}

}  // namespace Services::Ads::Standins
