#pragma once

#include <optional>

#include "engine/core/MonoBehaviour.h"
#include "engine/math/Vector3.h"

namespace engine {

template <class T>
struct RecordFields;

/// While enabled, hits the receivers (brushes) on its own object at its own position every Interval seconds;
/// with ConnectHits each hit is a line from the previous position, so fast moves leave no gaps.
class HitNearby : public MonoBehaviour {
public:
    /// Seconds between hits (0: every frame).
    float Interval() const { return _interval; }
    void SetInterval(float seconds) { _interval = seconds; }
    /// True to send previews instead of real paint.
    bool Preview() const { return _preview; }
    void SetPreview(bool preview) { _preview = preview; }
    /// True to join successive hits with line hits.
    bool ConnectHits() const { return _connect; }
    void SetConnectHits(bool connect) { _connect = connect; }
    /// Pressure handed to the receivers, 0..1.
    float Pressure() const { return _pressure; }
    void SetPressure(float pressure) { _pressure = pressure; }
    /// Hits now at the current position.
    void SubmitNow();
    /// Forgets the previous position, so the next hit starts a new stroke.
    void BreakHits() { _last.reset(); }

protected:
    void OnFrame() override;
    void OnDisabled() override {
        BreakHits();
        _timer = 0.0f;
    }

private:
    friend struct RecordFields<HitNearby>;  // serialized fields, listed where the type registers
    float _interval = 0.05f;
    bool _preview = false;
    bool _connect = true;
    float _pressure = 1.0f;
    float _timer = 0.0f;
    std::optional<Vector3> _last;
};

}  // namespace engine
