#include "core/analytics/GameplayEventSenders.h"

#include <gtest/gtest.h>

#include "core/analytics/AppAnalytics.h"
#include "core/analytics/IAnalytics.h"

namespace Lumbrix::Analytics {
namespace {

struct Names final : IAnalytics {
    std::vector<std::string> events;
    void TrackEvent(const std::string& name, const ParamList& parameters) override {
        std::string line = name + ":";
        for (const Param* p : parameters) {
            line += " " + p->Name;
            if (p->HasStringValue) line += "=" + p->StringValue;
            if (p->HasLongValue) line += "=" + std::to_string(p->LongValue);
        }
        events.push_back(line);
    }
    void TrackTypedEvent(std::type_index, std::shared_ptr<const Services::Analytics::IAnalyticsEvent>,
                         EventExtender) override {}
    int MaxParameterLength() const override { return 1000; }
    void TrackLevelStart(int, const std::string&, const ParamList&) override {}
    void TrackLevelComplete(int, const std::string&, float, const ParamList&) override {}
    void TrackLevelFail(int, const std::string&, const ParamList&) override {}
};

class SendersTest : public ::testing::Test {
protected:
    SendersTest() { AppAnalytics::SetBackendsForTests({backend}); }
    ~SendersTest() override { AppAnalytics::ResetForTests(); }
    std::shared_ptr<Names> backend = std::make_shared<Names>();
};

TEST_F(SendersTest, AppStartCarriesAnUnknownPlatformOnThePhone) {
    AppStartAnalytics::TrackAppStartEvent();
    ASSERT_FALSE(backend->events.empty());
    EXPECT_EQ(backend->events[0].rfind("app_start: platform=unknown headset=", 0), 0u) << backend->events[0];
}

TEST_F(SendersTest, StencilZonesTestRightThenLeftThenHead) {
    const std::string names[] = {"RightHand", "LeftEar", "HeadMesh", "NoseTip", "Torso"};
    const char* zones[] = {"right_hand", "left_hand", "head", "head", "unknown"};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(TattooStencilAnalytics::DefineTattooZoneId(&names[i]), zones[i]);
    EXPECT_EQ(TattooStencilAnalytics::DefineTattooZoneId(nullptr), "unknown");
}

TEST_F(SendersTest, ItemDropReportsActivationsOfThisGrabAndForgetsTheRecord) {
    const auto now = std::chrono::system_clock::now();
    GrabbableItemAnalytics::TrackGrabEvent("clipper");
    GrabbableItemAnalytics::OnToolActivated("clipper");
    GrabbableItemAnalytics::OnToolDeactivated("clipper", now - std::chrono::milliseconds(300));
    GrabbableItemAnalytics::OnToolActivated("clipper");
    GrabbableItemAnalytics::OnToolDeactivated("clipper", now - std::chrono::milliseconds(300));
    GrabbableItemAnalytics::TrackDropEvent("clipper", now - std::chrono::seconds(2));
    ASSERT_FALSE(backend->events.empty());
    const auto& e = backend->events.back();
    EXPECT_EQ(e.rfind("item_drop: chapter_id=none item_id=clipper time_held=", 0), 0u) << e;
    EXPECT_NE(e.find("activations_count=2 time_activated_ms=6"), std::string::npos) << e;
    EXPECT_EQ(GrabbableItemAnalytics::ItemsData().count("clipper"), 0u);
}

}  // namespace
}  // namespace Lumbrix::Analytics
