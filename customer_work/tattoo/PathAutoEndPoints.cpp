/*
 * Copies the world positions of two transforms into the first and last points of a path, every
 * frame or on request.
 */
#include "customer_work/tattoo/PathAutoEndPoints.h"

#include "engine/core/Transform.h"
#include "engine/navigation/PathCreator.h"

namespace Game {

void PathAutoEndPoints::OnFrame() {
    if (runInPlayMode) MoveEndPoints();
}

void PathAutoEndPoints::MoveEndPoints() {
    engine::PathCreator* creator = pathCreator.Get();
    if (!creator) return;
    engine::BezierPath& path = creator->Path();
    const engine::Transform* self = GetTransform();
    // The points are given in this object's local space, hence the conversion; a missing transform
    // leaves its end where it was.
    if (const engine::Transform* o = origin.Get()) path.SetPoint(0, self->InverseTransformPoint(o->Position()));
    if (const engine::Transform* t = target.Get())
        path.SetPoint(path.NumPoints() - 1, self->InverseTransformPoint(t->Position()));
}

}  // namespace Game
