#pragma once
#include "services_kit/ads/IUserMessagingPlatform.h"

#include <mutex>
#include <optional>

namespace Services::Analytics {

/// Start-up timing of the process: the engine's start-up phases, the publisher client's start and the first
/// consent status; also creates the kit's persistent user id. Written during start-up on the main thread.
class SystemLoadTracking {
public:
    static constexpr const char* UserIdKey = "Navrok_FirebaseUserId";

    struct Times {
        float SubsystemRegistration = 0, SubsystemRegistrationActivity = 0;
        float AfterAssembliesLoaded = 0, AfterAssembliesLoadedActivity = 0;
        float BeforeSplashScreen = 0, BeforeSplashScreenActivity = 0;
        float RuntimeInitialized = 0, RuntimeInitializedActivity = 0;
        float SkelvarInitStarted = 0, SkelvarInitialized = 0, SkelvarInitializedActivity = 0;
        float ApplovinMaxInitStartTime = 0;
        std::optional<Ads::ConsentStatus> ConsentStatus;
    };

    /// A copy of the stored times.
    static Times State();
    static void OnSubsystemRegistration();
    /// Also creates the user id.
    static void OnAfterAssembliesLoaded();
    static void OnBeforeSplashScreen();
    static void OnRuntimeInitialized();
    static void OnSkelvarInitStarted();
    static void OnSkelvarInitialized();
    static void SetApplovinMaxInitStartTime(float seconds);
    /// Keeps the first status only.
    static void HandleConsentStatusUpdate(Ads::ConsentStatus status);
    /// Creates and saves a ULID under UserIdKey when there is none.
    static void SetupUserId();
    static void ResetForTests();
};

}  // namespace Services::Analytics
