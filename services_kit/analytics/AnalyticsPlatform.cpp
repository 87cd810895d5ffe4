#include "services_kit/analytics/AnalyticsPlatform.h"

#include "services_kit/analytics/standins/StandinAdjust.h"

#include "engine/io/DataFolder.h"

#include <mutex>

namespace Services::Analytics {
namespace {
std::mutex gMutex;
std::shared_ptr<IAdjust> gAdjust;
}  // namespace

std::shared_ptr<IAdjust> AnalyticsPlatform::Adjust() {
    std::lock_guard guard(gMutex);
    return gAdjust;
}
void AnalyticsPlatform::SetAdjust(std::shared_ptr<IAdjust> value) {
    std::lock_guard guard(gMutex);
    gAdjust = std::move(value);
}

void AnalyticsPlatform::InstallDesktopStandIns() {
    using Services::Standins::StandinDeliveryThread;
    auto journal =
            std::make_shared<Services::Standins::StandinJournal>(engine::DataFolder::Path() / "navrok_standins.log");
    auto delivery = std::make_shared<StandinDeliveryThread>(StandinDeliveryThread::Mode::Threaded);
    delivery->SetClock(&Services::Standins::StandinClock::Now);
    SetAdjust(std::make_shared<Standins::StandinAdjust>(journal, delivery));
}

void AnalyticsPlatform::Reset() { SetAdjust(nullptr); }

}  // namespace Services::Analytics
