#pragma once
#include "services_kit/analytics/IAdjust.h"

#include <memory>

namespace Services::Analytics {

/// The attribution SDK the pipeline starts; missing, Adjust counts as disabled.
class AnalyticsPlatform {
public:
    static std::shared_ptr<IAdjust> Adjust();
    static void SetAdjust(std::shared_ptr<IAdjust> value);
    /// The desktop stand-in, writing to "navrok_standins.log" in the data folder.
    static void InstallDesktopStandIns();
    static void Reset();
};

}  // namespace Services::Analytics
