#pragma once

// Boots the packaged start-up content into the main scene on a manual clock, with a services kit that is ready at
// once and a temporary data folder: the session tests and benchmarks drive the game through it. Not for the game.
#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

#include "core/analytics/AnalyticsComponents.h"
#include "core/analytics/AppAnalytics.h"
#include "core/customers/CustomerComponents.h"
#include "core/io/Loaders.h"
#include "core/scoring/ScoringComponents.h"
#include "core/session/GameManager.h"
#include "core/session/SessionComponents.h"
#include "core/shell/BootKit.h"
#include "core/shell/HairGameConfig.h"
#include "core/shell/Platforms.h"
#include "core/shell/ShellComponents.h"
#include "engine/world/WorldComponents.h"
#include "engine/audio/AudioComponents.h"
#include "engine/content/ContentLoader.h"
#include "engine/content/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/ManualClock.h"
#include "engine/core/SceneManager.h"
#include "engine/io/DataFolder.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/jobs/JobSystem.h"
#include "engine/paint/PaintComponents.h"
#include "engine/paint/PaintableTexture.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/UiComponents.h"
#include "services_kit/core/testing/KitStatics.h"
#include "testing/TempDir.h"

namespace Game::test {

/// A services kit that is initialised from the start, with the game's records of the packaged remote configuration
/// (the level order of the shipped game).
class ReadyKit final : public IBootKit {
public:
    ReadyKit() {
        if (auto text = engine::Resources::LoadText("GameConfig_salon_0.1.0")) {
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

/// Paints a paintable texture toward a target a few rows a stroke, the way a tool pass would: every stroke is a
/// finished (non-preview) paint operation, so each one asks the hair for an evaluation.
class ScriptedBrush {
public:
    ScriptedBrush(engine::PaintableTexture& texture, const engine::Texture2D& target)
        : _texture(texture), _target(target) {}
    /// One stroke over the next rows (wrapping to the first row at the end); false once the last row was painted.
    bool Stroke(int rows = 4) {
        engine::PixelBuffer* pixels = _texture.BeginPaint(false);
        if (!pixels) return false;
        const int w = pixels->Width(), h = pixels->Height();
        if (_row >= h) _row = 0;
        for (int y = _row; y < std::min(h, _row + rows); ++y)
            for (int x = 0; x < w; ++x)
                pixels->Set(y * w + x, _target.GetPixelBilinear((x + 0.5f) / w, (y + 0.5f) / h));
        _texture.EndPaint(false);
        _row += rows;
        return _row < h;
    }

private:
    engine::PaintableTexture& _texture;
    const engine::Texture2D& _target;
    int _row = 0;
};

/// Resets what the game, its kit and the engine's stores keep for the life of the process (the kit's services and
/// the analytics registrations made with it, the platform bindings, the boot kit, the preferences, the in-memory
/// saves) when it is made and when it goes, so a fixture that holds it starts as a
/// fresh process would whatever ran before it, and leaves nothing to the next. Reset also stands for a restart
/// of the game between two runs in one test.
class ProcessStateGuard {
public:
    ProcessStateGuard() { Reset(); }
    ~ProcessStateGuard() { Reset(); }
    ProcessStateGuard(const ProcessStateGuard&) = delete;
    ProcessStateGuard& operator=(const ProcessStateGuard&) = delete;

    static void Reset() {
        Lumbrix::Analytics::AppAnalytics::ResetForTests();
        Services::testing::ResetKitStatics();
        Platforms::ResetForTests();
        BootKit::Set(nullptr);
        IO::Loaders::ResetInMemoryForTests();
        engine::PlayerPrefs::Reset();
        engine::DataFolder::ResetPath();
        engine::Resources::ClearCache();
    }
};

class SessionHarness {
public:
    SessionHarness() {
        engine::DataFolder::SetPath(_data.Path());
        engine::PlayerPrefs::SetStore(std::make_shared<engine::PlayerPrefsStore>(_data / "prefs.json"));
        BootKit::Set(std::make_shared<ReadyKit>());
    }
    ~SessionHarness() {
        Stop();
        BootKit::Set(nullptr);
        engine::PlayerPrefs::Reset();
        engine::DataFolder::ResetPath();
        IO::Loaders::ResetInMemoryForTests();
    }
    SessionHarness(const SessionHarness&) = delete;
    SessionHarness& operator=(const SessionHarness&) = delete;

    /// Starts an engine with every game component registered (the app's start-up steps).
    void StartEngine() {
        IO::Loaders::ResetInMemoryForTests();
        Lumbrix::Analytics::AppAnalytics::ResetForTests();
        Platforms::ResetForTests();
        auto clock = std::make_unique<engine::ManualClock>();
        _clock = clock.get();
        _engine = std::make_unique<engine::Engine>(std::move(clock));
        engine::RegisterWorldComponents();
        RegisterShellComponents(*_engine);
        RegisterScoringComponents(*_engine);
        RegisterSessionComponents(*_engine);
        RegisterCustomerComponents(*_engine);
        Lumbrix::Analytics::RegisterAnalyticsComponents();
        for (const auto& registration : _registrations) registration();
    }
    /// A further registration function run by every engine start (the components of the folders a test adds).
    void AddRegistration(std::function<void()> registration) { _registrations.push_back(std::move(registration)); }

    /// Boots through the logo into the main scene until the manager is in the lobby; the caller drives the session
    /// (the phone's play buttons do it in the game).
    GameManager& Boot() {
        StartEngine();
        if (!engine::SceneManager::LoadScene("Init")) throw std::runtime_error("the Init scene does not load");
        StepUntil([] { return GameManager::Instance() && GameManager::Instance()->IsReady(); }, 900);
        GameManager* manager = GameManager::Instance();
        if (!manager) throw std::runtime_error("the main scene has no ready GameManager");
        return *manager;
    }

    /// The running engine (after StartEngine or Boot).
    engine::Engine& GetEngine() { return *_engine; }

    void Stop() {
        if (!_engine) return;
        engine::ContentLoader::Uninstall();
        _engine.reset();
    }

    /// Runs n frames of dt seconds. Jobs scheduled in a frame are finished before the next one, as they are in the
    /// game's 33 ms frames, so what a frame sees does not depend on how busy the workers are.
    void Step(int n = 1, float dt = 1.0f / 30.0f) {
        for (int i = 0; i < n; ++i) {
            engine::JobSystem::CompleteAll();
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

private:
    ProcessStateGuard _processState;  // first: reset before the harness binds its own, and after it is gone
    engine::test::TempDir _data;
    std::vector<std::function<void()>> _registrations;
    engine::ManualClock* _clock = nullptr;
    std::unique_ptr<engine::Engine> _engine;
};

}  // namespace Game::test
