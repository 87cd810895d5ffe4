/*
 * Stamps the moment the application loses the foreground and resets the stamp to 0 when focus
 * returns. A pause and a focus loss both write the same field, so the later of the two wins; the
 * end of a pause alone leaves it standing.
 */
#include "services_kit/base/NavrokSessionTracker.h"

#include "services_kit/base/IDataService.h"

#include "engine/core/Time.h"

#include <chrono>
#include <ctime>

namespace Services {

int64_t NavrokSessionTracker::Now() {
    // At the Unix epoch in a zone one hour ahead of UTC this gives 0 + 3600 + 62135596800 =
    // 62135600400. The offset belongs to the moment read, so a daylight-saving change between two
    // readings shows up in their difference.
    constexpr int64_t kUnixEpochFromYearOne = 62135596800;
    const auto now = engine::Time::UtcNow();
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    return static_cast<int64_t>(t) + local.tm_gmtoff + kUnixEpochFromYearOne;
}

void NavrokSessionTracker::OnApplicationPause(bool paused) {
    if (paused) _pausedOnTime = Now();
}

void NavrokSessionTracker::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus) {
        _pausedOnTime = Now();
        return;
    }
    if (_kitInitialized && _kitInitialized() && _pausedOnTime > 0 && _dataService) {
        // Read for a future new-session rule; nothing acts on them yet.
        [[maybe_unused]] const auto now = Now();
        [[maybe_unused]] const auto tracking = _dataService->SessionTracking();
    }
    _pausedOnTime = 0;
}

}  // namespace Services
