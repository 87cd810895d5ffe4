#pragma once
#include "services_kit/analytics/IAdjust.h"

#include <memory>

namespace Services::Standins {
class StandinJournal;
}

namespace Services::Analytics {

/// The attribution SDK the pipeline starts; missing, Adjust counts as disabled.
class AnalyticsPlatform {
public:
    static std::shared_ptr<IAdjust> Adjust();
    static void SetAdjust(std::shared_ptr<IAdjust> value);
    /// The desktop stand-in, writing to journal.
    static void InstallDesktopStandIns(std::shared_ptr<Services::Standins::StandinJournal> journal);
    static void Reset();
};

}  // namespace Services::Analytics
