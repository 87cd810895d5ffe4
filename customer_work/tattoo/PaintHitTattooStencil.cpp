/*
 * Finds the skin from the paper with short rays and drives three decal brushes. While active,
 * OnFrame previews with the view brush alone and uses _wasHit, the last frame's result, to turn
 * changes of contact into single events. TryToPaintStencil repeats the ray test and paints with
 * all three brushes. Textures come from SetFromStencilPreset and the radius from SetIsActive, so
 * both belong before painting.
 */
#include "customer_work/tattoo/PaintHitTattooStencil.h"

#include "engine/physics/Physics.h"

namespace Game {

void PaintHitTattooStencil::OnStarted() {
    // The reversed ray uses this length too, however far away hitToReversed lies.
    if (hitFrom && hitTo) _raycastDistance = engine::Vector3::Distance(hitFrom->Position(), hitTo->Position());
}

void PaintHitTattooStencil::SetIsActive(bool active) {
    _isActive = active;
    if (!active) return;
    // The size is copied to the brushes here, so a SetBrushSize made while active takes effect at
    // the next activation.
    for (engine::PaintDecal* brush :
         {paintStencilViewBrush.Get(), paintInkMaskBrush.Get(), paintInkWithoutOpacityBrush.Get()})
        if (brush) brush->SetRadius(brushSize);
}

void PaintHitTattooStencil::SetFromStencilPreset(const TattooStencilPreset& preset) {
    for (engine::PaintDecal* brush : {paintStencilViewBrush.Get(), paintInkMaskBrush.Get()})
        if (brush) {
            brush->SetTexture(preset.packedStencilTexture);
            brush->SetShape(preset.packedStencilTexture);
        }
    if (engine::PaintDecal* brush = paintInkWithoutOpacityBrush.Get()) {
        brush->SetTexture(preset.coloredStencilTexture);
        // The shape stays the packed texture, as for the other two brushes; only the colours come
        // from another one.
        brush->SetShape(preset.packedStencilTexture);
    }
}

void PaintHitTattooStencil::FlipTattoo(bool isPreview, engine::Vector3 scale) {
    if (engine::PaintDecal* view = paintStencilViewBrush.Get()) view->SetScale(scale);
    if (isPreview) return;
    for (engine::PaintDecal* brush : {paintInkMaskBrush.Get(), paintInkWithoutOpacityBrush.Get()})
        if (brush) brush->SetScale(scale);
}

bool PaintHitTattooStencil::Cast(const engine::Transform* target, engine::RaycastHit& hit) const {
    if (!hitFrom || !target) return false;
    const engine::Vector3 origin = hitFrom->Position();
    const engine::Vector3 along = target->Position() - origin;
    // Points that nearly coincide give no usable direction and count as a miss.
    if (along.Magnitude() < 0.00001f) return false;
    return engine::Physics::Raycast(origin, along.Normalized(), hit, _raycastDistance, layers);
}

PaintHitTattooStencil::StencilHit PaintHitTattooStencil::DoRaycasts() const {
    StencilHit out;
    // The printed side wins: the reversed ray is cast only when the first one misses.
    if (Cast(hitTo.Get(), out.raycast)) {
        out.hit = true;
    } else if (Cast(hitToReversed.Get(), out.raycast)) {
        out.hit = true;
        out.flipped = true;
    }
    // The normal points out of the skin, so its negative looks into it, and Up keeps the design
    // turned with the paper. A miss clears whatever the casts left in raycast.
    if (out.hit)
        out.rotation = engine::Quaternion::LookRotation(-out.raycast.normal, Up());
    else
        out.raycast = {};
    return out;
}

void PaintHitTattooStencil::TintFrame(engine::Color color) {
    if (engine::SpriteRenderer* frame = frameRenderer.Get()) frame->SetColor(color);
}

void PaintHitTattooStencil::OnFrame() {
    if (!_isActive) return;
    const StencilHit hit = DoRaycasts();
    if (!hit.hit) {
        // True only on the first frame without contact, so onHitLost fires once per loss.
        if (_wasHit) {
            TintFrame(neutralColor);
            _wasHit = false;
            onHitLost.Invoke();
        }
        return;
    }
    if (engine::PaintDecal* view = paintStencilViewBrush.Get()) {
        // An x of -1 mirrors the design for a hit from the back; it is set every frame because the
        // side can change between frames.
        view->SetScale(hit.flipped ? engine::Vector3(-1, 1, 1) : engine::Vector3(1, 1, 1));
        view->HandleHitPoint(true, 0, 1.0f, 0, hit.raycast.point, hit.rotation);
    }
    if (!_wasHit) {
        TintFrame(validColor);
        _wasHit = true;
        onHitDetected.Invoke(hit.raycast.point);
    }
    // Also raised on the frame of first contact, right after onHitDetected.
    onHitStay.Invoke(hit.raycast.point);
}

bool PaintHitTattooStencil::TryToPaintStencil(StencilHit& hit) {
    // Cast afresh rather than taken from the last frame, so this works while inactive too.
    hit = DoRaycasts();
    if (!hit.hit) return false;
    // The previews scale only the view brush, so the flip must reach all three before they paint.
    FlipTattoo(false, hit.flipped ? engine::Vector3(-1, 1, 1) : engine::Vector3(1, 1, 1));
    for (engine::PaintDecal* brush :
         {paintStencilViewBrush.Get(), paintInkMaskBrush.Get(), paintInkWithoutOpacityBrush.Get()})
        if (brush) brush->HandleHitPoint(false, 0, 1.0f, 0, hit.raycast.point, hit.rotation);
    return true;
}

}  // namespace Game
