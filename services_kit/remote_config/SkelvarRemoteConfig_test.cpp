/*
 * Drives the configuration routine against a loopback HTTP server and checks what ends up applied,
 * cached and logged. A test first writes settings that name the endpoint, then plants a cache or
 * packaged copy, and last runs the routine or the local load. The applied document and the
 * client's state are static, so loops over several cases reset both classes before each pass. The
 * three sample documents carry the versions 7, 8 and 3, which lets one version check tell which
 * source won.
 */
#include "services_kit/remote_config/SkelvarRemoteConfig.h"

#include "services_kit/core/testing/KitFixture.h"
#include "services_kit/remote_config/DataService.h"
#include "services_kit/remote_config/Skelvar.h"

#include "engine/platform/Application.h"
#include "testing/LoopbackHttpServer.h"

#include <gtest/gtest.h>

namespace Services::RemoteConfig {
namespace {

using engine::test::HttpReply;
using engine::test::LoopbackHttpServer;

// Turns cmp off, against its default of true, so a false value later proves that this text was
// applied.
const char* kCached = R"({"version":"7","debug":false,"game_config":{"cmp":{"enabled":false},"score":1}})";
// Leaves out cmp and spans two lines: the first shows defaults returning, the second that the
// cache keeps the answer's exact whitespace.
const char* kDownloaded = R"({"version":"8","debug":true,"game_config":{"exceptionTracking":{"enabled":true},"score":2},
  "localization":[{"code":"hello","en":"Hi {1}"}]})";
const char* kPackaged = R"({"version":"3","game_config":{"score":0}})";

/// A game record parsed from game_config, as the game's records are.
struct ScoreConfig : NavrokConfig {
    // The default differs from the scores 0, 1 and 2 in the sample documents, so a record that was
    // never filled can't pass for a parsed one.
    int score = -1;
    ENGINE_FIELDS(ScoreConfig, score)
};

// The delay holds the answer back, which lets a test look at the client while the request is still
// open or force a time-out.
HttpReply Reply(int status, std::string body, double delaySeconds = 0) {
    HttpReply reply;
    reply.status = status;
    reply.body = std::move(body);
    reply.contentType = "application/json";
    reply.delaySeconds = delaySeconds;
    return reply;
}

class SkelvarRemoteConfigTest : public testing::KitFixture {
public:
    std::string Version() const { return engine::Application::Version(); }
    // Gives "GameConfig_g1_" plus the application version, so a cache written under another
    // version would not be found.
    std::string CacheName() const { return SkelvarRemoteConfig::ConfigName("g1", Version()); }
    std::filesystem::path CachePath() const { return Data().Path() / CacheName(); }
    // The assertion ends only this helper on failure; the calling test is marked failed but runs
    // on.
    void WriteCache(const std::string& text) { ASSERT_TRUE(engine::Files::WriteAllText(CachePath(), text)); }
    // The fallback text equals none of the sample documents, so a comparison with one of them
    // fails when the file is absent.
    std::string ReadCache() const { return engine::Files::ReadAllText(CachePath()).value_or("<missing>"); }
    // The route is the path without the query, since the request id in the query is not known in
    // advance.
    void Serve(HttpReply reply) { server.Get("/mobile/configs/g1/" + Version(), std::move(reply)); }
    void UseServer() { WriteSettings(server.Url("/mobile/configs/")); }

    /// Runs the routine to its end and reports whether it ended in time.
    bool RunRoutine(bool firstConfigLoaded) {
        // Starting the routine is not enough for a download to finish: frames have to be stepped,
        // and `initialized` is the end signal. With firstConfigLoaded true that flag is set before
        // the request ends, so this helper suits the false case.
        Run(SkelvarRemoteConfig::RemoteConfigRoutine(firstConfigLoaded));
        return StepUntil([] { return SkelvarRemoteConfig::initialized(); });
    }
    bool Logged(engine::LogType type, const std::string& text) { return log_.Contains(type, text); }

    LoopbackHttpServer server;
};

// Follows the full path: cache 7 is applied, then answer 8 replaces it and is written to disk. The
// local flag stays true after the download, because it records that a local copy was applied at
// some point.
TEST_F(SkelvarRemoteConfigTest, OkAnswerIsAppliedOnTopOfTheCacheAndCachedVerbatim) {
    UseServer();
    WriteCache(kCached);
    Serve(Reply(200, kDownloaded));
    ASSERT_TRUE(RunRoutine(false));

    EXPECT_EQ(SkelvarRemoteConfig::version(), "8");
    EXPECT_TRUE(Skelvar::debugDevice());
    EXPECT_TRUE(Skelvar::isLocalConfig());  // the cache was applied first
    EXPECT_TRUE(Skelvar::remoteConfig().exceptionTracking.enabled);
    EXPECT_TRUE(Skelvar::remoteConfig().cmp.enabled);  // the download replaces the whole record
    // Placeholders count from 1: "Hi {1}" with the single argument "you" gives "Hi you".
    EXPECT_EQ(Skelvar::GetLocalizedText("hello", "you"), "Hi you");
    EXPECT_EQ(ReadCache(), kDownloaded);
    EXPECT_EQ(Skelvar::savedSettings().remoteConfigLoadedVersion, Version());
    EXPECT_TRUE(Logged(engine::LogType::Log, "[SkelvarRemoteConfig] Local config loaded"));
    EXPECT_TRUE(Logged(engine::LogType::Log, "[SkelvarRemoteConfig] Configuration response: " +
                                                     std::to_string(std::string(kDownloaded).size()) + " bytes"));
}

TEST_F(SkelvarRemoteConfigTest, RequestCarriesTokenRequestIdAndEncodedDeviceIds) {
    UseServer();
    Serve(Reply(200, kDownloaded));
    // Puts an empty document in place, so nothing in the request depends on an earlier
    // configuration.
    Skelvar::ApplyDocument({}, false, false, std::nullopt, false);
    ASSERT_TRUE(RunRoutine(false));
    ASSERT_EQ(server.RequestCount(), 1u);
    const auto request = server.Requests()[0];
    EXPECT_EQ(request.Header("Authorization"), "Bearer tok.en.value");
    const auto& id = request.query.at("request_id");
    // The accepted range is 100000000 up to but not including 900000000, so the id has nine digits
    // and no leading zero.
    ASSERT_EQ(id.size(), 9u);
    EXPECT_GE(std::stoi(id), 100000000);
    EXPECT_LT(std::stoi(id), 900000000);
    // Only the presence of the keys is checked; an id may be empty and its key is still sent.
    EXPECT_TRUE(request.query.count("device_idfa"));
    EXPECT_TRUE(request.query.count("device_id"));
    // The token never reaches a log line.
    for (const auto& entry : log_.Entries()) EXPECT_EQ(entry.message.find("tok.en.value"), std::string::npos);
}

TEST_F(SkelvarRemoteConfigTest, EndPointPercentEncodesTheDeviceIds) {
    WriteSettings("https://cfg.example/mobile/configs/");
    auto url = SkelvarRemoteConfig::GetEndPoint();
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test. It stops before the request id's value, which the test can't predict.
    EXPECT_EQ(url.rfind("https://cfg.example/mobile/configs/g1/" + Version() + "?request_id=", 0), 0u) << url;
    EXPECT_NE(url.find("&device_idfa=&device_id="), std::string::npos) << url;
}

// Each case breaks the download in one way and must leave the same result: version 7 applied and
// the cache file untouched. The case's arrange step runs after the common set-up, so it can
// replace the server address or the time-out.
TEST_F(SkelvarRemoteConfigTest, FailedDownloadsKeepTheLocalCopyAndTheCacheByteIdentical) {
    struct Case {
        const char* name;
        std::function<void(SkelvarRemoteConfigTest&)> arrange;
        engine::LogType type;
        std::string line;
    } cases[] = {
            {"404", [](auto& t) { t.Serve(Reply(404, "gone")); }, engine::LogType::Log,
             "[SkelvarRemoteConfig] Configuration response: 4 bytes"},
            {"time-out",
             [](auto& t) {
                 // The answer comes after 3 seconds, ten times the limit set here, so the request
                 // ends by time-out and not by a slow success.
                 SkelvarRemoteConfig::SetRequestTimeout(0.3);
                 t.Serve(Reply(200, kDownloaded, 3));
             },
             engine::LogType::Error, "[SkelvarRemoteConfig] Error: "},
            {"refused",
             [](auto& t) {
                 // Overwrites the address that UseServer wrote, so the request goes to a port that
                 // refuses connections.
                 t.WriteSettings("http://127.0.0.1:" + std::to_string(LoopbackHttpServer::RefusedPort()) +
                                 "/mobile/configs/");
             },
             engine::LogType::Error, "[SkelvarRemoteConfig] Error: "},
            {"not json", [](auto& t) { t.Serve(Reply(200, "<html>oops</html>")); }, engine::LogType::Error,
             "[SkelvarRemoteConfig] Failed to download remote config"},
            {"json but not an object", [](auto& t) { t.Serve(Reply(200, "[1,2]")); }, engine::LogType::Error,
             "[SkelvarRemoteConfig] Failed to download remote config"},
            {"nested 100,000 deep",
             [](auto& t) {
                 // The version key comes before the bad part. A parser that applied members as it
                 // read them would leave version 9 behind, while the check below expects 7. The
                 // same holds for the number case, where 1e400 exceeds the largest double, about
                 // 1.8e308.
                 t.Serve(Reply(200, R"({"version":"9","game_config":)" + std::string(100000, '[') +
                                            std::string(100000, ']') + "}"));
             },
             engine::LogType::Error, "nested deeper than 512 levels"},
            {"number beyond a double", [](auto& t) { t.Serve(Reply(200, R"({"version":"9","debug":1e400})")); },
             engine::LogType::Error, "number overflow"},
            {"over the size limit",
             [](auto& t) {
                 // The downloaded sample is longer than 64 bytes, so a valid document is refused
                 // for its size alone.
                 SkelvarRemoteConfig::SetMaxResponseBytes(64);
                 t.Serve(Reply(200, kDownloaded));
             },
             engine::LogType::Error, "[SkelvarRemoteConfig] Error: Response body larger than the limit of 64 bytes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without these resets a case could pass on the document, flags or log lines left by the
        // one before it.
        SkelvarRemoteConfig::ResetForTests();
        SkelvarRemoteConfig::SetRequestTimeout(2.0);
        Skelvar::ResetForTests();
        log_.Clear();
        // The line that names what went wrong is the only error: nothing also calls it malformed.
        UseServer();
        // Written anew for each case, so the byte comparison below starts from a known file.
        WriteCache(kCached);
        c.arrange(*this);
        ASSERT_TRUE(RunRoutine(false));
        EXPECT_TRUE(Logged(c.type, c.line));
        // The 404 case is reported as an ordinary log line with the body's size, "gone" being 4
        // bytes, so the error count applies to the other cases only.
        if (c.type == engine::LogType::Error) {
            EXPECT_EQ(log_.Count(engine::LogType::Error), 1u);
        }
        EXPECT_EQ(ReadCache(), kCached);
        EXPECT_EQ(SkelvarRemoteConfig::version(), "7");
        EXPECT_FALSE(Skelvar::remoteConfig().cmp.enabled);
        EXPECT_TRUE(Skelvar::isLocalConfig());
    }
}

// With no source at all the routine must still end, or the client would wait forever. The version
// stays empty, the built-in defaults hold, and a custom record is null because there is no
// game_config text to parse.
TEST_F(SkelvarRemoteConfigTest, FirstStartWithoutNetworkOrPackagedCopyRunsOnDefaults) {
    WriteSettings("http://127.0.0.1:" + std::to_string(LoopbackHttpServer::RefusedPort()) + "/mobile/configs/");
    ASSERT_TRUE(RunRoutine(false));
    EXPECT_EQ(SkelvarRemoteConfig::version(), "");
    EXPECT_FALSE(Skelvar::isLocalConfig());
    EXPECT_EQ(Skelvar::remoteConfig().sessionTracking.minimalGapBetweenSessions, 120);
    EXPECT_FALSE(Skelvar::remoteConfigJson().has_value());
    EXPECT_TRUE(Logged(engine::LogType::Error, "[SkelvarRemoteConfig] Error: "));
    DataService data(Navrok::Settings(), Navrok::Logger());
    EXPECT_EQ(data.GetCustomConfig<ScoreConfig>(), nullptr);
}

TEST_F(SkelvarRemoteConfigTest, PackagedCopyServesWhenTheCacheIsMissingOrDamaged) {
    WriteSettings("http://127.0.0.1:" + std::to_string(LoopbackHttpServer::RefusedPort()) + "/mobile/configs/");
    // The packaged resource has the cache's name plus ".json", and lives with the content instead
    // of the data folder.
    WriteContent(CacheName() + ".json", kPackaged);
    // The empty string means that no cache file is written. It has to come first, because the
    // second pass leaves its damaged file in the data folder.
    for (const char* cache : {"", "{broken"}) {
        SCOPED_TRACE(cache);
        SkelvarRemoteConfig::ResetForTests();
        Skelvar::ResetForTests();
        if (*cache) WriteCache(cache);
        SkelvarRemoteConfig::LoadLocalGameConfig("g1", Version());
        EXPECT_EQ(SkelvarRemoteConfig::version(), "3");
        EXPECT_TRUE(Skelvar::isLocalConfig());
    }
    // Checked after the loop, since the damaged cache is what raises the error; a missing one is a
    // normal state.
    EXPECT_TRUE(Logged(engine::LogType::Error, "[SkelvarRemoteConfig] LoadLocalGameConfig exception: "));
}

TEST_F(SkelvarRemoteConfigTest, AfterAnUpdateTheClientGoesOnAtOnceAndTheDownloadIsOnlyCached) {
    UseServer();
    WriteCache(kCached);
    // The delay keeps the request open while the two checks after the start run.
    Serve(Reply(200, kDownloaded, 0.3));
    Run(SkelvarRemoteConfig::RemoteConfigRoutine(true));
    EXPECT_TRUE(SkelvarRemoteConfig::initialized());  // released before the request ends
    EXPECT_EQ(SkelvarRemoteConfig::version(), "7");
    ASSERT_TRUE(StepUntil([&] { return ReadCache() == kDownloaded; }));
    // Extra frames after the cache write give a late, unwanted apply the chance to show; version 7
    // must survive them.
    Step(2);
    EXPECT_EQ(SkelvarRemoteConfig::version(), "7");  // not applied in this process
    // Recorded, so the next start on this version applies downloads again.
    EXPECT_EQ(Skelvar::savedSettings().remoteConfigLoadedVersion, Version());
}

// Only the local load runs here, so the address is never contacted.
TEST_F(SkelvarRemoteConfigTest, CustomRecordsParseOnceFromGameConfigText) {
    WriteCache(kCached);
    WriteSettings("https://cfg.example/mobile/configs/");
    SkelvarRemoteConfig::LoadLocalGameConfig("g1", Version());
    DataService data(Navrok::Settings(), Navrok::Logger());
    auto first = data.GetCustomConfig<ScoreConfig>();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->score, 1);
    // Compares pointers, not contents: the second call must hand back the stored record instead of
    // parsing the text again.
    EXPECT_EQ(data.GetCustomConfig<ScoreConfig>(), first);
    EXPECT_FALSE(data.GameConfig().cmp.enabled);
}

}  // namespace
}  // namespace Services::RemoteConfig
