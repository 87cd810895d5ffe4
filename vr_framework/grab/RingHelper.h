#pragma once

#include "engine/content/JsonMapper.h"
#include "engine/content/MathFields.h"
#include "engine/content/ObjectReferences.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Text.h"
#include "vr_framework/grab/Grabbable.h"
#include "vr_framework/grab/Grabber.h"
#include "vr_framework/grab/GrabbablesInTrigger.h"
#include "vr_framework/grab/SnapZone.h"

namespace Voq {

/// The ring drawn on a grabbable in reach: fades in while the hands can take it and it is within its remote
/// distance of the camera, grows and changes colour when a hand has it as its closest candidate.
class RingHelper : public engine::MonoBehaviour {
public:
    engine::Ref<Grabbable> grabbable;
    engine::Color RingColor{1, 1, 1, 1};
    engine::Color RingSelectedColor{1, 1, 1, 1};
    engine::Color RingSecondarySelectedColor{1, 1, 1, 1};
    float ringSizeInRange = 1500.0f;
    float ringSizeGrabbable = 1100.0f;
    float RingFadeSpeed = 5.0f;

    void OnStarted() override;
    void OnFrame() override;
    virtual void AssignCamera();
    virtual void AssignGrabbers();

    float Opacity() const { return _currentOpacity; }

    ENGINE_FIELDS(RingHelper, grabbable, RingColor, RingSelectedColor, RingSecondarySelectedColor, ringSizeInRange,
                  ringSizeGrabbable, RingFadeSpeed)

private:
    engine::Ref<engine::Canvas> _canvas;
    engine::Ref<engine::Text> _text;
    engine::Ref<engine::CanvasScaler> _scaler;
    engine::Ref<Grabber> leftGrabber, rightGrabber;
    engine::Ref<engine::Transform> _camera;
    float _initialOpacity = 1.0f;
    float _currentOpacity = 1.0f;
};

/// Adds the packaged "RingHelper" template to a grabbable when it starts.
class GrabbableRingHelper : public GrabbableEvents {
public:
    bool RingOnValidPickup = true;
    float RingHelperScale = 0.2f;
    void OnStarted() override;
    ENGINE_FIELDS(GrabbableRingHelper, RingOnValidPickup, RingHelperScale)
};

/// A snap zone's ring: larger and in the valid colour while the empty zone has a candidate.
class SnapZoneRingHelper : public engine::MonoBehaviour {
public:
    engine::Ref<SnapZone> Snap;
    engine::Color RestingColor{0.5f, 0.5f, 0.5f, 1};
    engine::Color ValidSnapColor{1, 1, 1, 1};
    float RestingScale = 1000.0f;
    float ValidSnapScale = 800.0f;
    float ScaleSpeed = 50.0f;

    void OnStarted() override;
    void OnFrame() override;

    ENGINE_FIELDS(SnapZoneRingHelper, Snap, RestingColor, ValidSnapColor, RestingScale, ValidSnapScale, ScaleSpeed)

private:
    engine::Ref<engine::CanvasScaler> _scaler;
    engine::Ref<engine::Text> _text;
    engine::Ref<GrabbablesInTrigger> _trigger;
};

}  // namespace Voq
