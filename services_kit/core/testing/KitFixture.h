#pragma once
#include "services_kit/analytics/LazyAnalyticsService.h"
#include "services_kit/core/Navrok.h"
#include "services_kit/core/testing/KitStatics.h"
#include "services_kit/base/NavrokPlatform.h"
#include "services_kit/base/standins/StandinFirebase.h"
#include "services_kit/base/standins/StandinNavrokClasses.h"
#include "services_kit/base/standins/StandinSkelvarAndroidClass.h"
#include "services_kit/remote_config/Skelvar.h"
#include "services_kit/remote_config/SkelvarLocalization.h"
#include "services_kit/remote_config/SkelvarRemoteConfig.h"

#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/io/DataFolder.h"
#include "engine/io/Files.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/core/Engine.h"
#include "engine/core/ManualClock.h"
#include "engine/io/Log.h"

#include <gtest/gtest.h>
#include "testing/TempDir.h"

#include <chrono>
#include <functional>
#include <thread>

namespace Services::testing {

/// A routine host for tests.
class RoutineHost final : public engine::MonoBehaviour {};

/// A fresh kit per test: engine on a manual clock, a temporary data folder and content root with the kit's
/// settings asset, fresh preferences, recording stand-ins and reset kit statics.
class KitFixture : public ::testing::Test {
public:
    KitFixture() {
        ResetKit();
        auto clock = std::make_unique<engine::ManualClock>();
        clock_ = clock.get();
        engine_ = std::make_unique<engine::Engine>(std::move(clock));
        engine::DataFolder::SetPath(data_.Path());
        engine::Resources::SetRoot(content_.Path());
        engine::PlayerPrefs::SetStore(std::make_shared<engine::PlayerPrefsStore>(data_ / "prefs.json"));
        journal = std::make_shared<Standins::StandinJournal>();
        delivery = std::make_shared<Standins::StandinDeliveryThread>(Standins::StandinDeliveryThread::Mode::Manual);
        skelvarClass = std::make_shared<Standins::StandinSkelvarAndroidClass>(journal);
        timeUtils = std::make_shared<Standins::StandinNavrokTimeUtils>();
        timeUtils->SetFixed(1234, 1000);
        firebase = std::make_shared<Standins::StandinFirebase>(journal, delivery);
        NavrokPlatform::SetSkelvarClass(skelvarClass);
        NavrokPlatform::SetTimeUtilsClass(timeUtils);
        NavrokPlatform::SetFirebase(firebase);
        RemoteConfig::SkelvarLocalization::SetLanguageSources([] { return RemoteConfig::SkelvarLanguages::English; },
                                                              [] { return std::string("en"); });
        RemoteConfig::SkelvarRemoteConfig::SetRequestTimeout(2.0);
    }
    ~KitFixture() override {
        // Destroy scene objects while the statics still exist, then forget the statics.
        engine_.reset();
        ResetKit();
        engine::PlayerPrefs::Reset();
        engine::Resources::ClearCache();
        engine::DataFolder::ResetPath();
    }

    static void ResetKit() { ResetKitStatics(); }

    /// Runs n frames of dt seconds, advancing the manual clock by the same amount.
    void Step(int n = 1, float dt = 1.0f / 30.0f) {
        for (int i = 0; i < n; ++i) {
            clock_->Advance(dt);
            engine_->Step(dt);
        }
    }
    /// The engine's clock.
    engine::ManualClock& Clock() { return *clock_; }

    /// Writes the settings asset with this configuration endpoint.
    void WriteSettings(const std::string& configBaseUrl, const std::string& gameId = "g1",
                       const std::string& token = "tok.en.value") {
        WriteContent("NavrokSettings.json",
                     R"({"version": 7, "config": {"app": {"name": "com.example.salon"},
                     "android": {"googlePlay": {"skelvarGameId": ")" +
                             gameId + R"("}}}, "endpoints": {"configBaseUrl": ")" + configBaseUrl +
                             R"(", "bearerToken": ")" + token + R"("}})");
    }
    /// Writes a file of the content root.
    void WriteContent(const std::string& name, const std::string& text) {
        ASSERT_TRUE(engine::Files::WriteAllText(content_ / name, text));
        engine::Resources::ClearCache();
    }
    /// The data folder.
    const engine::test::TempDir& Data() const { return data_; }

    /// Steps frames until done() or the wall-clock limit (for real I/O on loopback); true when done.
    bool StepUntil(const std::function<bool()>& done, double limitSeconds = 5.0, float dt = 1.0f / 30.0f) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(limitSeconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            Step(1, dt);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }

    /// Starts a routine on a fresh host object.
    void Run(engine::Routine routine) {
        auto* object = engine::GameObject::Create("host");
        object->AddComponent<RoutineHost>()->StartCoroutine(std::move(routine));
    }

    std::shared_ptr<Standins::StandinJournal> journal;
    std::shared_ptr<Standins::StandinDeliveryThread> delivery;
    std::shared_ptr<Standins::StandinSkelvarAndroidClass> skelvarClass;
    std::shared_ptr<Standins::StandinNavrokTimeUtils> timeUtils;
    std::shared_ptr<Standins::StandinFirebase> firebase;

public:
    engine::CapturingLogSink log_;  ///< every log entry of the test

private:
    engine::test::TempDir data_{"kit-data"};
    engine::test::TempDir content_{"kit-content"};
    engine::ManualClock* clock_ = nullptr;
    std::unique_ptr<engine::Engine> engine_;
};

}  // namespace Services::testing
