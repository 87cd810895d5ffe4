#pragma once

namespace DevTools::Tuning {

/// The game's static forwarder to the tuning system.
class AutoConfigs {
public:
    /// Forces (or stops forcing) the declared tuning defaults; see AutoConfigManager.
    static void SetForceDefaultAutoConfigValues(bool force);
};

}  // namespace DevTools::Tuning
