#pragma once
#include "services_kit/ads/IUserMessagingPlatform.h"
#include "services_kit/base/standins/StandinJournal.h"

#include <memory>
#include <mutex>

namespace Services::Ads::Standins {

/// Stand-in of the consent platform: records every call; the update and the form answer on the delivery
/// thread after a delay, with a scripted status, user choice and errors, or never (to test the time-out).
class StandinUserMessagingPlatform final : public IUserMessagingPlatform {
public:
    StandinUserMessagingPlatform(std::shared_ptr<Services::Standins::StandinJournal> journal,
                                 std::shared_ptr<Services::Standins::StandinDeliveryThread> delivery);

    void SetMainThreadDelivery(bool enabled) override;
    void RequestConsentInfoUpdate(bool tagForUnderAgeOfConsent, ConsentCallback callback) override;
    ConsentStatus GetConsentStatus() override;
    void LoadAndShowConsentFormIfRequired(ConsentCallback callback) override;
    std::optional<bool> UserConsent() override;

    /// The status the update reports, and what the user answers in the form (nullopt: never asked).
    void ScriptStatus(ConsentStatus status, std::optional<bool> userConsent);
    /// Errors of the update and of the form.
    void ScriptErrors(std::optional<ConsentError> updateError, std::optional<ConsentError> formError);
    /// When false, neither the update nor the form ever answers.
    void ScriptAnswers(bool answers);
    Services::Standins::StandinJournal& Journal() { return *_journal; }

private:
    std::shared_ptr<Services::Standins::StandinJournal> _journal;
    std::mutex _mutex;
    ConsentStatus _status = ConsentStatus::NotRequired;
    ConsentStatus _reported = ConsentStatus::Unknown;
    std::optional<bool> _userConsent;
    std::optional<bool> _stored;
    std::optional<ConsentError> _updateError, _formError;
    bool _answers = true;
    std::shared_ptr<Services::Standins::StandinDeliveryThread> _delivery;  // last: stops first
};

}  // namespace Services::Ads::Standins
