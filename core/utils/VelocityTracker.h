#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "core/utils/CircularFixedQueue.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

/// Recent-velocity estimate of a transform from its last few world positions and the game times they
/// were taken at. Embedded in its owner, which calls Init once, TrackPosition once per frame and
/// Reset when it is enabled, released or switched off.
class VelocityTracker {
public:
    /// One timed position; allocated once per slot and reused.
    struct ProbeEntry {
        engine::Vector3 position;  ///< world position of target when sampled
        float time = 0.0f;         ///< game time of that frame, seconds
    };

    VelocityTracker() = default;
    // The ring buffer views the entries' storage, so a copy would share it; moves keep it valid.
    VelocityTracker(const VelocityTracker&) = delete;
    VelocityTracker& operator=(const VelocityTracker&) = delete;
    VelocityTracker(VelocityTracker&&) = default;
    VelocityTracker& operator=(VelocityTracker&&) = default;

    /// Allocates probeCapacity entries on the first call (throws std::runtime_error when it is below 1);
    /// later calls do nothing.
    void Init();
    /// Samples target's world position at the current game time, dropping the oldest entry when full;
    /// nothing without a target. Initialises first if needed.
    void TrackPosition();
    /// Records a position at an explicit time (what TrackPosition does with the target and the clock).
    void TrackPosition(engine::Vector3 position, float time);
    /// Forgets the samples; the entries stay allocated.
    void Reset();
    /// Mean of the finite-difference velocities of consecutive samples (units per second); zero with
    /// fewer than two samples. Pairs taken at the same time carry no velocity and are left out.
    engine::Vector3 EvalVelocity() const;
    /// Number of samples held.
    int SampleCount() const { return _probes ? _probes->Length() : 0; }

    engine::Ref<engine::Transform> target;  ///< the transform whose world position is sampled
    int probeCapacity = 8;                  ///< number of timed positions kept

private:
    std::unique_ptr<ProbeEntry[]> _entries;
    std::optional<Game::Utils::CircularFixedQueue<ProbeEntry>> _probes;
    bool _isInitialized = false;
};
