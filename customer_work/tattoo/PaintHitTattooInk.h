#pragma once

#include "engine/content/EventFields.h"
#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/events/SerializedEvent.h"
#include "engine/paint/PaintSphere.h"
#include "engine/physics/PhysicsTypes.h"

namespace Game {

/// The needle of a tattoo machine: while active it casts a ray along the needle every hitTime seconds and, where
/// the ray meets the skin, asks its sphere brushes for a line hit along the whole needle (the ray only decides
/// whether they paint). Every detection reports a hit (onPaint, with the hit's normal set to the ray direction) or
/// a miss (onPaintFailed). Preview mode detects more often and paints previews only.
class PaintHitTattooInk : public engine::MonoBehaviour {
public:
    engine::Ref<engine::PaintSphere> inkOpacityBrush;
    engine::Ref<engine::PaintSphere> dirtBrush;
    engine::Ref<engine::Transform> paintFrom, paintTo;
    int layers = -1;
    float hitTime = 0.05f;
    float previewModeHitTime = 0.03f;
    engine::SerializedEvent<engine::RaycastHit> onPaint;
    engine::SerializedEvent<> onPaintFailed;
    bool isActive = false;
    float raycastDistance = 0.0f;  ///< needle length when first enabled; never updated later
    float hitTimer = 0.0f;

    engine::SerializedEvent<engine::RaycastHit>& OnPaint() { return onPaint; }
    engine::SerializedEvent<>& OnPaintFailed() { return onPaintFailed; }

    bool IsActive() const { return isActive; }
    /// Stores the flag; turning on restarts the interval and detects at once.
    void SetIsActive(bool active);
    float HitTime() const { return _isPreview ? previewModeHitTime : hitTime; }
    bool IsPreview() const { return _isPreview; }
    /// Stores the mode, restarts the interval and detects at once, active or not.
    void SetIsPreview(bool preview);

    /// One detection: paint and report the hit, or report the miss.
    void DetectHit();
    /// The ray along the needle; on a hit its normal is the ray direction.
    bool DoRaycasts(engine::RaycastHit& hit) const;
    /// Paints the needle line and raises onPaint.
    void DoPaint(const engine::RaycastHit& hit);
    /// One brush's line hit from..to (preview as the mode says, priority 0, pressure 1, seed 0, no clipping).
    void DoPaint(engine::PaintSphere* brush, engine::Vector3 from, engine::Vector3 to) const;

    ENGINE_FIELDS(PaintHitTattooInk, inkOpacityBrush, dirtBrush, paintFrom, paintTo, layers, hitTime,
                  previewModeHitTime, onPaint, onPaintFailed)

protected:
    /// The brushes to paint, in order: ink opacity, then dirt.
    virtual void DoPaints(engine::Vector3 from, engine::Vector3 to);

    void OnStarted() override;
    void OnFrame() override;

private:
    bool _isPreview = false;
};

}  // namespace Game
