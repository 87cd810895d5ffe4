/*
 * Checks that the review is launched after a successful request and not after a failed one. The
 * fixture swaps a recording store review into the application's platform services and restores the
 * saved set when destroyed, so later tests do not see it.
 */
#include "services_kit/base/AppStoreService.h"

#include "services_kit/core/testing/KitFixture.h"

#include "engine/platform/Application.h"
#include "engine/platform/RecordingPlatformServices.h"

#include <gtest/gtest.h>

namespace Services {
namespace {

class AppStoreServiceTest : public testing::KitFixture {
public:
    AppStoreServiceTest() {
        saved_ = engine::Application::Services();
        auto services = saved_;
        // Members are initialised before the constructor body runs, so review already exists here
        // although it is declared further down.
        services.storeReview = review;
        engine::Application::SetServices(services);
    }
    ~AppStoreServiceTest() override { engine::Application::SetServices(saved_); }
    std::shared_ptr<engine::RecordingStoreReview> review = std::make_shared<engine::RecordingStoreReview>();

private:
    engine::PlatformServices saved_;
};

TEST_F(AppStoreServiceTest, LaunchesTheReviewOnlyAfterASuccessfulRequest) {
    for (bool succeeds : {true, false}) {
        review->requestSucceeds = succeeds;
        // Without this reset the launch counted in the first pass would fail the second, which
        // expects 0.
        review->launchCount = 0;
        auto* host = engine::GameObject::Create("popup")->AddComponent<testing::RoutineHost>();
        AppStoreService(Navrok::Logger()).ShowRateUsDialog(*host);
        Step(3);
        EXPECT_EQ(review->launchCount, succeeds ? 1 : 0);
    }
    EXPECT_TRUE(log_.Contains(engine::LogType::Log, "[AppStoreService] Navrok ShowRateUsDialog"));
}

}  // namespace
}  // namespace Services
