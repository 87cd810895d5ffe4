/*
 * Shows the platform's review dialog from a coroutine on the caller's host. ShowRateUsDialog logs,
 * fetches the platform's review object and starts the routine, which checks once a frame for the
 * answer to each step.
 */
#include "services_kit/base/AppStoreService.h"

#include "services_kit/base/ILoggerService.h"

#include "engine/core/MonoBehaviour.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlatformServices.h"
#include "engine/routine/Wait.h"

#include <memory>

namespace Services {
namespace {
engine::Routine ReviewRoutine(std::shared_ptr<engine::IStoreReview> review) {
    // Shared with the callback, so the result outlives the routine if the answer comes late. Empty
    // means no answer yet, as distinct from false for a failed request.
    auto requested = std::make_shared<std::optional<bool>>();
    review->RequestReviewFlow([requested](bool success) { *requested = success; });
    while (!requested->has_value()) co_await engine::Wait::NextFrame();
    if (!**requested) co_return;  // a failed request shows nothing
    auto closed = std::make_shared<bool>(false);
    review->LaunchReviewFlow([closed] { *closed = true; });
    while (!*closed) co_await engine::Wait::NextFrame();
}
}  // namespace

void AppStoreService::ShowRateUsDialog(engine::MonoBehaviour& host) {
    _logger->Log(AppStoreServiceConfig::LoggerOrigin, "Navrok ShowRateUsDialog");
    auto review = engine::Application::Services().storeReview;
    if (!review) return;
    host.StartCoroutine(ReviewRoutine(std::move(review)));
}

}  // namespace Services
