/*
 * Checks the data service against stored preferences and the shared configuration state. The cases
 * cover a first and a later start, the upper limit of the session number, and getters that follow
 * a configuration applied after the service was built.
 */
#include "services_kit/remote_config/DataService.h"

#include "services_kit/core/testing/KitFixture.h"
#include "services_kit/logger/LoggerService.h"

#include "engine/platform/Application.h"

#include <gtest/gtest.h>

#include <limits>

namespace Services::RemoteConfig {
namespace {

class DataServiceTest : public testing::KitFixture {};

TEST_F(DataServiceTest, FirstStartStoresTheInitialVersionAndLaterStartsReadIt) {
    // Puts the shared configuration back to default values, so that version "5" can only come from
    // the file written next.
    Skelvar::ApplyDocument({}, false, false, std::nullopt, false);
    // The file name carries the same game id and application version that are passed to
    // LoadLocalGameConfig below.
    WriteContent("GameConfig_g1_" + engine::Application::Version() + ".json", R"({"version":"5"})");
    WriteSettings("https://x/mobile/configs/");
    SkelvarRemoteConfig::LoadLocalGameConfig("g1", engine::Application::Version());
    DataService first(Navrok::Settings(), Navrok::Logger());
    EXPECT_TRUE(first.IsFirstGameStart());
    EXPECT_EQ(first.InitialConfigVersion(), "5");
    EXPECT_EQ(first.CurrentConfigVersion(), "5");
    EXPECT_EQ(first.SessionSerialNumber(), 1);

    // The preferences survive this reset, which is why the second service still reports "5" as
    // initial version while its current version is empty.
    SkelvarRemoteConfig::ResetForTests();  // a later start on another configuration version
    DataService second(Navrok::Settings(), Navrok::Logger());
    EXPECT_FALSE(second.IsFirstGameStart());
    EXPECT_EQ(second.InitialConfigVersion(), "5");
    EXPECT_EQ(second.CurrentConfigVersion(), "");
    EXPECT_EQ(second.SessionSerialNumber(), 2);
    EXPECT_EQ(second.GenerateNextSessionSerialNumber(), 3);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(DataService::SessionNumberKey), 3);

    // Both services set both keys, yet one entry per key is expected, holding the value from the
    // second service.
    auto keys = std::dynamic_pointer_cast<Logging::LoggerService>(Navrok::Logger())->CustomKeys();
    EXPECT_EQ(keys,
              (std::vector<std::pair<std::string, std::string>>{{"initial_config", "5"}, {"current_config", ""}}));
}

TEST_F(DataServiceTest, SessionNumberStopsAtTheLargestInt) {
    WriteSettings("https://x/mobile/configs/");
    // Starts at the limit, so both the constructor's draw and the explicit one must stay there
    // instead of wrapping to a negative number.
    engine::PlayerPrefs::SetInt(DataService::SessionNumberKey, std::numeric_limits<int>::max());
    DataService data(Navrok::Settings(), Navrok::Logger());
    EXPECT_EQ(data.SessionSerialNumber(), std::numeric_limits<int>::max());
    EXPECT_EQ(data.GenerateNextSessionSerialNumber(), std::numeric_limits<int>::max());
}

TEST_F(DataServiceTest, RecordsFollowTheLiveConfigurationAndFlagsComeFromSettings) {
    WriteSettings("https://x/mobile/configs/");
    DataService data(Navrok::Settings(), Navrok::Logger());
    EXPECT_EQ(data.AdConfig().skipAfterAppStart, 30);
    RemoteGameConfig config;
    config.adConfig.skipAfterAppStart = 3;
    config.cmp.enabled = false;
    // The service already exists at this point; the checks below pass only if its getters read the
    // shared state at each call.
    Skelvar::ApplyDocument(config, false, false, std::nullopt, false);
    EXPECT_EQ(data.AdConfig().skipAfterAppStart, 3);
    EXPECT_FALSE(data.CmpConfig().enabled);
    EXPECT_TRUE(data.AppFlags().sendAdRevenue);
}

}  // namespace
}  // namespace Services::RemoteConfig
