#pragma once
#include "engine/core/MonoBehaviour.h"

#include <cstdint>
#include <memory>

namespace Services {
class IDataService;

/// Records when the application was paused; clears it when focus returns.
class NavrokSessionTracker final : public engine::MonoBehaviour {
public:
    /// Stores the data service.
    void Init(std::shared_ptr<IDataService> dataService) { _dataService = std::move(dataService); }
    /// The recorded pause time (local seconds since year 1), 0 when not paused.
    int64_t PausedOnTime() const { return _pausedOnTime; }
    /// Local date and time in whole seconds from the start of year 1.
    static int64_t Now();

    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool hasFocus) override;

private:
    int64_t _pausedOnTime = 0;
    std::shared_ptr<IDataService> _dataService;
};

}  // namespace Services
