/*
 * Estimates velocity from a ring of timed positions. TrackPosition adds a sample, setting up the
 * storage first if needed, and EvalVelocity averages the speeds between neighbouring samples,
 * oldest at index 0.
 */
#include "core/utils/VelocityTracker.h"

#include <stdexcept>

#include "engine/core/Time.h"

using engine::Vector3;

void VelocityTracker::Init() {
    if (_isInitialized) return;
    if (probeCapacity < 1) throw std::runtime_error("VelocityTracker: probeCapacity must be at least 1");
    _entries = std::make_unique<ProbeEntry[]>(static_cast<std::size_t>(probeCapacity));
    // The queue only views the array, so the entries must be allocated first and live as long as
    // it does.
    _probes.emplace(std::span<ProbeEntry>(_entries.get(), static_cast<std::size_t>(probeCapacity)));
    _isInitialized = true;
}

void VelocityTracker::TrackPosition() {
    engine::Transform* t = target.Get();
    if (!t) return;
    TrackPosition(t->Position(), engine::Time::Now());
}

void VelocityTracker::TrackPosition(Vector3 position, float time) {
    Init();
    // The slot may hold an old sample, so both fields must be overwritten.
    ProbeEntry& entry = _probes->PushBackObtain();
    entry.position = position;
    entry.time = time;
}

void VelocityTracker::Reset() {
    if (_probes) _probes->Clear();
}

Vector3 VelocityTracker::EvalVelocity() const {
    const int n = SampleCount();
    if (n < 2) return Vector3::Zero();
    Vector3 sum;
    int pairs = 0;
    for (int i = n - 1; i >= 1; --i) {
        const ProbeEntry& a = _probes->Get(i - 1);
        const ProbeEntry& b = _probes->Get(i);
        const float dt = b.time - a.time;
        // Two samples of one frame share a time; their difference would divide by zero.
        if (!(dt > 0.0f)) continue;
        // Pairs weigh the same whatever their duration: 1 unit in 0.5 s and 1 unit in 1 s average
        // to 1.5, not 2 / 1.5.
        sum += (b.position - a.position) / dt;
        ++pairs;
    }
    return pairs > 0 ? sum / static_cast<float>(pairs) : Vector3::Zero();
}
