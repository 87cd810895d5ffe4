/*
 * Turns the needle into timed ray tests. OnFrame counts hitTimer down and calls DetectHit, which
 * either paints through the virtual DoPaints and raises onPaint, or raises onPaintFailed.
 * Activation and mode changes detect at once, outside the timer.
 */
#include "customer_work/tattoo/PaintHitTattooInk.h"

#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Physics.h"

namespace Game {

void PaintHitTattooInk::OnStarted() {
    if (paintFrom && paintTo) raycastDistance = engine::Vector3::Distance(paintFrom->Position(), paintTo->Position());
}

void PaintHitTattooInk::SetIsActive(bool active) {
    isActive = active;
    if (!active) return;
    hitTimer = HitTime();
    DetectHit();
}

void PaintHitTattooInk::SetIsPreview(bool preview) {
    _isPreview = preview;
    // HitTime reads _isPreview, so the mode must be stored first for the new interval to apply.
    hitTimer = HitTime();
    DetectHit();
}

void PaintHitTattooInk::OnFrame() {
    if (!isActive || hitTimer <= 0.0f) return;
    hitTimer -= engine::Time::DeltaTime();
    if (hitTimer > 0.0f) return;
    // Intervals that pass within one long frame give one detection.
    const float interval = HitTime();
    // A non-positive interval would keep the loop below from ending, so the timer is parked at 0
    // and periodic detection stops after this one. Otherwise whole intervals are added: with 0.05,
    // a timer at -0.12 ends at 0.03.
    if (interval <= 0.0f)
        hitTimer = 0.0f;
    else
        while (hitTimer <= 0.0f) hitTimer += interval;
    DetectHit();
}

void PaintHitTattooInk::DetectHit() {
    engine::RaycastHit hit;
    if (DoRaycasts(hit))
        DoPaint(hit);
    else
        onPaintFailed.Invoke();
}

bool PaintHitTattooInk::DoRaycasts(engine::RaycastHit& hit) const {
    if (!paintFrom || !paintTo) return false;
    const engine::Vector3 origin = paintFrom->Position();
    const engine::Vector3 along = paintTo->Position() - origin;
    if (along.Magnitude() < 0.00001f) return false;  // a zero direction finds nothing
    const engine::Vector3 direction = along.Normalized();
    // The length is the one measured at start, while the direction follows the transforms' current
    // positions.
    if (!engine::Physics::Raycast(origin, direction, hit, raycastDistance, layers)) return false;
    hit.normal = direction;  // from the needle into the skin: the ink effect is placed along it
    return true;
}

void PaintHitTattooInk::DoPaint(const engine::RaycastHit& hit) {
    // The ends are tested again because this method is public; onPaint is raised either way.
    if (paintFrom && paintTo) DoPaints(paintFrom->Position(), paintTo->Position());
    onPaint.Invoke(hit);
}

void PaintHitTattooInk::DoPaint(engine::PaintSphere* brush, engine::Vector3 from, engine::Vector3 to) const {
    if (brush) brush->HandleHitLine(_isPreview, 0, 1.0f, 0, from, to, engine::Quaternion::Identity(), false);
}

void PaintHitTattooInk::DoPaints(engine::Vector3 from, engine::Vector3 to) {
    DoPaint(inkOpacityBrush.Get(), from, to);
    DoPaint(dirtBrush.Get(), from, to);
}

}  // namespace Game
