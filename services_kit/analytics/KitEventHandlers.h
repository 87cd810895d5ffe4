#pragma once

namespace Services::Analytics {

class AnalyticsService;

/// Registers the kit's built-in handlers, one per event type, in their fixed order.
void RegisterKitEventHandlers(AnalyticsService& service);

}  // namespace Services::Analytics
