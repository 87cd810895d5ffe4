/*
 * Creates the player id on first request and stores it before reading it back, so later calls
 * return the same id until it is cleared.
 */
#include "core/analytics/AnalyticsPlayerId.h"

#include "engine/io/Guid.h"
#include "engine/io/PlayerPrefs.h"

namespace Lumbrix::Analytics {

std::string AnalyticsPlayerId::Value() {
    if (!engine::PlayerPrefs::HasKey(PlayerIdKey))
        engine::PlayerPrefs::SetString(PlayerIdKey, engine::Guid::NewGuid().ToString("D"));
    return engine::PlayerPrefs::GetString(PlayerIdKey);
}

void AnalyticsPlayerId::Clear() { engine::PlayerPrefs::DeleteKey(PlayerIdKey); }

}  // namespace Lumbrix::Analytics
