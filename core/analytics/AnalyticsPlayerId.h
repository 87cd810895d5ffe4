#pragma once

#include <string>

namespace Lumbrix::Analytics {

/// A random player id kept in the preferences.
struct AnalyticsPlayerId {
    static constexpr const char* PlayerIdKey = "player_id";
    /// The stored id; a new lower-case GUID is stored first when there is none.
    static std::string Value();
    /// Forgets the id.
    static void Clear();
};

}  // namespace Lumbrix::Analytics
