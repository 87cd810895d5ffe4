#pragma once
#include <functional>
#include <optional>
#include <string>

// The platform's consent form (the User Messaging Platform) as the kit calls it.
namespace Services::Ads {

/// Consent status of the platform.
enum class ConsentStatus { Unknown = 0, NotRequired = 1, Required = 2, Obtained = 3 };

/// The name of a status ("Unknown", "NotRequired", "Required", "Obtained").
inline const char* ConsentStatusName(ConsentStatus status) {
    switch (status) {
        case ConsentStatus::Unknown:
            return "Unknown";
        case ConsentStatus::NotRequired:
            return "NotRequired";
        case ConsentStatus::Required:
            return "Required";
        case ConsentStatus::Obtained:
            return "Obtained";
    }
    return "Unknown";
}

/// An error of the consent update or of the form.
struct ConsentError {
    int Code = 0;
    std::string Message;
};

/// Callback of the platform: no value on success. Runs on the platform's delivery thread.
using ConsentCallback = std::function<void(std::optional<ConsentError>)>;

/// The consent platform.
class IUserMessagingPlatform {
public:
    virtual ~IUserMessagingPlatform() = default;
    /// Asks the plug-in to deliver its callbacks on the engine's main thread (a wish; the kit marshals anyway).
    virtual void SetMainThreadDelivery(bool enabled) = 0;
    /// Updates the consent information; the callback follows.
    virtual void RequestConsentInfoUpdate(bool tagForUnderAgeOfConsent, ConsentCallback callback) = 0;
    /// The current status.
    virtual ConsentStatus GetConsentStatus() = 0;
    /// Loads and shows the form when required; the callback follows its close.
    virtual void LoadAndShowConsentFormIfRequired(ConsentCallback callback) = 0;
    /// What the user chose in the form (true: consents to ads and analytics storage); nullopt when never asked.
    virtual std::optional<bool> UserConsent() = 0;
};

}  // namespace Services::Ads
