/*
 * Drives the whole start-up, from the "Init" scene onwards, one fixed 1/30 s frame at a time, with
 * the services kit replaced by a settable fake and saves kept in a temporary folder. A test fills
 * in the kit, calls Start, advances with Step and then reads the outcome from the manager, the
 * mixer, the active scene, the captured log lines and the recorded frame numbers. The kit has to
 * be set up before Start, because the boot begins consulting it within the first frames. Log
 * lines, frame records and the data folder belong to the fixture, so they carry over when one test
 * stops and starts the engine again.
 */
#include "core/shell/GlobalManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "core/analytics/AppAnalytics.h"
#include "core/io/Loaders.h"
#include "core/shell/BootKit.h"
#include "core/shell/FadeScreen.h"
#include "core/shell/HairGameConfig.h"
#include "core/shell/Platforms.h"
#include "core/shell/ShellComponents.h"
#include "engine/audio/AudioMixer.h"
#include "engine/content/ContentLoader.h"
#include "engine/content/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/ManualClock.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/io/DataFolder.h"
#include "engine/io/Log.h"
#include "engine/io/PlayerPrefs.h"
#include "services_kit/ads/AdsService.h"
#include "services_kit/ads/RateLimitedAdsService.h"
#include "services_kit/ads/testing/RecordingAdsService.h"
#include "testing/TempDir.h"
#include "vr_framework/locomotion/PlayerRotation.h"
#include "vr_framework/locomotion/SmoothLocomotion.h"

namespace Game {
namespace {

/// A services kit whose readiness the test sets, recording the frame of each answer that changed the boot.
class RecordingKit final : public IBootKit {
public:
    // Left false, the boot waits out the kit time-out; the tests that want a quick boot set it to
    // true before Start.
    bool initialized = false;
    std::shared_ptr<HairGameConfig> config = std::make_shared<HairGameConfig>();
    // Null by default, which the boot treats as no advertisement chain: it logs that and does not
    // spend the 5 s wait. A service object holding the no-op service does cause that wait.
    std::shared_ptr<Services::Ads::AdsService> ads;
    bool Initialized() const override { return initialized; }
    std::shared_ptr<HairGameConfig> GameConfig() const override { return config; }
    std::string CurrentConfigVersion() const override { return "7.1"; }
    std::shared_ptr<Services::Ads::AdsService> Ads() const override { return ads; }
};

/// Boots the real start-up content over a temporary data folder, one engine per Start/Stop.
class BootTest : public ::testing::Test {
protected:
    // The folder, the preferences store and the kit are process-wide, so they are put in place
    // before any engine exists; the first boot then reads the temporary folder and finds the fake
    // kit.
    BootTest() {
        engine::DataFolder::SetPath(_data.Path());
        engine::PlayerPrefs::SetStore(std::make_shared<engine::PlayerPrefsStore>(_data / "prefs.json"));
        kit = std::make_shared<RecordingKit>();
        BootKit::Set(kit);
    }
    // The engine goes first, while the kit and the folder it may still use are in place; after
    // that the process-wide state is put back so the next test starts from nothing.
    ~BootTest() override {
        Stop();
        BootKit::Set(nullptr);
        engine::PlayerPrefs::Reset();
        engine::DataFolder::ResetPath();
        IO::Loaders::ResetInMemoryForTests();
    }

    // Imitates a fresh process: in-memory saves, analytics and platform state are cleared, while
    // files in the data folder stay. A second Start in one test therefore has to read its settings
    // from disk.
    void Start() {
        IO::Loaders::ResetInMemoryForTests();
        Lumbrix::Analytics::AppAnalytics::ResetForTests();
        Platforms::ResetForTests();
        auto clock = std::make_unique<engine::ManualClock>();
        // The engine takes ownership of the clock, so this raw pointer is valid just as long as
        // the engine; Step may be called only between Start and Stop.
        _clock = clock.get();
        _engine = std::make_unique<engine::Engine>(std::move(clock));
        engine::ContentLoader::Install();
        RegisterShellComponents(*_engine);
        // Both listeners are attached before "Init" is loaded so that nothing from the first frame
        // is missed.
        _sceneChanges =
                engine::SceneManager::OnActiveSceneChanged().Subscribe([this](engine::Scene*, engine::Scene* next) {
                    if (next && next->Name() == "Scene_Main") mainActivatedFrame = engine::Time::FrameCount();
                });
        // The frame of a boot step is taken from the moment its log message appears, which lets
        // tests compare timing without access to the manager's private coroutines.
        _logListener =
                engine::Log::AddMessageListener([this](std::string_view message, std::string_view, engine::LogType) {
                    if (message.find("Loading scene Scene_Main in the background") != std::string_view::npos)
                        loadStartFrame = engine::Time::FrameCount();
                    if (message.find("Logo hidden") != std::string_view::npos)
                        logoHiddenFrame = engine::Time::FrameCount();
                    logs.emplace_back(message);
                });
        // A failed ASSERT leaves Start but not the calling test, which would carry on with no
        // scene loaded.
        ASSERT_TRUE(engine::SceneManager::LoadScene("Init"));
    }
    // Does nothing without an engine, so the destructor can call it after a test has already
    // stopped. The listeners capture this fixture and are removed before the engine is torn down.
    void Stop() {
        if (!_engine) return;
        engine::Log::RemoveMessageListener(_logListener);
        engine::SceneManager::OnActiveSceneChanged().Unsubscribe(_sceneChanges);
        engine::ContentLoader::Uninstall();
        _engine.reset();
    }
    // Time moves before the frame runs, so the frame sees the new time. With the default dt, 30
    // steps make one second: Step(150) is 5 s. The first frame number is stored once per fixture
    // and is not renewed by a later Start.
    void Step(int n = 1, float dt = 1.0f / 30.0f) {
        for (int i = 0; i < n; ++i) {
            _clock->Advance(dt);
            _engine->Step(dt);
            if (!firstFrame) firstFrame = engine::Time::FrameCount();
        }
    }
    // Matches part of a line, over everything logged since the fixture was made or logs was last
    // cleared, including earlier boots.
    bool Logged(std::string_view text) const {
        for (const auto& line : logs)
            if (line.find(text) != std::string::npos) return true;
        return false;
    }
    // Needs a running engine with the manager already created. A missing mixer parameter fails the
    // test but lets it continue.
    static float Volume(const char* key) {
        float db = 1.0f;
        EXPECT_TRUE(GlobalManager::Instance()->masterMixer->GetFloat(key, db));
        return db;
    }

    std::shared_ptr<RecordingKit> kit;
    std::optional<std::int64_t> firstFrame, loadStartFrame, mainActivatedFrame, logoHiddenFrame;
    std::vector<std::string> logs;
    // Lives as long as the fixture, which is what lets a later boot find the files an earlier one
    // wrote.
    engine::test::TempDir _data;

private:
    engine::ManualClock* _clock = nullptr;
    std::unique_ptr<engine::Engine> _engine;
    engine::SubscriptionId _sceneChanges = 0;
    std::uint64_t _logListener = 0;
};

TEST_F(BootTest, LoadStartsOnTheSeventhFrameAndActivatesOnlyAfterTheLogoFadesOut) {
    // A real rate limiter wraps the recording service, so the boot finds the chain it expects; the
    // local pointer is kept to read the limiter's times afterwards.
    auto rateLimited = std::make_shared<Services::Ads::RateLimitedAdsService>(
            std::make_shared<Services::Ads::testing::RecordingAdsService>(), Services::NavrokBaseServices{});
    kit->ads = std::make_shared<Services::Ads::AdsService>();
    kit->ads->ReplaceService(rateLimited);
    kit->initialized = true;
    Start();
    Step(1);
    ASSERT_TRUE(firstFrame);
    // Nine frames have now run, the last being firstFrame + 8, so a load start at firstFrame + 7
    // must already be logged.
    Step(8);
    ASSERT_TRUE(loadStartFrame);
    // InitGame's routine starts on the first frame; the load routine waits 1 frame, the background one 1 + 5.
    EXPECT_EQ(*loadStartFrame, *firstFrame + 7);
    // 69 steps are 2.3 s: long enough for readiness, but well inside the logo's 5 s, so the scene
    // must still be held back.
    Step(60);
    EXPECT_TRUE(GlobalManager::IsReady());
    EXPECT_FALSE(mainActivatedFrame) << "the gate holds the loaded scene back";
    EXPECT_FLOAT_EQ(rateLimited->LastInterstitialPerformedAt(), -9999.0f);
    EXPECT_FLOAT_EQ(rateLimited->LastRewardedPerformedAt(), -9999.0f);
    EXPECT_TRUE(Logged("RemoteConfig version: 7.1"));
    ASSERT_TRUE(GlobalManager::Instance()->CurrentChapter());
    EXPECT_TRUE(GlobalManager::Instance()->CurrentScenario()) << "the boot chooses the Barbershop scenario";
    // Brings the total to 219 steps, 7.3 s, past the 5.5 s (165 frames) the logo needs to wait and
    // fade.
    Step(150);
    ASSERT_TRUE(logoHiddenFrame);
    ASSERT_TRUE(mainActivatedFrame);
    // 5 s delay plus the 0.5 s fade-out, then activation within a frame of the gate opening.
    EXPECT_GE(*logoHiddenFrame - *firstFrame, 5 * 30 + 15);
    EXPECT_LE(*mainActivatedFrame - *logoHiddenFrame, 2);
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->Name(), "Scene_Main");
    EXPECT_NE(GlobalManager::Instance(), nullptr) << "GlobalManager survives the scene change";
}

TEST_F(BootTest, KitThatNeverStartsTimesOutInsteadOfWaitingForEver) {
    Start();
    // 900 steps are 30 s, short of the 40 s limit; the next 330 bring the total to 41 s, just
    // beyond it.
    Step(30 * 30);
    EXPECT_FALSE(GlobalManager::IsReady());
    Step(11 * 30);
    EXPECT_TRUE(GlobalManager::IsReady());
    EXPECT_TRUE(Logged("The services kit is not ready after 40 s"));
    EXPECT_TRUE(Logged("PatchNavrok. Navrok.Ads is null"));
    EXPECT_TRUE(Logged("RemoteConfig version: not_ready"));
    // The logo's time ran out long before, so one more second is enough for the scene to activate
    // once the boot finishes.
    Step(30);
    EXPECT_TRUE(mainActivatedFrame);
}

TEST_F(BootTest, SettingsReachTheMixerInDecibelsAndEverySceneChangeRereadsTheSaves) {
    kit->initialized = true;
    Start();
    // 200 steps are about 6.7 s, more than the logo's 5.5 s, so the boot is over and Scene_Main is
    // active.
    Step(200);
    GlobalManager& manager = *GlobalManager::Instance();
    EXPECT_NEAR(Volume(GlobalManager::VolumeKeySFX), 0.0f, 0.01f);
    // At 0 the formula gives 20 ln(0.001) = 20 x -6.9078 = -138.155; the added 0.001 keeps the
    // logarithm finite. At 1 the sum is exactly 1 and the result 0 dB.
    EXPECT_NEAR(GlobalManager::GetVolume(0.0f), -138.155f, 0.01f);
    EXPECT_NEAR(GlobalManager::GetVolume(1.0f), 0.0f, 0.01f);
    EXPECT_NEAR(GlobalManager::GetVolume(7.0f), 0.0f, 0.01f) << "clamped to 0..1";
    manager.SetSoundsActive(false);
    // The engine's mixer stores anything at or below -80 dB as its silence floor.
    EXPECT_LE(Volume(GlobalManager::VolumeKeySFX), -80.0f);
    EXPECT_NEAR(Volume(GlobalManager::VolumeKeyMusic), 0.0f, 0.01f);
    manager.UpdateVolume("Nope", 1.0f);
    EXPECT_TRUE(Logged("WARNING: Mixer MasterMixer missing key: Nope"));

    // What is on disk is what the next scene sees, not an unsaved change in memory.
    IO::Loaders::settings->sfxOn = true;
    manager.LoadScene("Scene_Menu", false, false);
    Step(3);
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->Name(), "Scene_Menu");
    EXPECT_FALSE(IO::Loaders::settings->sfxOn);
    EXPECT_LE(Volume(GlobalManager::VolumeKeySFX), -80.0f);
}

TEST_F(BootTest, RigSettingsAreSavedAndReachTheHeadsetRigWhenThereIsOne) {
    kit->initialized = true;
    Start();
    Step(200);
    GlobalManager& manager = *GlobalManager::Instance();
    manager.SetLocomotionActive(true);  // no rig yet: saved only
    EXPECT_TRUE(IO::Loaders::settings->extraControls);

    // The rig is created in the active scene after the boot, so the setters that follow have to
    // look it up when called.
    auto* player = engine::GameObject::Create("Player");
    auto* rotation = player->AddComponent<Voq::PlayerRotation>();
    auto* locomotion = player->AddComponent<Voq::SmoothLocomotion>();
    manager.SetLocomotionActive(false);
    EXPECT_FALSE(rotation->AllowInput);
    EXPECT_FALSE(locomotion->AllowInput);
    manager.SetSnapRotation(false);
    EXPECT_EQ(rotation->RotationType, Voq::RotationMechanic::Smooth);
    EXPECT_FALSE(manager.SnapRotation());
    manager.SetChairHeightControlActive(true);
    EXPECT_TRUE(manager.ChairHeightControlActive());

    // A load applies the saved values again: the rig follows what is on disk.
    rotation->AllowInput = true;
    rotation->RotationType = Voq::RotationMechanic::Snap;
    manager.OnSettingsChanged();
    EXPECT_FALSE(rotation->AllowInput);
    EXPECT_EQ(rotation->RotationType, Voq::RotationMechanic::Smooth);

    // The starting state is read, not assumed, and the bound follows the toggle: at most -80 dB if
    // music was on and is now off, otherwise no more than about 0 dB.
    const bool music = manager.MusicActive();
    manager.SetMusic();
    EXPECT_EQ(manager.MusicActive(), !music);
    EXPECT_LE(Volume(GlobalManager::VolumeKeyMusic), music ? -80.0f : 0.01f);
}

TEST_F(BootTest, FadingLoadCoversFirstAndASecondLoadWhileOneRunsIsIgnored) {
    kit->initialized = true;
    Start();
    Step(200);
    ASSERT_EQ(engine::SceneManager::GetActiveScene()->Name(), "Scene_Main");
    auto* overlay = engine::GameObject::Create("Fade");
    auto* fade = overlay->AddComponent<FadeScreen>();
    GlobalManager& manager = *GlobalManager::Instance();
    // LoadMenu fades first and so stays in progress; the load requested right after it must be
    // dropped. Were it accepted, Scene_Creative would turn up in place of the menu.
    manager.LoadMenu();
    manager.LoadScene("Scene_Creative", false, false);
    Step(2);
    EXPECT_TRUE(manager.IsLoadingGame());
    EXPECT_GT(fade->Alpha(), 0.0f) << "the overlay starts covering";
    // 18 steps in all, or 0.6 s, leave the old scene active; four more, about 0.73 s, are enough
    // for the switch.
    Step(16);
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->Name(), "Scene_Main") << "0.6 s pass before the load";
    Step(4);
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->Name(), "Scene_Menu");
    EXPECT_FALSE(manager.IsLoadingGame());
    manager.LoadScene("Scene_Creative", false, false);
    Step(2);
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->Name(), "Scene_Creative") << "a new load works once one ended";
}

TEST_F(BootTest, ASceneThatFailsToLoadKeepsTheCurrentOneUncovered) {
    kit->initialized = true;
    Start();
    Step(200);
    ASSERT_EQ(engine::SceneManager::GetActiveScene()->Name(), "Scene_Main");
    // Adding the name to the build list makes the failure come from the absent file and not from
    // an unknown scene name.
    auto scenes = engine::SceneManager::BuildScenes();
    scenes.push_back("Scene_Missing");  // listed, but there is no file
    engine::SceneManager::SetBuildScenes(scenes);
    auto* fade = engine::GameObject::Create("Fade")->AddComponent<FadeScreen>();
    GlobalManager& manager = *GlobalManager::Instance();
    // Runs the direct and the background path in turn. The second pass also proves that a failed
    // load ends the running state, since otherwise its request would be ignored and its error
    // never logged; clearing logs stops the first pass's line from counting.
    for (bool async : {false, true}) {
        SCOPED_TRACE(async ? "async" : "sync");
        logs.clear();
        manager.LoadScene("Scene_Missing", async, true);
        Step(120);
        EXPECT_EQ(engine::SceneManager::GetActiveScene()->Name(), "Scene_Main");
        EXPECT_FALSE(fade->IsDestroyed());
        EXPECT_FALSE(manager.IsLoadingGame());
        EXPECT_TRUE(Logged("GlobalManager. Could not load scene Scene_Missing"));
        EXPECT_FLOAT_EQ(fade->Alpha(), 0.0f) << "uncovered again";
    }
    manager.LoadScene("Scene_Menu", false, false);
    Step(2);
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->Name(), "Scene_Menu") << "a later load works";
}

TEST_F(BootTest, PatchNavrokNamesTheMissingLinkAndTheBootGoesOn) {
    kit->ads = std::make_shared<Services::Ads::AdsService>();  // still holding the no-op service
    kit->initialized = true;
    Start();
    // 20 steps are under 0.7 s, within the 5 s wait for advertisements; 150 more reach about 5.7
    // s, after which readiness is due.
    Step(20);
    EXPECT_FALSE(GlobalManager::IsReady()) << "the boot gives the mediation SDK time to start";
    Step(5 * 30);
    EXPECT_TRUE(GlobalManager::IsReady());
    EXPECT_TRUE(Logged("PatchNavrok. rateLimitedAdsService has undefined type: Services::Ads::NoopAdsService"));
    EXPECT_TRUE(Logged("PatchNavrok. rateLimitedAdsService is null"));
}

TEST_F(BootTest, RunWhenReadyPauseAndQuality) {
    kit->initialized = true;
    Start();
    // One frame creates the manager but does not finish the boot, so the action below has to be
    // deferred.
    Step(1);
    GlobalManager& manager = *GlobalManager::Instance();
    int ran = 0;
    manager.RunWhenReady([&] { ++ran; });
    EXPECT_EQ(ran, 0);
    Step(10);
    EXPECT_EQ(ran, 1);
    manager.RunWhenReady([&] { ++ran; });
    EXPECT_EQ(ran, 2) << "runs at once after readiness";
    // More ready frames must not repeat either action, whether it was deferred or run at once.
    Step(5);
    EXPECT_EQ(ran, 2);

    int pauses = 0;
    manager.OnGamePaused().Subscribe([&](bool) { ++pauses; });
    // The game is already running, so this is no change and raises no event.
    manager.SetIsPaused(false);
    EXPECT_EQ(pauses, 0);
    manager.SetIsPaused(true);
    EXPECT_EQ(pauses, 1);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.001f);
    manager.SetIsPaused(false);
    EXPECT_EQ(manager.CurrentGameQualityMode(), GameQualityMode::Main);
    // Main is 2, and the engine level is the mode minus 1, hence 1.
    EXPECT_EQ(manager.QualityProfileIndex(), 1);
}

TEST_F(BootTest, TamperedSaveBetweenTwoBootsGivesDefaultsAWarningAndKeepsTheFileAside) {
    kit->initialized = true;
    Start();
    Step(200);
    GlobalManager::Instance()->SetSoundsActive(false);
    // Ends the first run completely, so the value checked after the next Start can have come only
    // from the disk.
    Stop();

    Start();
    Step(200);
    EXPECT_FALSE(IO::Loaders::settings->sfxOn) << "a saved change is read back by the next run";
    Stop();

    std::filesystem::path setFile;
    for (const auto& entry : std::filesystem::directory_iterator(_data.Path()))
        if (entry.path().filename().string().rfind("set", 0) == 0 && entry.path().extension() == ".d")
            setFile = entry.path();
    ASSERT_FALSE(setFile.empty());
    {
        // One trailing space changes the file's bytes while leaving the saved text before it
        // intact, so the load must notice even a harmless-looking edit.
        std::ofstream out(setFile, std::ios::app);
        out << " ";
    }
    // The backup pair would restore the last valid record; drop it so the defaults show.
    for (const auto& entry : std::filesystem::directory_iterator(_data.Path())) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("set", 0) == 0 && name.find("bak") != std::string::npos) std::filesystem::remove(entry.path());
    }
    // Makes sure the warning looked for below comes from this third boot.
    logs.clear();
    Start();
    Step(200);
    EXPECT_TRUE(GlobalManager::IsReady()) << "a load error never stops the boot";
    // The saved value was off and the default is on, so on shows that the altered record was not
    // used.
    EXPECT_TRUE(IO::Loaders::settings->sfxOn) << "defaults";
    EXPECT_NEAR(Volume(GlobalManager::VolumeKeySFX), 0.0f, 0.01f);
    bool warned = false;
    for (const auto& line : logs)
        if (line.find("set") != std::string::npos && line.find("Save file") != std::string::npos) warned = true;
    EXPECT_TRUE(warned);
    // Counts the settings files that are neither the live pair nor a backup; what remains is the
    // copy set aside. Its exact name and number are left open, so at least one is enough.
    int kept = 0;
    for (const auto& entry : std::filesystem::directory_iterator(_data.Path())) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("set", 0) == 0 && name != "set.crv.d" && name != "set.hsh" &&
            name.find("bak") == std::string::npos)
            ++kept;
    }
    EXPECT_GE(kept, 1) << "the tampered file is kept aside, not deleted";
}

}  // namespace
}  // namespace Game
