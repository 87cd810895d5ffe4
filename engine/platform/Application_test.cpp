/*
 * Tests the static application interface against a temporary data folder, with the shared state
 * reset around each fixture test. Calling Reset within a test plays the part of a program restart:
 * cached values go, while files in the folder stay. Platform services are checked through
 * recording doubles that let the test decide when asynchronous work finishes, and warnings through
 * a captured log.
 */
#include "engine/platform/Application.h"

#include <gtest/gtest.h>

#include "engine/io/DataFolder.h"
#include "engine/io/Files.h"
#include "engine/io/Log.h"
#include "engine/platform/RecordingPlatformServices.h"
#include "testing/TempDir.h"

namespace engine {
namespace {

class ApplicationTest : public ::testing::Test {
protected:
    // The data folder is redirected so that the device id is made in the temporary folder and not
    // in the user's own.
    void SetUp() override {
        DataFolder::SetPath(_dir.Path());
        Application::Reset();
    }
    // The application state and the data folder path are static and would otherwise carry over
    // into later tests. _dir is destroyed after this runs, so the path no longer points to it by
    // then.
    void TearDown() override {
        Application::Reset();
        DataFolder::ResetPath();
    }
    test::TempDir _dir;
};

TEST_F(ApplicationTest, DeviceIdIsStableAcrossRunsAndRepairedWhenBroken) {
    std::string id = Application::DeviceUniqueIdentifier();
    EXPECT_EQ(id.size(), 32u);
    // Answered from memory; the call after Reset below has to go through the file.
    EXPECT_EQ(Application::DeviceUniqueIdentifier(), id);
    Application::Reset();  // a new run reads the stored id
    EXPECT_EQ(Application::DeviceUniqueIdentifier(), id);
    EXPECT_EQ(Files::ReadAllText(_dir / "device-id"), id);

    // Seven letters are not 32 hex digits, so this content must be refused and replaced.
    ASSERT_TRUE(Files::WriteAllText(_dir / "device-id", "garbage"));
    // Without this, the cached id would be returned and the damaged file not looked at.
    Application::Reset();
    // The warning is expected, so it is kept off stderr and caught by the sink instead.
    Log::SetStderrEnabled(false);
    CapturingLogSink log;
    std::string fresh = Application::DeviceUniqueIdentifier();
    Log::SetStderrEnabled(true);
    EXPECT_NE(fresh, id);
    EXPECT_EQ(fresh.size(), 32u);
    EXPECT_TRUE(log.Contains(LogType::Warning, "device id"));
    // The repaired id must also reach the file, or the next run would make yet another one.
    EXPECT_EQ(Files::ReadAllText(_dir / "device-id"), fresh);
}

TEST_F(ApplicationTest, InfoSetByTheApplicationIsReported) {
    ApplicationInfo info;
    info.version = "1.2.3";
    info.platform = RuntimePlatform::Android;
    info.systemLanguage = SystemLanguage::German;
    Application::SetInfo(info);
    EXPECT_EQ(Application::Version(), "1.2.3");
    EXPECT_TRUE(Application::IsMobilePlatform());
    EXPECT_EQ(Application::SystemLanguage(), SystemLanguage::German);
    // Drops the info set above, whose operating system text was empty. A non-empty text afterwards
    // therefore shows that desktop detection ran.
    Application::Reset();
    EXPECT_FALSE(Application::IsMobilePlatform());
    EXPECT_FALSE(Application::OperatingSystem().empty());
}

TEST_F(ApplicationTest, LanguageFromLocale) {
    // Covers an encoding suffix, a bare language, both Chinese variants and a language that is
    // well formed but not in the table. "C" and the empty text match no code either.
    const std::pair<const char*, SystemLanguage> cases[] = {
            {"de_DE.UTF-8", SystemLanguage::German},
            {"pt_BR", SystemLanguage::Portuguese},
            {"zh_TW.UTF-8", SystemLanguage::ChineseTraditional},
            {"zh_CN", SystemLanguage::ChineseSimplified},
            {"en", SystemLanguage::English},
            {"nb_NO", SystemLanguage::Norwegian},
            {"C", SystemLanguage::Unknown},
            {"hi_IN", SystemLanguage::Unknown},
            {"", SystemLanguage::Unknown},
    };
    for (const auto& [locale, language] : cases) EXPECT_EQ(SystemLanguageFromLocale(locale), language) << locale;
    // Pins the last number of the enum, since the values are stored and cast elsewhere; inserting
    // a language before it would fail here.
    EXPECT_EQ(static_cast<int>(SystemLanguage::Unknown), 42);
    EXPECT_EQ(SystemLanguageName(SystemLanguage::English), "English");
    EXPECT_EQ(SystemLanguageName(SystemLanguage::Unknown), "Unknown");
}

TEST_F(ApplicationTest, FrameRateQualityAndReachability) {
    EXPECT_EQ(Application::TargetFrameRate(), -1);
    Application::SetTargetFrameRate(30);
    EXPECT_EQ(Application::TargetFrameRate(), 30);
    Application::SetQualityLevel(0);
    EXPECT_EQ(Application::QualityLevel(), 0);
    Application::SetQualityLevel(9);
    EXPECT_EQ(Application::QualityLevel(), 1);  // clamped to the two default levels
    // The override makes the answer independent of the network of the machine running the test.
    Application::SetInternetReachabilityOverride(NetworkReachability::NotReachable);
    EXPECT_EQ(Application::InternetReachability(), NetworkReachability::NotReachable);
}

TEST_F(ApplicationTest, ServicesAreReplaceableWithRecordingDoubles) {
    RecordingPlatformServices recording;
    Application::SetServices(recording.Services());
    Application::OpenURL("https://example.com/app?token=1");
    ASSERT_EQ(recording.urlOpener->urls.size(), 1u);
    EXPECT_EQ(recording.urlOpener->urls[0], "https://example.com/app?token=1");

    // The returned struct is a copy, but its members refer to the same doubles, so calls made
    // through it show up in recording.
    auto services = Application::Services();
    services.haptics->LoadClip("buzz");
    services.haptics->Play();
    EXPECT_TRUE(recording.haptics->IsPlaying());
    services.haptics->PlayPreset(HapticPreset::LightImpact);
    EXPECT_EQ(recording.haptics->Calls().back(), "PlayPreset(LightImpact)");

    auto player = services.createVideoPlayer();
    // Play before preparation is remembered rather than lost: playback begins once FinishPreparing
    // is called, without a second Play.
    player->Play();
    EXPECT_FALSE(player->IsPlaying());  // not prepared yet
    ASSERT_EQ(recording.videoPlayers.size(), 1u);
    recording.videoPlayers[0]->FinishPreparing();
    EXPECT_TRUE(player->IsPlaying());

    // Holding the request separates asking from answering, so the test can see that the callback
    // waits for FinishRequest.
    recording.storeReview->holdRequests = true;
    bool answered = false;
    services.storeReview->RequestReviewFlow([&](bool ok) { answered = ok; });
    EXPECT_FALSE(answered);
    // The callback writes to the local answered by reference, so the request has to finish before
    // this test returns.
    recording.storeReview->FinishRequest(true);
    EXPECT_TRUE(answered);
}

// Runs with the desktop services that the fixture's Reset installed. A query can carry tokens, so
// the address may be logged up to the question mark but not beyond.
TEST_F(ApplicationTest, DesktopOpenUrlLogsWithoutTheQuery) {
    Log::SetStderrEnabled(false);
    CapturingLogSink log;
    Application::OpenURL("https://example.com/page?secret=abc");
    Log::SetStderrEnabled(true);
    EXPECT_TRUE(log.Contains("https://example.com/page"));
    EXPECT_FALSE(log.Contains("secret"));
}

// Needs no fixture because it reads just the preset list and names, not the application state.
TEST(HapticPresetTest, OrderPutsNoneLast) {
    const auto& order = HapticPresetsInOrder();
    ASSERT_EQ(order.size(), 10u);
    EXPECT_EQ(order.front(), HapticPreset::Selection);
    EXPECT_EQ(order.back(), HapticPreset::None);
    EXPECT_EQ(HapticPresetName(HapticPreset::SoftImpact), "SoftImpact");
}

}  // namespace
}  // namespace engine
