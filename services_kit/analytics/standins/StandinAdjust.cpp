/*
 * Answers Adjust calls from scripted state and journals them, so a test can check what was sent.
 * InitSdk stores the two handlers and marks the SDK started; the Raise methods copy a handler
 * under the mutex and post it to the delivery thread, so before InitSdk they do nothing. The id
 * and enabled queries fix their answer at the call and post it the same way. Callbacks run outside
 * the mutex, so they may call back into this object.
 */
#include "services_kit/analytics/standins/StandinAdjust.h"

namespace Services::Analytics::Standins {

// A null journal is replaced by a new one, so the methods use _journal unchecked. A null delivery
// is kept, and then no callback is posted.
StandinAdjust::StandinAdjust(std::shared_ptr<Services::Standins::StandinJournal> journal,
                             std::shared_ptr<Services::Standins::StandinDeliveryThread> delivery)
    : _journal(journal ? std::move(journal) : std::make_shared<Services::Standins::StandinJournal>()),
      _delivery(std::move(delivery)) {}

void StandinAdjust::AddGlobalCallbackParameter(const std::string& key, const std::string& value) {
    _journal->Record("Adjust.AddGlobalCallbackParameter", {key, value});
}

void StandinAdjust::InitSdk(const std::string& appToken, std::function<void(const AdjustAttribution&)> attribution,
                            std::function<void(const std::string&)> session) {
    _journal->Record("Adjust.InitSdk", {appToken, "production"}, {0});
    std::lock_guard guard(_mutex);
    _started = true;
    _attribution = std::move(attribution);
    _session = std::move(session);
}

void StandinAdjust::GetAdid(std::function<void(const std::string&)> callback) {
    _journal->Record("Adjust.GetAdid", {});
    std::string adid;
    {
        std::lock_guard guard(_mutex);
        // The id is empty until InitSdk. It is copied here, so a later ScriptAdid does not change
        // an answer already on its way.
        adid = _started ? _adid : "";
    }
    if (_delivery) _delivery->Post([callback, adid] { callback(adid); }, std::chrono::milliseconds(100));
}

void StandinAdjust::IsEnabled(std::function<void(bool)> callback) {
    bool enabled;
    {
        std::lock_guard guard(_mutex);
        // A scripted value wins over the started flag: scripted false after InitSdk answers false,
        // and nullopt returns to _started.
        enabled = _enabled.value_or(_started);
    }
    if (_delivery) _delivery->Post([callback, enabled] { callback(enabled); });
}

void StandinAdjust::TrackEvent(const std::string& token,
                               const std::vector<std::pair<std::string, std::string>>& params) {
    std::vector<std::string> args{token};
    // Each pair becomes one journal argument after the token, so {"level", "3"} is recorded as
    // "level=3".
    for (const auto& [k, v] : params) args.push_back(k + "=" + v);
    _journal->Record("Adjust.TrackEvent", std::move(args));
}

void StandinAdjust::TrackAdRevenue(const AdjustAdRevenue& r) {
    _journal->Record("Adjust.TrackAdRevenue",
                     {r.Source, std::to_string(r.Revenue), r.Currency, r.Network, r.Unit, r.Placement});
}

void StandinAdjust::ScriptEnabled(std::optional<bool> enabled) {
    std::lock_guard guard(_mutex);
    _enabled = enabled;
}

void StandinAdjust::ScriptAdid(std::string adid) {
    std::lock_guard guard(_mutex);
    _adid = std::move(adid);
}

void StandinAdjust::RaiseSessionSuccess(const std::string& adid) {
    std::function<void(const std::string&)> session;
    {
        std::lock_guard guard(_mutex);
        session = _session;
    }
    if (session && _delivery) _delivery->Post([session, adid] { session(adid); });
}

void StandinAdjust::RaiseAttribution(const AdjustAttribution& attribution) {
    std::function<void(const AdjustAttribution&)> handler;
    {
        std::lock_guard guard(_mutex);
        handler = _attribution;
    }
    if (handler && _delivery) _delivery->Post([handler, attribution] { handler(attribution); });
}

}  // namespace Services::Analytics::Standins
