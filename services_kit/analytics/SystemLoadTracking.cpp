/*
 * Keeps one process-wide record of start-up times behind a mutex. The phase hooks pass member
 * pointers to Stamp, which reads the clocks and writes the chosen fields, while State returns a
 * copy taken under the same lock. The consent status and the MAX start time are written directly.
 * The user id goes to PlayerPrefs and is not part of the record.
 */
#include "services_kit/analytics/SystemLoadTracking.h"

#include "services_kit/base/TimeUtils.h"
#include "services_kit/base/Ulid.h"

#include "engine/io/PlayerPrefs.h"

namespace Services::Analytics {

namespace {
std::mutex gMutex;
SystemLoadTracking::Times gTimes;

// The member pointers choose the fields of gTimes to write; a null activity leaves the activity
// time untouched, as for SkelvarInitStarted, which has no such field.
void Stamp(float SystemLoadTracking::Times::*process, float SystemLoadTracking::Times::*activity) {
    // Both clocks are read before the lock is taken, so time spent waiting for the mutex is not
    // counted.
    const float p = TimeUtils::GetSecondsSinceProcessStarted();
    const float a = activity ? TimeUtils::GetSecondsSinceEnginePlayerActivityCreation() : 0.0f;
    std::lock_guard guard(gMutex);
    gTimes.*process = p;
    if (activity) gTimes.*activity = a;
}
}  // namespace

SystemLoadTracking::Times SystemLoadTracking::State() {
    std::lock_guard guard(gMutex);
    return gTimes;
}

void SystemLoadTracking::OnSubsystemRegistration() {
    Stamp(&Times::SubsystemRegistration, &Times::SubsystemRegistrationActivity);
}
void SystemLoadTracking::OnAfterAssembliesLoaded() {
    Stamp(&Times::AfterAssembliesLoaded, &Times::AfterAssembliesLoadedActivity);
    SetupUserId();
}
void SystemLoadTracking::OnBeforeSplashScreen() {
    Stamp(&Times::BeforeSplashScreen, &Times::BeforeSplashScreenActivity);
}
void SystemLoadTracking::OnRuntimeInitialized() {
    Stamp(&Times::RuntimeInitialized, &Times::RuntimeInitializedActivity);
}
void SystemLoadTracking::OnSkelvarInitStarted() { Stamp(&Times::SkelvarInitStarted, nullptr); }
void SystemLoadTracking::OnSkelvarInitialized() {
    Stamp(&Times::SkelvarInitialized, &Times::SkelvarInitializedActivity);
}
void SystemLoadTracking::SetApplovinMaxInitStartTime(float seconds) {
    std::lock_guard guard(gMutex);
    gTimes.ApplovinMaxInitStartTime = seconds;
}

void SystemLoadTracking::HandleConsentStatusUpdate(Ads::ConsentStatus status) {
    std::lock_guard guard(gMutex);
    if (!gTimes.ConsentStatus) gTimes.ConsentStatus = status;
}

void SystemLoadTracking::SetupUserId() {
    // An id already stored is kept, so it stays the same across launches.
    if (engine::PlayerPrefs::HasKey(UserIdKey)) return;
    engine::PlayerPrefs::SetString(UserIdKey, Ulid::NewUlid().ToString());
    engine::PlayerPrefs::Save();
}

void SystemLoadTracking::ResetForTests() {
    std::lock_guard guard(gMutex);
    gTimes = {};
}

}  // namespace Services::Analytics
