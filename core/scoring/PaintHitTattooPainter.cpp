/*
 * Casts a short ray from the tool while active and turns a hit into a decal preview and contact
 * events; a separate request paints once and switches the painter off. Both paths try the normal
 * target first and the reversed one only after a miss, and DoPaint turns that choice into the sign
 * of the brushes' x scale. OnStarted has to run before the first ray, because it measures the
 * ray's length.
 */
#include "core/scoring/PaintHitTattooPainter.h"

#include "core/scoring/TattooStencilPreset.h"
#include "engine/physics/Physics.h"
#include "engine/render/Texture2D.h"

namespace Game {

void PaintHitTattooPainter::OnStarted() {
    // Measured once and used for both targets: moving a target later changes the ray's direction,
    // not its reach.
    if (hitFrom && hitTo) _rayLength = engine::Vector3::Distance(hitFrom->Position(), hitTo->Position());
}

void PaintHitTattooPainter::SetIsActive(bool active) {
    _isActive = active;
    if (!active) return;
    // The radius reaches the brushes only here, so a size set while active takes effect at the
    // next activation.
    if (paintInkMaskAndOpacityBrush) paintInkMaskAndOpacityBrush->SetRadius(brushSize);
    if (paintInkWithoutOpacityBrush) paintInkWithoutOpacityBrush->SetRadius(brushSize);
}

void PaintHitTattooPainter::SetFromStencilPreset(const TattooStencilPreset& preset) {
    if (paintInkMaskAndOpacityBrush) {
        paintInkMaskAndOpacityBrush->SetTexture(preset.packedStencilTexture);
        paintInkMaskAndOpacityBrush->SetShape(preset.packedStencilTexture);
    }
    if (paintInkWithoutOpacityBrush) {
        paintInkWithoutOpacityBrush->SetTexture(preset.coloredStencilTexture);
        paintInkWithoutOpacityBrush->SetShape(preset.packedStencilTexture);
    }
}

void PaintHitTattooPainter::FlipTattoo(bool isPreview, engine::Vector3 switchTo) {
    if (isPreview) return;
    if (paintInkMaskAndOpacityBrush) paintInkMaskAndOpacityBrush->SetScale(switchTo);
    if (paintInkWithoutOpacityBrush) paintInkWithoutOpacityBrush->SetScale(switchTo);
}

PaintHitTattooPainter::Hit PaintHitTattooPainter::DoRaycasts(bool flipped) const {
    Hit out;
    const engine::Transform* target = flipped ? hitToReversed.Get() : hitTo.Get();
    // An unassigned transform counts as a miss, so a painter without a reversed target simply
    // never mirrors.
    if (!hitFrom || !target) return out;
    const engine::Vector3 origin = hitFrom->Position();
    const engine::Vector3 direction = (target->Position() - origin).Normalized();
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(origin, direction, hit, _rayLength, layers)) return out;
    out.hit = true;
    out.point = hit.point;
    // The normal is negated so that the decal looks into the surface: a normal of (0, 0, -1) gives
    // a forward of (0, 0, 1). Up() makes the stencil turn with the tool.
    out.rotation = engine::Quaternion::LookRotation(-hit.normal, Up());
    return out;
}

void PaintHitTattooPainter::DoPaint(bool isPreview, bool flipped, engine::Vector3 point, engine::Quaternion rotation) {
    // The scale is set before previews and final paints alike.
    FlipTattoo(false, flipped ? engine::Vector3(-1, 1, 1) : engine::Vector3(1, 1, 1));
    if (paintInkMaskAndOpacityBrush)
        paintInkMaskAndOpacityBrush->HandleHitPoint(isPreview, 0, 1.0f, 0, point, rotation);
    if (paintInkWithoutOpacityBrush)
        paintInkWithoutOpacityBrush->HandleHitPoint(isPreview, 0, 1.0f, 0, point, rotation);
}

void PaintHitTattooPainter::OnFrame() {
    if (!_isActive) return;
    bool flipped = false;
    Hit hit = DoRaycasts(false);
    if (!hit.hit) {
        hit = DoRaycasts(true);
        flipped = true;
    }
    if (!hit.hit) {
        // The flag limits onHitLost to the first frame without contact.
        if (_hitDetected) {
            _hitDetected = false;
            onHitLost.Invoke();
        }
        return;
    }
    DoPaint(true, flipped, hit.point, hit.rotation);
    if (!_hitDetected) {
        _hitDetected = true;
        onHitDetected.Invoke(hit.point);
    }
    onHitStay.Invoke(hit.point);
}

void PaintHitTattooPainter::TryToPaintStencil() {
    bool flipped = false;
    // Casts afresh instead of reusing the last preview's hit, and does not ask whether the painter
    // is active.
    Hit hit = DoRaycasts(false);
    if (!hit.hit) {
        hit = DoRaycasts(true);
        flipped = true;
    }
    if (hit.hit) DoPaint(false, flipped, hit.point, hit.rotation);
    _isActive = false;
}

}  // namespace Game
