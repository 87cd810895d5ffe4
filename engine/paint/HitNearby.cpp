/*
 * Holds the dispatch used by both hit components, together with the component that hits at its own
 * position on a timer. Each hit goes out as a line when joining is on and a previous position is
 * stored, and otherwise as a point. The stored position is updated after the dispatch, so
 * receivers get the old one as the start of the line.
 */
#include "engine/paint/HitNearby.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/ScratchVector.h"
#include "engine/paint/IHit.h"
#include "engine/paint/detail/HitDispatch.h"

namespace engine {

namespace detail {
void DispatchHit(const Component& from, bool preview, float pressure, const std::optional<Vector3>& previous,
                 bool connect, const Vector3& point, const Quaternion& rotation) {
    // A hit reaches only one of the two interfaces, so a receiver that must see whole strokes has
    // to implement both.
    if (connect && previous) {
        ScratchVector<IHitLine*> receivers;
        from.GetComponents(*receivers);
        for (IHitLine* r : *receivers) r->HandleHitLine(preview, 0, pressure, 0, *previous, point, rotation, false);
    } else {
        ScratchVector<IHitPoint*> receivers;
        from.GetComponents(*receivers);
        for (IHitPoint* r : *receivers) r->HandleHitPoint(preview, 0, pressure, 0, point, rotation);
    }
}
}  // namespace detail

void HitNearby::SubmitNow() {
    const Transform* t = GetTransform();
    const Vector3 here = t->Position();
    detail::DispatchHit(*this, _preview, _pressure, _last, _connect, here, t->Rotation());
    // Previews do not start strokes: the next real hit must not draw a line from a preview position.
    if (!_preview) _last = here;
}

void HitNearby::OnFrame() {
    _timer += Time::DeltaTime();
    if (_timer < _interval) return;
    // Keeps the time beyond the last whole interval: 0.17 s at 0.05 s drops three intervals and
    // leaves 0.02 s. A zero interval skips the division and resets the timer.
    _timer = _interval > 0.0f ? _timer - _interval * static_cast<int>(_timer / _interval) : 0.0f;
    SubmitNow();
}

}  // namespace engine
