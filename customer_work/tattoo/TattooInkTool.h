#pragma once

#include "customer_work/tattoo/PaintHitTattooInk.h"
#include "customer_work/tools/ToolEventHooks.h"
#include "engine/render/ParticleSystem.h"

namespace Voq {
class Grabber;
}

namespace Game {

/// The plain tattoo machine: its needle paints while the trigger is held (on the phone, from turn-on to turn-off).
/// Paint hits outside preview move the ink spray to the hit, play it and are passed on; misses stop the spray.
class TattooInkTool : public ToolEventHooks {
public:
    engine::Ref<Voq::GrabbableSceneEvents> grabbableSceneEvents;
    engine::Ref<PaintHitTattooInk> hitTattooInk;
    engine::Ref<engine::ParticleSystem> inkFx;
    float inkFxPosOffset = -0.01f;
    engine::SerializedEvent<engine::RaycastHit> onPaint;
    engine::SerializedEvent<> onPaintFailed;
    engine::SerializedEvent<> onBecomeActive;
    engine::SerializedEvent<> onBecomeInactive;

    engine::SerializedEvent<engine::RaycastHit>& OnPaint() { return onPaint; }
    engine::SerializedEvent<>& OnPaintFailed() { return onPaintFailed; }
    engine::SerializedEvent<>& OnBecomeActive() { return onBecomeActive; }
    engine::SerializedEvent<>& OnBecomeInactive() { return onBecomeInactive; }

    bool IsPreview() const;
    void SetIsPreview(bool preview);
    /// Switches the needle (on: detects at once), then raises onBecomeActive or onBecomeInactive.
    void SetToolActive(bool isActive);
    /// Switches the needle off and stops the spray.
    void DeactivateTool();

    virtual void OnTriggerDown();
    virtual void OnTriggerUp();
    virtual void OnGrab(Voq::Grabber* grabber);
    virtual void OnRelease();

    ENGINE_FIELDS(TattooInkTool, grabbableSceneEvents, hitTattooInk, inkFx, inkFxPosOffset, onPaint, onPaintFailed,
                  onBecomeActive, onBecomeInactive)

protected:
    void OnStarted() override;
    void OnDestroyed() override;

private:
    void HandlePaint(const engine::RaycastHit& hit);
    void HandlePaintFailed();

    engine::Ref<PaintHitTattooInk> _listenedHit;
    engine::SubscriptionId _paintListener = 0, _failListener = 0;
};

}  // namespace Game
