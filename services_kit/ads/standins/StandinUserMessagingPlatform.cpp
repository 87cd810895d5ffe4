/*
 * Plays the consent flow for tests: requests are journaled, then answered on the delivery thread
 * from scripted values. Scripted values (_status, _userConsent) stay apart from what the caller
 * may see (_reported, _stored), and a successful update or form copies one to the other. The mutex
 * guards both sets, since tests and the delivery thread touch them.
 */
#include "services_kit/ads/standins/StandinUserMessagingPlatform.h"

namespace Services::Ads::Standins {

StandinUserMessagingPlatform::StandinUserMessagingPlatform(
        std::shared_ptr<Services::Standins::StandinJournal> journal,
        std::shared_ptr<Services::Standins::StandinDeliveryThread> delivery)
    : _journal(journal ? std::move(journal) : std::make_shared<Services::Standins::StandinJournal>()),
      _delivery(std::move(delivery)) {}

void StandinUserMessagingPlatform::SetMainThreadDelivery(bool enabled) {
    _journal->Record("Ump.SetMainThreadDelivery", {enabled ? "true" : "false"});
}

void StandinUserMessagingPlatform::RequestConsentInfoUpdate(bool tag, ConsentCallback callback) {
    _journal->Record("Ump.RequestConsentInfoUpdate", {tag ? "true" : "false"});
    std::optional<ConsentError> error;
    {
        std::lock_guard guard(_mutex);
        // Already journaled at this point, so a test can see the request although its callback
        // never runs.
        if (!_answers || !_delivery) return;
        error = _updateError;
    }
    _delivery->Post(
            [this, error, callback] {
                {
                    std::lock_guard guard(_mutex);
                    // The error was fixed at request time but the status is read at delivery, so a
                    // ScriptStatus within the 150 ms still counts. On error the earlier reported
                    // status stays.
                    if (!error) _reported = _status;
                }
                // Called outside the lock: a callback that asks GetConsentStatus takes the same
                // non-recursive mutex and would otherwise deadlock.
                callback(error);
            },
            std::chrono::milliseconds(150));
}

ConsentStatus StandinUserMessagingPlatform::GetConsentStatus() {
    std::lock_guard guard(_mutex);
    return _reported;
}

void StandinUserMessagingPlatform::LoadAndShowConsentFormIfRequired(ConsentCallback callback) {
    _journal->Record("Ump.LoadAndShowConsentFormIfRequired", {});
    std::optional<ConsentError> error;
    {
        std::lock_guard guard(_mutex);
        if (!_answers || !_delivery) return;
        error = _formError;
    }
    _delivery->Post(
            [this, error, callback] {
                {
                    std::lock_guard guard(_mutex);
                    if (!error) {
                        // A failed form skips this, leaving both the stored answer and the
                        // reported status as they were.
                        _stored = _userConsent;
                        _reported = ConsentStatus::Obtained;
                    }
                }
                callback(error);
            },
            std::chrono::milliseconds(400));
}

// With ScriptStatus(Obtained, true), a successful update alone makes this return true; with
// NotRequired it stays nullopt until a form succeeds.
std::optional<bool> StandinUserMessagingPlatform::UserConsent() {
    std::lock_guard guard(_mutex);
    // "Obtained" at start means the user answered in an earlier session.
    if (_reported == ConsentStatus::Obtained && !_stored) return _userConsent;
    return _stored;
}

void StandinUserMessagingPlatform::ScriptStatus(ConsentStatus status, std::optional<bool> userConsent) {
    std::lock_guard guard(_mutex);
    _status = status;
    _userConsent = userConsent;
}

void StandinUserMessagingPlatform::ScriptErrors(std::optional<ConsentError> updateError,
                                                std::optional<ConsentError> formError) {
    std::lock_guard guard(_mutex);
    _updateError = std::move(updateError);
    _formError = std::move(formError);
}

void StandinUserMessagingPlatform::ScriptAnswers(bool answers) {
    std::lock_guard guard(_mutex);
    _answers = answers;
}

}  // namespace Services::Ads::Standins
