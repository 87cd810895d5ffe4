#pragma once

#include <functional>

#include "engine/core/MonoBehaviour.h"

namespace Game::Mobile {

/// The tuning-values view of the debug screens: it removes itself when the tuning system has no entries.
class AutoConfigsViewController final : public engine::MonoBehaviour {
public:
    /// Whether the tuning system has any entries; the developer tools install it. Unset, there are none (as without
    /// the tuning settings asset).
    using EntriesCheck = std::function<bool()>;
    static void SetHasAnyEntries(EntriesCheck check);
    static bool HasAnyEntries();

    void OnStarted() override;
};

}  // namespace Game::Mobile
