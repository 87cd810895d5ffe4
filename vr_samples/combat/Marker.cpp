/*
 * Draws lines on whatever surface the held marker's tip reaches. While it is held, a coroutine
 * casts a short ray each physics step; a hit becomes a point and a width, and InitDraw decides
 * whether that point begins a stroke, extends it or is too close to count. DrawPoint then creates
 * or lengthens a line object. IsNewDraw and _line carry the stroke from step to step, and a miss
 * ends it.
 */
#include "vr_samples/combat/Marker.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/math/AnimationCurve.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/routine/Wait.h"
#include "vr_framework/grab/Grabbable.h"

namespace Voq::Samples {

void Marker::OnGrab(Grabber* grabber) {
    // A grab by a second hand must not start a second loop, which would draw twice per step.
    if (!drawRoutine.IsRunning()) drawRoutine = StartCoroutine(WriteRoutine());
    GrabbableEvents::OnGrab(grabber);
}

void Marker::OnRelease() {
    if (drawRoutine.IsRunning()) StopCoroutine(drawRoutine);
    GrabbableEvents::OnRelease();
}

engine::Routine Marker::WriteRoutine() {
    // Has no end of its own; OnRelease stops it.
    while (true) {
        co_await engine::Wait::PhysicsStep();
        if (grab && grab->BeingHeld) DrawStep();
    }
}

void Marker::DrawStep() {
    engine::Transform* tip = RaycastStart.Get();
    if (!tip) return;
    engine::RaycastHit hit;
    if (engine::Physics::Raycast(tip->Position(), tip->Up(), hit, RaycastLength, DrawingLayers,
                                 engine::QueryTriggerInteraction::Ignore)) {
        // The nearer the surface, the wider the line: with the defaults, a hit at 0.0025 of 0.01
        // gives f = 0.25 and a width of 0.75 * 0.02 = 0.015.
        const float f = hit.distance / RaycastLength;
        // Backs off slightly towards the tip, so the line does not lie in the surface and flicker.
        const engine::Vector3 point = hit.point - tip->Up() * 0.0005f;
        const engine::Quaternion rotation = engine::Quaternion::FromToRotation(engine::Vector3(0, 0, -1), hit.normal);
        InitDraw(point, rotation, (1.0f - f) * LineWidth, DrawColor);
    } else {
        IsNewDraw = true;
    }
}

void Marker::InitDraw(engine::Vector3 position, engine::Quaternion rotation, float lineWidth, engine::Color lineColor) {
    if (IsNewDraw) {
        lastDrawPoint = position;
        // IsNewDraw must still be true here, since DrawPoint reads it to make a new line; it is
        // cleared only afterwards.
        DrawPoint(position, position, lineWidth, lineColor, rotation);
        IsNewDraw = false;
    } else if (engine::Vector3::Distance(lastDrawPoint, position) > MinDrawDistance) {
        lastDrawPoint = DrawPoint(lastDrawPoint, position, lineWidth, DrawColor, rotation);
    }
}

engine::Vector3 Marker::DrawPoint(engine::Vector3 lastPoint, engine::Vector3 endPosition, float lineWidth,
                                  engine::Color lineColor, engine::Quaternion rotation) {
    // Dropping _line forces a new line below. One begun this way has 2 points and takes 98 more,
    // so it ends at 100.
    if (std::abs(lastLineWidth - lineWidth) > ReuseTolerance || renderLifeTime > 97) {
        _line.Reset();
        renderLifeTime = 0;
    } else {
        renderLifeTime += 1;
    }
    lastLineWidth = lineWidth;

    engine::LineRenderer* line = _line.Get();
    if (IsNewDraw || !line) {
        if (!root) root = engine::GameObject::Create("MarkerLineHolder")->GetTransform();
        engine::GameObject* o = engine::GameObject::Create("DrawLine", root.Get());
        o->GetTransform()->SetPositionAndRotation(endPosition, rotation);
        lastTransform = o->GetTransform();
        line = o->AddComponent<engine::LineRenderer>();
        _line = line;
        line->SetStartColor(lineColor);
        line->SetEndColor(lineColor);
        line->SetStartWidth(lineWidth);
        line->SetEndWidth(lineWidth);
        engine::AnimationCurve curve;
        curve.AddKey(0.0f, lineWidth);
        line->SetWidthCurve(curve);
        if (DrawMaterial) line->SetSharedMaterial(DrawMaterial);
        line->SetNumCapVertices(5);
        line->SetAlignment(engine::LineAlignment::TransformZ);
        line->SetUseWorldSpace(true);
        // Starting from lastPoint joins this line to the previous one when a stroke is split by
        // width or length.
        line->SetPositions({lastPoint, endPosition});
        return endPosition;
    }
    line->SetWidthMultiplier(1.0f);
    // Grows the line first, so that the last index written below exists.
    line->SetPositionCount(line->PositionCount() + 1);
    engine::AnimationCurve curve = line->WidthCurve();
    const float time = static_cast<float>((line->PositionCount() - 1) / 100);
    bool exists = false;
    for (const engine::Keyframe& k : curve.Keys()) exists = exists || k.time == time;
    if (!exists) curve.AddKey(time, lineWidth);
    line->SetWidthCurve(curve);
    line->SetPosition(line->PositionCount() - 1, endPosition);
    return endPosition;
}

}  // namespace Voq::Samples
