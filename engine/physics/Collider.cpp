/*
 * Connects a collider component to the physics world through a record it owns. Enabling adds a
 * collider that has a world shape, disabling or destruction removes it, and property changes add
 * it again while it is in the world. Queries sync transforms first, and give a fallback when the
 * collider is not in the world.
 */
#include "engine/core/ScratchVector.h"
#include "engine/physics/Collider.h"

#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/PhysicsSystem.h"
#include "engine/physics/detail/PhysicsWorld.h"

namespace engine {

Collider::Collider() : _rec(std::make_unique<detail::ColliderRec>()) { _rec->owner = this; }

Collider::~Collider() {
    // Find can return null, so destruction without a physics system skips the removal.
    if (auto* system = detail::PhysicsSystem::Find()) system->RemoveCollider(*this);
}

void Collider::OnEnabled() {
    if (HasWorldShape()) detail::PhysicsSystem::Get().AddCollider(*this);
}

void Collider::OnDisabled() {
    if (auto* system = detail::PhysicsSystem::Find()) system->RemoveCollider(*this);
}

void Collider::SetIsTrigger(bool trigger) {
    if (_isTrigger == trigger) return;
    _isTrigger = trigger;
    ShapeChanged();
}

void Collider::SetMaterial(const PhysicMaterial& material) {
    _material = material;
    ShapeChanged();
}

// Outside the world nothing needs rebuilding: the setters have already stored the new values, and
// enabling adds the collider with them.
void Collider::ShapeChanged() {
    if (_rec->inWorld) detail::PhysicsSystem::Get().AddCollider(*this);
}

Rigidbody* Collider::AttachedRigidbody() const { return _rec->body != nullptr ? _rec->body->owner : nullptr; }

Bounds Collider::GetBounds() const {
    auto* system = detail::PhysicsSystem::Find();
    if (system == nullptr || !_rec->inWorld) return Bounds(GetTransform()->Position(), Vector3::Zero());
    system->SyncTransforms();
    Vector3 mn, mx;
    system->World().Bounds(*_rec, mn, mx);
    // Corners (0, 0, 0) and (2, 4, 6) give centre (1, 2, 3) and size (2, 4, 6).
    return Bounds((mn + mx) * 0.5f, mx - mn);
}

Vector3 Collider::ClosestPoint(Vector3 position) const {
    auto* system = detail::PhysicsSystem::Find();
    if (system == nullptr || !_rec->inWorld) return position;
    system->SyncTransforms();
    return system->World().ClosestPoint(*_rec, position);
}

bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
    auto* system = detail::PhysicsSystem::Find();
    if (system == nullptr || !_rec->inWorld) return false;
    system->SyncTransforms();
    detail::QueryFilter f;
    const detail::ColliderRec* self = _rec.get();
    // Limits the world query to this record, so hits on other colliders are left out.
    f.accept = [self](const detail::ColliderRec* c) { return c == self; };
    ScratchVector<detail::HitRec> hits;
    system->World().RaycastAll(ray.origin, ray.direction, maxDistance, f, *hits);
    for (const detail::HitRec& h : *hits) {
        // Reached only with a hit, so on a miss the caller's hit keeps its old contents.
        hit = RaycastHit{};
        hit.point = h.point;
        hit.normal = h.normal;
        hit.distance = h.distance;
        hit.collider = const_cast<Collider*>(this);
        hit.rigidbody = AttachedRigidbody();
        hit.transform = hit.rigidbody != nullptr ? hit.rigidbody->GetTransform() : GetTransform();
        hit.triangleIndex = h.triangleIndex;
        return true;
    }
    return false;
}

}  // namespace engine
