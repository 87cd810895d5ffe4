#include "services_kit/analytics/LazyAnalyticsService.h"

#include <utility>

#include "services_kit/analytics/StoreOnlyAnalyticsService.h"

namespace Services::Analytics {

LazyAnalyticsService::LazyAnalyticsService() : _impl(std::make_shared<StoreOnlyAnalyticsService>()) {}

std::shared_ptr<IAnalyticsService> LazyAnalyticsService::Impl() const {
    std::lock_guard guard(_mutex);
    return _impl;
}

std::string LazyAnalyticsService::AdjustAdId() const { return Impl()->AdjustAdId(); }

void LazyAnalyticsService::RegisterEventHandler(std::shared_ptr<IAnalyticsEventHandler> eventHandler) {
    std::lock_guard guard(_mutex);  // keeps a registration from slipping between replay and switch
    _impl->RegisterEventHandler(std::move(eventHandler));
}

void LazyAnalyticsService::TrackEvent(std::type_index type, std::shared_ptr<const IAnalyticsEvent> e,
                                      std::shared_ptr<IAnalyticsEvent::IExtender> eventExtender) {
    std::lock_guard guard(_mutex);
    _impl->TrackEvent(type, std::move(e), std::move(eventExtender));
}

void LazyAnalyticsService::Initialize(std::shared_ptr<IAnalyticsService> analyticsService) {
    std::lock_guard guard(_mutex);
    auto buffer = std::dynamic_pointer_cast<StoreOnlyAnalyticsService>(_impl);
    _impl = analyticsService;  // switch first so a replay failure still leaves the real service in place
    if (!buffer) return;
    for (const auto& handler : buffer->EventHandlers) analyticsService->RegisterEventHandler(handler);
    for (const auto& stored : buffer->Events) analyticsService->TrackEvent(stored.type, stored.event, stored.extender);
}

void LazyAnalyticsService::Release() {
    std::shared_ptr<IAnalyticsService> old;
    {
        std::lock_guard guard(_mutex);
        old = std::exchange(_impl, std::make_shared<StoreOnlyAnalyticsService>());
    }
    // Released outside the lock: the service's destructor may log, and logging may track an event.
}

}  // namespace Services::Analytics
