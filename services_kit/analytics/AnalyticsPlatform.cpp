/*
 * Keeps one process-wide slot for the attribution SDK behind a mutex, with SetAdjust, the desktop
 * installer and Reset all writing through the same locked setter.
 */
#include "services_kit/analytics/AnalyticsPlatform.h"

#include "services_kit/analytics/standins/StandinAdjust.h"

#include <mutex>

namespace Services::Analytics {
namespace {
std::mutex gMutex;
std::shared_ptr<IAdjust> gAdjust;
}  // namespace

std::shared_ptr<IAdjust> AnalyticsPlatform::Adjust() {
    std::lock_guard guard(gMutex);
    // Hands out a shared copy, so a caller keeps its SDK alive after the slot changes.
    return gAdjust;
}
void AnalyticsPlatform::SetAdjust(std::shared_ptr<IAdjust> value) {
    std::lock_guard guard(gMutex);
    gAdjust = std::move(value);
}

void AnalyticsPlatform::InstallDesktopStandIns(std::shared_ptr<Services::Standins::StandinJournal> journal) {
    using Services::Standins::StandinDeliveryThread;
    SetAdjust(std::make_shared<Standins::StandinAdjust>(journal, StandinDeliveryThread::OnGameClock()));
}

void AnalyticsPlatform::Reset() { SetAdjust(nullptr); }

}  // namespace Services::Analytics
