/*
 * Sends one named event per click, with buttonId as its parameter, even when empty.
 */
#include "core/analytics/ClickButtonAnalytics.h"

#include "core/analytics/AppAnalytics.h"

namespace Lumbrix::Analytics {

void ClickButtonAnalytics::OnClick() {
    AppAnalytics::TrackEvent(EventName, {&AppAnalytics::GetParam()->Set(ButtonIdParamName, buttonId)});
}

}  // namespace Lumbrix::Analytics
