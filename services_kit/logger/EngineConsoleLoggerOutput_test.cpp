#include "services_kit/logger/EngineConsoleLoggerOutput.h"

#include "services_kit/analytics/StoreOnlyAnalyticsService.h"
#include "services_kit/core/testing/KitFixture.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace Services::Logging {
namespace {

class LoggerOutputsTest : public testing::KitFixture {};

TEST_F(LoggerOutputsTest, EngineOutputWritesWhileItsGateIsOpenAndAddsTheExceptionText) {
    bool open = true;
    // `open` is captured by reference, so changing it later closes the gate of the output already
    // built.
    EngineConsoleLoggerOutput output([&] { return open; });
    output.Log("[A] info");
    output.LogWarning("[A] warn");
    output.LogError("[A] err", nullptr);
    output.LogError("[A] err", std::make_exception_ptr(std::runtime_error("cause")));
    open = false;
    output.Log("[A] hidden");
    const auto entries = log_.Entries();
    // Two plain lines and two errors make four; "[A] hidden" came after the gate closed and must
    // be missing.
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0].type, engine::LogType::Log);
    EXPECT_EQ(entries[1].type, engine::LogType::Warning);
    EXPECT_EQ(entries[2].message, "[A] err ");  // one trailing blank for no exception
    EXPECT_EQ(entries[3].message, "[A] err cause");
}

TEST_F(LoggerOutputsTest, CrashReportingRecordsTheExceptionWithoutTheMessageOrLogsTheLine) {
    CrashlyticsLoggerOutput output;
    output.Log("[A] ignored");
    output.LogError("[A] with cause", std::make_exception_ptr(std::invalid_argument("bad arg")));
    output.LogError("[A] no cause", nullptr);
    output.SetCustomKey("Navrok", "1.5.7");
    // The whole journal is compared, so the ignored info line and the text "[A] with cause" must
    // leave no call behind.
    EXPECT_EQ(journal->Calls(),
              (std::vector<Standins::StandinCall>{{"Crashlytics.RecordException", {"std::invalid_argument", "bad arg"}},
                                                  {"Crashlytics.Log", {"[A] no cause"}},
                                                  {"Crashlytics.SetCustomKey", {"Navrok", "1.5.7"}}}));
}

TEST_F(LoggerOutputsTest, AnalyticsOutputTracksNothingBeforeTheKitIsInitialized) {
    AnalyticsLoggerOutput output(Navrok::Analytics(), [] { return Navrok::Initialized(); });
    output.LogError("[A] early", nullptr);
    auto lazy = std::dynamic_pointer_cast<Analytics::LazyAnalyticsService>(Navrok::Analytics());
    auto buffer = std::dynamic_pointer_cast<Analytics::StoreOnlyAnalyticsService>(lazy->Impl());
    // Before start-up the lazy service should still hold the storing implementation, where an
    // event tracked too early would show up.
    ASSERT_NE(buffer, nullptr);
    EXPECT_TRUE(buffer->Events.empty());
}

}  // namespace
}  // namespace Services::Logging
