/*
 * Declares a line drawer for remote grabs and a one-time converter for grab points. The drawer
 * takes its flight state from the base class and recomputes the curve every late frame, so changes
 * to its fields show on the next frame. The converter works on start and keeps no record of having
 * run.
 */
#pragma once

#include "engine/content/JsonMapper.h"
#include "engine/content/ObjectReferences.h"
#include "engine/render/LineRenderer.h"
#include "vr_framework/grab/GrabbableEvents.h"

namespace Voq {

/// Draws a raised quadratic curve from the object to the hand it flies to during a remote grab.
class GrabbableBezierLine : public GrabbableEvents {
public:
    // Optional: when left empty, OnStarted takes the LineRenderer on the same object, and without
    // one nothing is drawn.
    engine::Ref<engine::LineRenderer> LineToDraw;
    int SegmentCount = 100;
    // Where the control point sits between object (0) and hand (1); clamped to that range when
    // drawing.
    float LerpAmount = 0.5f;
    // Raises the control point, not the curve itself: at the middle of the curve its weight is one
    // half, so 0.5 lifts the line by 0.25.
    float HeightAdjustment = 0.5f;

    void OnStarted() override;
    void OnLateFrame() override;
    void OnGrab(Grabber* grabber) override { _grabber = grabber; }
    using GrabbableEvents::OnBecomesClosestGrabbable;
    using GrabbableEvents::OnBecomesClosestRemoteGrabbable;
    using GrabbableEvents::OnNoLongerClosestGrabbable;
    using GrabbableEvents::OnNoLongerClosestRemoteGrabbable;
    // Overriding one overload hides the others of that name, so the using lines above keep the
    // ControllerHand versions callable on this class.
    void OnBecomesClosestGrabbable(Grabber* g) override { GrabbableEvents::OnBecomesClosestGrabbable(g); }
    void OnNoLongerClosestGrabbable(Grabber* g) override { GrabbableEvents::OnNoLongerClosestGrabbable(g); }
    void OnBecomesClosestRemoteGrabbable(Grabber* g) override { GrabbableEvents::OnBecomesClosestRemoteGrabbable(g); }
    void OnNoLongerClosestRemoteGrabbable(Grabber* g) override { GrabbableEvents::OnNoLongerClosestRemoteGrabbable(g); }

    ENGINE_FIELDS(GrabbableBezierLine, LineToDraw, SegmentCount, LerpAmount, HeightAdjustment)

private:
    engine::Ref<Grabber> _grabber;
};

/// Moves grab points authored for one hand-model offset to another, once when it starts.
class PexaGrabpointUpdater : public engine::MonoBehaviour {
public:
    engine::Vector3 PriorModelOffsetRightPosition{-0.024f, 0.051f, 0.001f};
    engine::Vector3 NewModelOffsetRightPosition{-0.006f, 0.0f, -0.04f};
    engine::Vector3 PriorModelOffsetRightRotation{-12.041f, 13.0f, -90.0f};
    engine::Vector3 NewModelOffsetRightRotation{-6.0f, 0.43f, -90.0f};
    // The left-hand defaults mirror the right: x is negated in positions, y and z in rotations.
    engine::Vector3 PriorModelOffsetLeftPosition{0.024f, 0.051f, 0.001f};
    engine::Vector3 NewModelOffsetLeftPosition{0.006f, 0.0f, -0.04f};
    engine::Vector3 PriorModelOffsetLeftRotation{-12.041f, -13.0f, 90.0f};
    engine::Vector3 NewModelOffsetLeftRotation{-6.0f, -0.43f, 90.0f};

    void OnStarted() override { ApplyGrabPointUpdate(); }
    void ApplyGrabPointUpdate();

    ENGINE_FIELDS(PexaGrabpointUpdater, PriorModelOffsetRightPosition, NewModelOffsetRightPosition,
                  PriorModelOffsetRightRotation, NewModelOffsetRightRotation, PriorModelOffsetLeftPosition,
                  NewModelOffsetLeftPosition, PriorModelOffsetLeftRotation, NewModelOffsetLeftRotation)
};

}  // namespace Voq
