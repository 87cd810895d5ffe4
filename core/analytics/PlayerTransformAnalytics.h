#pragma once

#include <chrono>
#include <functional>

#include "core/analytics/PlayerTransformData.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

namespace Lumbrix::Analytics {

/// Sends the head-position table as "player_transf".
class PlayerTransformAnalyticsApi {
public:
    /// "data_json" = the table's JSON, "locom" = the saved locomotion setting.
    static void TrackPlayerTransformEvent(const PlayerTransformData& playerTransformData);
};

/// Samples the camera's position once a second (game time) into a coarse grid per scene, keeps the counts in
/// the preferences, and sends the table every 30 seconds (UTC clock).
class PlayerTransformAnalytics final : public engine::MonoBehaviour {
public:
    static constexpr float CollectDataTime = 1.0f;
    static constexpr float FlushDataTime = 30.0f;
    static constexpr float QuadrantStep = 0.5f;
    static constexpr float HeightStep = 0.1f;
    using Clock = std::function<std::chrono::system_clock::time_point()>;

    /// The transform whose world position is sampled (authored).
    engine::Ref<engine::Transform> cameraTransform;

    /// The cell of a position.
    static void CalculateOctant(engine::Vector3 cameraPos, int& x, int& y, int& z);
    /// sign × (|pos| + chunkSize/2) / chunkSize, truncated.
    static int CalculateChunk(float pos, float chunkSize);
    static engine::Vector3 CalculatePos(int x, int y, int z);
    static float CalculatePos(int chunk, float chunkSize) { return static_cast<float>(chunk) * chunkSize; }

    void OnStarted() override;
    void TryToFlushData();
    void FlushData();
    void SetNextFlushDataTime();
    std::chrono::system_clock::time_point Now() const { return _clock ? _clock() : std::chrono::system_clock::now(); }
    /// Replaces the UTC clock (tests).
    void SetClock(Clock clock) { _clock = std::move(clock); }
    const PlayerTransformData& Data() const { return _playerTransformData; }

private:
    engine::Routine Sample();

    PlayerTransformData _playerTransformData;
    std::chrono::system_clock::time_point _nextFlushDataTime;
    Clock _clock;
};

}  // namespace Lumbrix::Analytics
