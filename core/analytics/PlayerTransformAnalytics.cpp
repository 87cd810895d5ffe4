/*
 * Turns the camera's position into grid cell counts and sends them as one event. The Sample
 * coroutine drives it all: it restores and sends what an earlier run left behind, then adds one
 * sample per round and lets TryToFlushData check the deadline. A flush sends the table and then
 * empties it, so each event carries only the counts gathered since the one before.
 */
#include "core/analytics/PlayerTransformAnalytics.h"

#include <cmath>

#include "core/analytics/AppAnalytics.h"
#include "core/io/Loaders.h"
#include "core/shell/GlobalManager.h"
#include "core/shell/Scenes.h"
#include "engine/routine/Wait.h"

namespace Lumbrix::Analytics {

void PlayerTransformAnalyticsApi::TrackPlayerTransformEvent(const PlayerTransformData& data) {
    // Reports false while the settings are not loaded.
    const bool locomotion = IO::Loaders::settings && IO::Loaders::settings->extraControls;
    AppAnalytics::TrackEvent("player_transf", {&AppAnalytics::GetParam()->Set("data_json", data.ToJson()),
                                               &AppAnalytics::GetParam()->Set("locom", locomotion)});
}

int PlayerTransformAnalytics::CalculateChunk(float pos, float chunkSize) {
    const float sign = pos >= 0 ? 1.0f : -1.0f;
    // Half a chunk is added before the cast truncates, which rounds to the nearest index: -0.3
    // with chunks of 0.5 gives -(0.3 + 0.25) / 0.5 = -1.1, so -1.
    return static_cast<int>(sign * (std::fabs(pos) + chunkSize / 2) / chunkSize);
}

void PlayerTransformAnalytics::CalculateOctant(engine::Vector3 p, int& x, int& y, int& z) {
    const auto horizontal = [](float v) {
        const float sign = v >= 0 ? 1.0f : -1.0f;
        // Same rounding as CalculateChunk with a step of 0.5, written as a multiplication by 2.
        return static_cast<int>(sign * (std::fabs(v) + 0.25f) * 2.0f);
    };
    x = horizontal(p.x);
    z = horizontal(p.z);
    const float sign = p.y >= 0 ? 1.0f : -1.0f;
    y = static_cast<int>(sign * (std::fabs(p.y) + 0.05f) / 0.1f);
}

engine::Vector3 PlayerTransformAnalytics::CalculatePos(int x, int y, int z) {
    return {static_cast<float>(x) * QuadrantStep, static_cast<float>(y) * HeightStep,
            static_cast<float>(z) * QuadrantStep};
}

void PlayerTransformAnalytics::OnStarted() { StartCoroutine(Sample()); }

engine::Routine PlayerTransformAnalytics::Sample() {
    co_await engine::Wait::Until([] { return Game::GlobalManager::IsReady(); });
    // Must come before the first AddData, which rewrites the stored table and would overwrite the
    // earlier run's counts.
    _playerTransformData.ReadData();
    FlushData();
    SetNextFlushDataTime();
    while (true) {
        co_await engine::Wait::Seconds(CollectDataTime);
        if (const auto* camera = cameraTransform.Get()) {
            int x, y, z;
            CalculateOctant(camera->Position(), x, y, z);
            _playerTransformData.AddData(x, y, z, Game::Scenes::ActiveSceneName());
        }
        // Runs even without a camera, so counts already gathered still go out on time.
        TryToFlushData();
    }
}

void PlayerTransformAnalytics::SetNextFlushDataTime() {
    _nextFlushDataTime = Now() + std::chrono::milliseconds(static_cast<int>(FlushDataTime * 1000));
}

void PlayerTransformAnalytics::TryToFlushData() {
    if (Now() <= _nextFlushDataTime) return;
    // The deadline moves on even when the table turns out to be empty, so the next attempt is a
    // full interval away.
    SetNextFlushDataTime();
    FlushData();
}

void PlayerTransformAnalytics::FlushData() {
    if (!_playerTransformData.HasData()) return;
    PlayerTransformAnalyticsApi::TrackPlayerTransformEvent(_playerTransformData);
    _playerTransformData.Cleanup();
}

}  // namespace Lumbrix::Analytics
