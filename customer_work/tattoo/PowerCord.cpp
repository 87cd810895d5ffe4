/*
 * Simulates a cable as a chain of points with Verlet integration and shows it as a tube.
 * StartCable samples the path once and builds the mesh; each physics step moves the points, then
 * repeatedly enforces floor and spacing; each late frame hands the points to the mesh. Without a
 * path, points and mesh stay empty and both steps return early.
 */
#include "customer_work/tattoo/PowerCord.h"

#include <algorithm>

#include "customer_work/tattoo/PathAutoEndPoints.h"
#include "customer_work/tattoo/PowerCordMesh.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/io/Log.h"
#include "engine/navigation/PathCreator.h"
#include "engine/render/MeshFilter.h"

namespace Game {

using engine::Vector3;

namespace {

// Closer than this, two neighbours have no direction to be pushed apart along; they are left for the next pass.
constexpr float kMinConstraintDistance = 1e-6f;

}  // namespace

PowerCord::PowerCord() = default;
PowerCord::~PowerCord() = default;

void PowerCord::OnEnabled() {
    if (_started) return;
    // Set before the start, so a cable that found no path is not tried again at the next enabling.
    _started = true;
    StartCable();
}

void PowerCord::StartCable() {
    const PathAutoEndPoints* info = pathInfo.Get();
    engine::PathCreator* creator = info ? info->pathCreator.Get() : nullptr;
    if (!creator) {
        engine::Log::Warning("PowerCord has no path (pathInfo with a pathCreator): the cable stays still", this);
        return;
    }
    if (numPoints < 2) {
        engine::Log::Warning("PowerCord needs at least 2 points; it uses 2", this);
        numPoints = 2;
    }
    // The tube's vertices are world positions: the cable's own transform must not scale them.
    engine::Transform* self = GetTransform();
    engine::Transform* parent = self->Parent();
    // Detached first, because local scale equals world scale only without a parent.
    self->SetParent(nullptr, true);
    self->SetLocalScale(Vector3::One());
    self->SetParent(parent, true);

    const auto n = static_cast<std::size_t>(numPoints);
    points.resize(n);
    pointsOld.resize(n);
    // The n points span n - 1 equal steps of path time: 5 points sample 0, 0.25, 0.5, 0.75 and 1.
    // With one point the divisor would be 0.
    for (std::size_t j = 0; j < n; ++j) {
        points[j] = creator->GetPointAtTime(static_cast<float>(j) / static_cast<float>(n - 1),
                                            engine::EndOfPathInstruction::Stop);
        // Equal old and current positions mean that the cable starts at rest.
        pointsOld[j] = points[j];
    }
    // Sums straight chords, not the curve: 5 points 0.25 apart make 1, and the rest spacing
    // becomes 1 / 5 = 0.2.
    for (std::size_t j = 1; j < n; ++j) pathLength += Vector3::Distance(points[j - 1], points[j]);
    // Divided by the points, not the segments: the chain rests a little shorter than its path and hangs tauter.
    pointSpacing = pathLength / static_cast<float>(n);
    mesh = std::make_unique<PowerCordMesh>(points, cylinderResolution, meshThickness);
    if (engine::MeshFilter* filter = meshFilter.Get()) filter->SetSharedMesh(mesh->Value());
}

bool PowerCord::IsPinned(int i) const {
    return (i == 0 && pinStart) || (i == static_cast<int>(points.size()) - 1 && pinEnd);
}

void PowerCord::OnPhysicsStep() {
    if (points.empty()) return;
    Simulate(engine::Time::FixedDeltaTime());
}

void PowerCord::Simulate(float dt) {
    // Done before the integration: a pinned start is skipped below and stays on the origin, while
    // an unpinned one moves on from there.
    if (const PathAutoEndPoints* info = pathInfo.Get())
        if (const engine::Transform* o = info->origin.Get()) points[0] = o->Position();
    const Vector3 forward = originAlignPoint ? originAlignPoint->Forward() : Vector3::Zero();
    const int last = static_cast<int>(points.size()) - 1;
    for (int i = 0; i <= last; ++i) {
        if (IsPinned(i)) continue;
        const auto k = static_cast<std::size_t>(i);
        const Vector3 cur = points[k];
        // The velocity is implied by the move since the last step, scaled by damping: 1 keeps all
        // of it, 0 none.
        points[k] = cur + (cur - pointsOld[k]) * damping + Vector3::Down() * (gravity * dt * dt);
        if (i <= originAlignPoints) {
            const int N = originAlignPoints;
            // The push along forward fades out over the first points: with N = 4, points 0 and 1
            // get the full distance, 2 gets two thirds, 3 one third and 4 none. N = 1 gives no
            // push and avoids a division by zero.
            const float t = N <= 1 ? 1.0f : static_cast<float>(std::min(std::max(i, 1), N) - 1) / (N - 1);
            points[k] += forward * (originAlignDistance * (1.0f - t));
        }
        // The position from before the push is stored, so the push also counts as velocity in the
        // next step.
        pointsOld[k] = cur;
    }
    if (attachLastPointToTransform)
        if (const engine::Transform* end = lastPointToTransform.Get()) {
            // Both arrays are set, so the attached end carries no implied velocity; unless pinEnd
            // is set, the spacing passes can still pull it away.
            points[static_cast<std::size_t>(last)] = end->Position();
            pointsOld[static_cast<std::size_t>(last)] = end->Position();
        }
    // Correcting one pair disturbs its neighbours, so the spacing is only approached; more passes
    // make the cable stiffer.
    for (int pass = 0; pass < iterations; ++pass) {
        FloorConstraint();
        ConnectionConstraint();
    }
}

void PowerCord::FloorConstraint() {
    const float floor = meshThickness * 0.5f;
    // The floor is world height 0, and the two end points are exempt.
    for (std::size_t i = 1; i + 1 < points.size(); ++i)
        if (points[i].y < floor) points[i].y = floor;
}

void PowerCord::ConnectionConstraint() {
    const int last = static_cast<int>(points.size()) - 1;
    const float half = pointSpacing * 0.5f;
    for (int j = 0; j < last; ++j) {
        Vector3& a = points[static_cast<std::size_t>(j)];
        Vector3& b = points[static_cast<std::size_t>(j + 1)];
        const float d = Vector3::Distance(a, b);
        if (d < kMinConstraintDistance) continue;
        const Vector3 dir = (a - b) / d;
        // Both points move evenly about their midpoint: with a spacing of 0.2, two points 0.3
        // apart each move 0.05 inwards. Next to a pinned end only the free point moves, leaving
        // half the error for later passes.
        const Vector3 mid = (a + b) * 0.5f;
        if (!(j == 0 && pinStart)) a = mid + dir * half;
        if (!(j + 1 == last && pinEnd)) b = mid - dir * half;
    }
}

void PowerCord::OnLateFrame() {
    if (!mesh) return;
    mesh->UpdatePoints(points);
    // The vertices are already in world space, so movement inherited from a parent is undone every
    // late frame, or it would be applied twice.
    if (engine::MeshFilter* filter = meshFilter.Get())
        filter->GetTransform()->SetPositionAndRotation(Vector3::Zero(), engine::Quaternion::Identity());
}

}  // namespace Game
