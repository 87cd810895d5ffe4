#include "engine/physics/CharacterController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/detail/PhysicsSystem.h"
#include "engine/physics/detail/PhysicsWorld.h"

namespace engine {

void CharacterController::SetCenter(Vector3 center) {
    if (_center == center) return;  // the shape is rebuilt only when it changes (a rig sets it every frame)
    _center = center;
    ShapeChanged();
}
void CharacterController::SetRadius(float radius) {
    if (_radius == radius) return;  // the shape is rebuilt only when it changes (a rig sets it every frame)
    _radius = radius;
    ShapeChanged();
}
void CharacterController::SetHeight(float height) {
    if (_height == height) return;  // the shape is rebuilt only when it changes (a rig sets it every frame)
    _height = height;
    ShapeChanged();
}

void CharacterController::DescribeShape(detail::ShapeDesc& out) const {
    out.kind = detail::ShapeDesc::Kind::Capsule;
    out.center = _center;
    out.radius = _radius;
    out.height = _height;
    out.direction = 1;
}

CollisionFlags CharacterController::Move(Vector3 motion) {
    Transform* t = GetTransform();
    auto& system = detail::PhysicsSystem::Get();
    detail::PhysicsWorld& world = system.World();
    if (!IsActiveAndEnabled() || !_rec->inWorld) {
        t->SetPosition(t->Position() + motion);
        return CollisionFlags::None;
    }
    system.SyncTransforms();
    Vector3 s = t->LossyScale();
    float r = _radius * std::max(std::fabs(s.x), std::fabs(s.z));
    float h = std::max(_height * std::fabs(s.y), 2 * r);
    float skin = std::max(_skinWidth, 0.0001f);
    float cosSlope = std::cos(_slopeLimit * Mathf::Deg2Rad);
    Vector3 start = t->TransformPoint(_center);
    Vector3 offset = start - t->Position();

    detail::QueryFilter f;
    f.exclude = _rec.get();
    f.hitTriggers = false;
    f.layerMask = world.LayerCollisionMask(_rec->layer);
    const detail::ColliderRec* self = _rec.get();
    f.accept = [&world, self](const detail::ColliderRec* c) { return !world.GetIgnoreCollision(*self, *c); };

    auto cast = [&](Vector3 from, Vector3 delta) { return world.CapsuleCast(from, from + delta, r, h, f); };
    // Moves as far as the sweep allows, stopping a skin's width short of what it hits.
    auto sweep = [&](Vector3& pos, Vector3 delta, std::optional<detail::HitRec>& hit) {
        float len = delta.Magnitude();
        if (len < 1e-7f) return;
        hit = cast(pos, delta);
        if (!hit) {
            pos += delta;
            return;
        }
        pos += delta * (std::max(0.0f, hit->distance - skin) / len);
    };

    Vector3 horizontal(motion.x, 0, motion.z);
    bool moving = horizontal.SqrMagnitude() > _minMoveDistance * _minMoveDistance;

    // The face under a landing contact: a capsule resting on an edge gets a tilted contact normal, so the
    // surface is read with short rays beside the contact: first towards the capsule's axis, then away from it (an
    // edge the axis has not yet crossed, as when stepping up, is the edge of the face beyond it). Bullet's contact
    // points on an edge stray from it by several millimetres (8 mm seen where its build fuses multiply-adds, as
    // on ARM), so the rays start well past that, where the face is whole.
    constexpr float kContactTolerance = 0.025f;  // m
    auto groundNormal = [&](const detail::HitRec& hit, Vector3 capsuleCenter) {
        Vector3 toAxis = Vector3(capsuleCenter.x - hit.point.x, 0, capsuleCenter.z - hit.point.z).Normalized();
        detail::QueryFilter rayFilter = f;
        for (float side : {1.0f, -1.0f}) {
            Vector3 probe = hit.point + toAxis * (side * kContactTolerance) + Vector3::Up() * 0.05f;
            if (auto face = world.Raycast(probe, Vector3::Down(), 0.1f, rayFilter)) return face->normal;
        }
        return hit.normal;
    };

    // One pass: lift by the step offset, slide sideways, settle back down. steppedOnSteep tells whether the
    // lift carried it onto a surface too steep to stand on.
    auto attempt = [&](bool allowStep, Vector3& pos, bool& steppedOnSteep) {
        CollisionFlags flags = CollisionFlags::None;
        steppedOnSteep = false;
        pos = start;
        float stepUp = (allowStep && moving && (_isGrounded || motion.y <= 0)) ? std::max(0.0f, _stepOffset) : 0.0f;

        float rise = stepUp + std::max(motion.y, 0.0f);
        if (rise > 0) {
            std::optional<detail::HitRec> hit;
            Vector3 before = pos;
            sweep(pos, Vector3::Up() * rise, hit);
            if (hit && motion.y > 0 && pos.y - before.y < motion.y) flags = flags | CollisionFlags::Above;
            stepUp = std::min(stepUp, pos.y - before.y);
        }

        Vector3 remaining = moving ? horizontal : Vector3::Zero();
        for (int i = 0; i < 4 && remaining.SqrMagnitude() > 1e-12f; ++i) {
            std::optional<detail::HitRec> hit;
            float len = remaining.Magnitude();
            Vector3 before = pos;
            sweep(pos, remaining, hit);
            if (!hit) break;
            float travelled = (pos - before).Magnitude();
            Vector3 left = remaining * std::max(0.0f, 1.0f - travelled / len);
            Vector3 n = hit->normal;
            if (n.y < cosSlope) {
                // A wall or a too-steep slope: slide along it without being lifted.
                flags = flags | CollisionFlags::Sides;
                n.y = 0;
                n = n.Normalized();
                if (n == Vector3::Zero()) break;
            }
            remaining = Vector3::ProjectOnPlane(left, n);
            if (hit->normal.y < cosSlope) remaining.y = 0;
        }

        float drop = stepUp + std::max(-motion.y, 0.0f);
        if (drop > 0) {
            std::optional<detail::HitRec> hit;
            sweep(pos, Vector3::Down() * drop, hit);
            if (hit) {
                float up = groundNormal(*hit, pos).y;
                if (up >= cosSlope) flags = flags | CollisionFlags::Below;
                steppedOnSteep = stepUp > 0 && up < cosSlope;
            }
        }
        if (!HasFlag(flags, CollisionFlags::Below) && motion.y <= 0) {
            // Standing still on the ground still counts as grounded.
            auto probe = cast(pos, Vector3::Down() * (skin * 2));
            if (probe && groundNormal(*probe, pos).y >= cosSlope) flags = flags | CollisionFlags::Below;
        }
        return flags;
    };

    Vector3 pos;
    bool steep = false;
    CollisionFlags flags = attempt(true, pos, steep);
    // Stepping must not become a way up slopes steeper than the limit: redo the move without the lift.
    if (steep) flags = attempt(false, pos, steep);

    t->SetPosition(pos - offset);
    world.SetColliderPose(*_rec, {t->Position(), t->Rotation()});
    float dt = Time::DeltaTime();
    _velocity = dt > 0 ? (pos - start) / dt : Vector3::Zero();
    _flags = flags;
    _isGrounded = HasFlag(flags, CollisionFlags::Below);
    return flags;
}

bool CharacterController::SimpleMove(Vector3 speed) {
    float dt = Time::DeltaTime();
    _fallSpeed = _isGrounded ? 0.0f : _fallSpeed + detail::PhysicsSystem::Get().World().Gravity().y * dt;
    Move(Vector3(speed.x, 0, speed.z) * dt + Vector3::Up() * (_fallSpeed * dt));
    return _isGrounded;
}

}  // namespace engine
