/*
 * Casts a ray from the component's own position to the far point, either on a timer or on request,
 * and passes the surface point it finds to the receivers on the same object. The cast is one
 * function shared by every instance, while each instance keeps its own previous hit point, which
 * decides between a point hit and a joining line. A cast that misses clears that point, so the
 * next hit starts a new stroke.
 */
#include "engine/paint/HitBetween.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/paint/PaintableModel.h"
#include "engine/paint/detail/HitDispatch.h"

namespace engine {

namespace {
std::optional<float> CastAgainstModels(const Ray& ray, float maxDistance) {
    std::optional<float> best;
    for (const PaintableModel* model : PaintableModel::ActiveModels()) {
        float d = 0.0f;
        // The best distance so far becomes the limit for the next model, so the search narrows to
        // the nearest surface.
        Vector3 p;
        if (model->Raycast(ray, best ? *best : maxDistance, d, p)) best = d;
    }
    return best;
}
HitBetween::Raycaster& CurrentRaycaster() {
    static HitBetween::Raycaster raycaster = CastAgainstModels;
    return raycaster;
}
}  // namespace

void HitBetween::SetRaycaster(Raycaster raycaster) {
    // An empty function is swapped for the mesh cast here, so SubmitNow can call the stored one
    // without testing it.
    CurrentRaycaster() = raycaster ? std::move(raycaster) : Raycaster(CastAgainstModels);
}

Transform* HitBetween::PointB() const { return _pointB.Get(); }
void HitBetween::SetPointB(Transform* point) { _pointB = Ref<Transform>(point); }

bool HitBetween::SubmitNow() {
    const Transform* b = _pointB.Get();
    if (!b) return false;
    const Vector3 from = GetTransform()->Position(), to = b->Position();
    const float length = Vector3::Distance(from, to);
    // Coinciding ends give no direction to cast in, so the call ends before a ray is built and the
    // stroke is left unbroken.
    if (length <= 0.0f) return false;
    const Ray ray(from, to - from);
    const auto distance = CurrentRaycaster()(ray, length);
    if (!distance) {
        BreakHits();
        return false;
    }
    const Vector3 point = ray.GetPoint(*distance);
    detail::DispatchHit(*this, _preview, _pressure, _last, _connect, point, GetTransform()->Rotation());
    if (!_preview) _last = point;
    return true;
}

void HitBetween::OnFrame() {
    _timer += Time::DeltaTime();
    if (_timer < _interval) return;
    // Drops whole intervals and keeps the remainder: 0.12 s at an interval of 0.05 s leaves 0.02
    // s, so a slow frame gives one hit, not a burst.
    _timer = _interval > 0.0f ? _timer - _interval * static_cast<int>(_timer / _interval) : 0.0f;
    SubmitNow();
}

}  // namespace engine
