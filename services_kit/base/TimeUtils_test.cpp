#include "services_kit/base/TimeUtils.h"

#include "services_kit/core/testing/KitFixture.h"

#include <gtest/gtest.h>

namespace Services {
namespace {

class TimeUtilsTest : public testing::KitFixture {};

TEST_F(TimeUtilsTest, ReadsMillisecondsFromThePlatformClassAsSeconds) {
    // Two different values show that each method reads its own counter; both results, 2.5 and
    // 0.75, are exact in a float.
    timeUtils->SetFixed(2500, 750);
    EXPECT_FLOAT_EQ(TimeUtils::GetSecondsSinceProcessStarted(), 2.5f);
    EXPECT_FLOAT_EQ(TimeUtils::GetSecondsSinceEnginePlayerActivityCreation(), 0.75f);
}

TEST_F(TimeUtilsTest, MissingClassGivesZeroAndOneErrorLine) {
    NavrokPlatform::SetTimeUtilsClass(nullptr);
    EXPECT_EQ(TimeUtils::GetSecondsSinceProcessStarted(), 0.0f);
    // The count is taken before the second failing call below, which logs a line of its own.
    ASSERT_EQ(log_.Count(engine::LogType::Error), 1u);
    EXPECT_TRUE(log_.Contains(engine::LogType::Error,
                              "[TimeUtils] GetSecondsSinceProcessStarted  java.lang.ClassNotFoundException: "
                              "com.quorrel.navrok.TimeUtils"));
    timeUtils->SetFailure("boom");
    NavrokPlatform::SetTimeUtilsClass(timeUtils);
    EXPECT_EQ(TimeUtils::GetSecondsSinceEnginePlayerActivityCreation(), 0.0f);
    EXPECT_TRUE(log_.Contains(engine::LogType::Error, "[TimeUtils] GetSecondsSinceEnginePlayerActivityCreation boom"));
}

TEST_F(TimeUtilsTest, PerformanceClassFallsBackToUnknownAndLanguageFailuresPropagate) {
    auto system = std::make_shared<Standins::StandinNavrokSystemUtils>();
    NavrokPlatform::SetSystemUtilsClass(system);
    EXPECT_EQ(ApplicationUtils::GetDevicePerformanceClass(), "Medium");
    // A null answer and a thrown failure both end as "Unknown", the first through the empty
    // optional and the second through the catch. The language still answers "de" in the first case
    // because only the performance class is null.
    system->SetAnswers(std::nullopt, "de");
    EXPECT_EQ(ApplicationUtils::GetDevicePerformanceClass(), "Unknown");
    EXPECT_EQ(ApplicationUtils::GetSystemLanguage(), "de");
    system->SetFailure("no class");
    EXPECT_EQ(ApplicationUtils::GetDevicePerformanceClass(), "Unknown");
    EXPECT_THROW(ApplicationUtils::GetSystemLanguage(), std::runtime_error);
    EXPECT_TRUE(ApplicationUtils::IsUIApplicationStateActive());
}

}  // namespace
}  // namespace Services
