#pragma once

#include <functional>
#include <optional>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"

namespace engine {

template <class T>
struct RecordFields;

class Transform;

/// Casts from its own position towards PointB every Interval seconds and hits the receivers (brushes) on its
/// own object where the cast meets a paintable surface; with ConnectHits successive hits are joined by lines.
class HitBetween : public MonoBehaviour {
public:
    /// Finds the surface along a ray: the distance to the first hit within maxDistance, or nothing. The default
    /// tests the meshes of the enabled paintable models; the physics helper's ray cast can be installed instead.
    using Raycaster = std::function<std::optional<float>(const Ray& ray, float maxDistance)>;

    /// Far end of the cast.
    Transform* PointB() const;
    void SetPointB(Transform* point);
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
    /// Casts and hits at once; true when the cast found a surface.
    bool SubmitNow();
    /// Where the last successful cast hit.
    std::optional<Vector3> LastHitPoint() const { return _last; }
    /// Forgets the previous hit, so the next one starts a new stroke.
    void BreakHits() { _last.reset(); }

    /// Replaces the ray cast for every HitBetween (null restores the default).
    static void SetRaycaster(Raycaster raycaster);

protected:
    void OnFrame() override;
    void OnDisabled() override {
        BreakHits();
        _timer = 0.0f;
    }

private:
    friend struct RecordFields<HitBetween>;  // serialized fields, listed where the type registers
    Ref<Transform> _pointB;
    float _interval = 0.05f;
    bool _preview = false;
    bool _connect = true;
    float _pressure = 1.0f;
    float _timer = 0.0f;
    std::optional<Vector3> _last;
};

}  // namespace engine
