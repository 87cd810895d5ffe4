#pragma once

// Test fixture of the session tests: boots the packaged start-up content into the main scene on a manual clock,
// with a services kit that is ready at once and a temporary data folder. Included by *_test.cpp files only.
#include <gtest/gtest.h>

#include <memory>

#include "core/analytics/AppAnalytics.h"
#include "core/customers/CustomerComponents.h"
#include "core/io/Loaders.h"
#include "core/scoring/ScoringComponents.h"
#include "core/session/GameManager.h"
#include "core/session/LobbyAutoStart.h"
#include "core/session/SessionComponents.h"
#include "core/shell/BootKit.h"
#include "core/shell/HairGameConfig.h"
#include "core/shell/Platforms.h"
#include "core/shell/ShellComponents.h"
#include "engine/audio/AudioComponents.h"
#include "engine/content/ContentLoader.h"
#include "engine/content/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/ManualClock.h"
#include "engine/core/SceneManager.h"
#include "engine/io/DataFolder.h"
#include "engine/io/Log.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/paint/PaintComponents.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/RenderComponents.h"
#include "engine/ui/UiComponents.h"
#include "testing/TempDir.h"

namespace Game::test {

/// A services kit that is initialised with the default game records from the start.
class ReadyKit final : public IBootKit {
public:
    /// The game's records of the packaged remote configuration (the level order of the shipped game).
    ReadyKit() {
        if (auto text = engine::Resources::LoadText("GameConfig_salon_0.0.0")) {
            const auto document = engine::Json::parse(*text, nullptr, false);
            if (document.is_object() && document.contains("game_config"))
                engine::FromJson(document["game_config"].dump(), *config);
        }
    }
    std::shared_ptr<HairGameConfig> config = std::make_shared<HairGameConfig>();
    bool Initialized() const override { return true; }
    std::shared_ptr<HairGameConfig> GameConfig() const override { return config; }
    std::string CurrentConfigVersion() const override { return "test"; }
    std::shared_ptr<Services::Ads::AdsService> Ads() const override { return nullptr; }
};

class SessionFixture : public ::testing::Test {
protected:
    SessionFixture() {
        engine::DataFolder::SetPath(_data.Path());
        engine::PlayerPrefs::SetStore(std::make_shared<engine::PlayerPrefsStore>(_data / "prefs.json"));
        BootKit::Set(std::make_shared<ReadyKit>());
    }
    ~SessionFixture() override {
        Stop();
        BootKit::Set(nullptr);
        engine::PlayerPrefs::Reset();
        engine::DataFolder::ResetPath();
        IO::Loaders::ResetInMemoryForTests();
    }

    /// Starts an engine with every game component registered (the app's start-up steps).
    void StartEngine() {
        IO::Loaders::ResetInMemoryForTests();
        Lumbrix::Analytics::AppAnalytics::ResetForTests();
        Platforms::ResetForTests();
        auto clock = std::make_unique<engine::ManualClock>();
        _clock = clock.get();
        _engine = std::make_unique<engine::Engine>(std::move(clock));
        engine::ContentLoader::Install();
        engine::RegisterRenderComponents();
        engine::RegisterPhysicsComponents();
        engine::RegisterAudioComponents();
        engine::RegisterPaintComponents();
        engine::RegisterUiComponents();
        RegisterShellComponents(*_engine);
        RegisterScoringComponents(*_engine);
        RegisterSessionComponents(*_engine);
        RegisterCustomerComponents(*_engine);
    }

    /// Boots through the logo into the main scene until the manager is in the lobby; the automatic play buttons
    /// are removed unless keepAutoStart, so the test drives the session itself.
    GameManager& Boot(bool keepAutoStart = false) {
        StartEngine();
        EXPECT_TRUE(engine::SceneManager::LoadScene("Init"));
        for (int i = 0; i < 900 && !(GameManager::Instance() && GameManager::Instance()->IsReady()); ++i) Step();
        GameManager* manager = GameManager::Instance();
        if (!manager) throw std::runtime_error("the main scene has no ready GameManager");
        if (!keepAutoStart)
            if (auto* autoStart = engine::Object::FindObjectOfType<LobbyAutoStart>())
                engine::Object::Destroy(autoStart);
        return *manager;
    }

    void Stop() {
        if (!_engine) return;
        engine::ContentLoader::Uninstall();
        _engine.reset();
    }

    void Step(int n = 1, float dt = 1.0f / 30.0f) {
        for (int i = 0; i < n; ++i) {
            _clock->Advance(dt);
            _engine->Step(dt);
        }
    }
    /// Runs frames until done() holds (checked before each frame), at most maxFrames; false when it never did.
    template <class Done>
    bool StepUntil(Done&& done, int maxFrames = 100000) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            Step();
        }
        return done();
    }
    /// Runs frames for seconds of game time.
    void StepSeconds(float seconds) { Step(static_cast<int>(seconds * 30.0f + 0.5f)); }

    engine::CapturingLogSink log;
    engine::test::TempDir _data;

private:
    engine::ManualClock* _clock = nullptr;
    std::unique_ptr<engine::Engine> _engine;
};

}  // namespace Game::test
