#pragma once
#include "engine/core/MonoBehaviour.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace Services {
class IDataService;

/// Records when the application was paused; clears it when focus returns.
class NavrokSessionTracker final : public engine::MonoBehaviour {
public:
    /// Stores the data service and the kit's readiness (its focus check runs only once the kit is up).
    void Init(std::shared_ptr<IDataService> dataService, std::function<bool()> kitInitialized) {
        _dataService = std::move(dataService);
        _kitInitialized = std::move(kitInitialized);
    }
    /// The recorded pause time (local seconds since year 1), 0 when not paused.
    int64_t PausedOnTime() const { return _pausedOnTime; }
    /// Local date and time in whole seconds from the start of year 1.
    static int64_t Now();

    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool hasFocus) override;

private:
    int64_t _pausedOnTime = 0;
    std::shared_ptr<IDataService> _dataService;
    std::function<bool()> _kitInitialized;
};

}  // namespace Services
