/*
 * Answers game code's spatial queries and passes collision settings on to the physics world. A
 * query first goes through Ready, which syncs transforms, then Filter packs the layer mask and
 * trigger choice for the world's search. The records that come back are turned into public
 * objects, by ToHit for casts and through the owner pointer for overlaps. Gravity and the ignore
 * settings go to the world without a sync. The mesh coordinates of a hit are not stored in it but
 * worked out when asked for.
 */
#include "engine/physics/Physics.h"

#include <algorithm>
#include <optional>

#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/PhysicsSystem.h"
#include "engine/physics/detail/PhysicsWorld.h"

namespace engine {

namespace {

detail::QueryFilter Filter(detail::PhysicsSystem& system, int layerMask, QueryTriggerInteraction triggers) {
    detail::QueryFilter f;
    // The cast keeps the bit pattern, so a mask of -1 becomes 32 set bits and selects every layer.
    f.layerMask = static_cast<std::uint32_t>(layerMask);
    // Collide overrides the global setting, UseGlobal follows it, and any other value leaves
    // triggers out.
    f.hitTriggers = triggers == QueryTriggerInteraction::Collide ||
                    (triggers == QueryTriggerInteraction::UseGlobal && system.queriesHitTriggers);
    return f;
}

RaycastHit ToHit(const detail::HitRec& h) {
    RaycastHit hit;
    hit.point = h.point;
    hit.normal = h.normal;
    hit.distance = h.distance;
    hit.collider = h.collider->owner;
    hit.rigidbody = h.collider->body != nullptr ? h.collider->body->owner : nullptr;
    // The body's transform wins over the collider's: a hit on a child collider of a compound body
    // reports the object that carries the Rigidbody.
    hit.transform = hit.rigidbody != nullptr ? hit.rigidbody->GetTransform() : hit.collider->GetTransform();
    hit.triangleIndex = h.triangleIndex;
    return hit;
}

// Queries fetch the system through here so that a Transform moved since the last step is found at
// its new place. Fetching it with Get instead would skip that sync.
detail::PhysicsSystem& Ready() {
    auto& system = detail::PhysicsSystem::Get();
    system.SyncTransforms();
    return system;
}

}  // namespace

Vector3 Physics::Gravity() { return detail::PhysicsSystem::Get().World().Gravity(); }
void Physics::SetGravity(Vector3 gravity) { detail::PhysicsSystem::Get().World().SetGravity(gravity); }
bool Physics::QueriesHitTriggers() { return detail::PhysicsSystem::Get().queriesHitTriggers; }
void Physics::SetQueriesHitTriggers(bool hit) { detail::PhysicsSystem::Get().queriesHitTriggers = hit; }

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    // Only the yes or no is wanted, so the filled hit is dropped.
    RaycastHit hit;
    return Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    auto& system = Ready();
    auto found = system.World().Raycast(origin, direction, maxDistance, Filter(system, layerMask, triggers));
    // On a miss the caller's hit keeps its old contents, so it may be read only after a true
    // result.
    if (!found) return false;
    hit = ToHit(*found);
    return true;
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask, triggers);
}

int Physics::RaycastBatch(std::span<const RaycastCommand> commands, std::span<RaycastHit> results, int layerMask,
                          QueryTriggerInteraction triggers) {
    auto& system = Ready();
    // The shorter span decides: 100 commands with room for 64 results trace the first 64 rays, and
    // result slots beyond the count are left untouched.
    const std::size_t n = std::min(commands.size(), results.size());
    // Scratch kept between batches: a steady particle system allocates nothing here.
    thread_local std::vector<detail::PhysicsWorld::RayQuery> rays;
    thread_local std::vector<std::optional<detail::HitRec>> hits;
    // Shrinking a vector keeps its capacity, so after a large batch a smaller one needs no new
    // memory for these lists.
    rays.resize(n);
    hits.resize(n);
    for (std::size_t i = 0; i < n; ++i) rays[i] = {commands[i].from, commands[i].direction, commands[i].distance};
    const int traced = system.World().RaycastBatch(rays, Filter(system, layerMask, triggers), hits);
    // Result i belongs to command i. A miss writes a default RaycastHit, which clears whatever an
    // earlier batch left in the slot.
    for (std::size_t i = 0; i < n; ++i) results[i] = hits[i] ? ToHit(*hits[i]) : RaycastHit{};
    return traced;
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask,
                                            QueryTriggerInteraction triggers) {
    auto& system = Ready();
    std::vector<RaycastHit> hits;
    for (const detail::HitRec& h :
         system.World().RaycastAll(ray.origin, ray.direction, maxDistance, Filter(system, layerMask, triggers)))
        hits.push_back(ToHit(h));
    return hits;
}

bool Physics::SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit, float maxDistance,
                         int layerMask, QueryTriggerInteraction triggers) {
    auto& system = Ready();
    auto found = system.World().SphereCast(origin, radius, direction, maxDistance, Filter(system, layerMask, triggers));
    // As with Raycast, a miss leaves the caller's hit unchanged.
    if (!found) return false;
    hit = ToHit(*found);
    return true;
}

bool Physics::SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance, int layerMask,
                         QueryTriggerInteraction triggers) {
    return SphereCast(ray.origin, radius, ray.direction, hit, maxDistance, layerMask, triggers);
}

std::vector<Collider*> Physics::OverlapSphere(Vector3 position, float radius, int layerMask,
                                              QueryTriggerInteraction triggers) {
    auto& system = Ready();
    std::vector<Collider*> out;
    // The list holds colliders, not bodies, so a body with several colliders in the sphere can
    // appear through more than one of them.
    for (detail::ColliderRec* c : system.World().OverlapSphere(position, radius, Filter(system, layerMask, triggers)))
        out.push_back(c->owner);
    return out;
}

int Physics::OverlapSphereNonAlloc(Vector3 position, float radius, std::vector<Collider*>& results, int layerMask,
                                   QueryTriggerInteraction triggers) {
    auto& system = Ready();
    // The world's records are gathered in a list kept between calls (queries run on the main thread only).
    static std::vector<detail::ColliderRec*> found;
    system.World().OverlapSphere(position, radius, Filter(system, layerMask, triggers), found);
    // Old entries are dropped but their capacity stays, so a caller that reuses its vector
    // allocates only when more colliders are found than it has room for.
    results.clear();
    for (detail::ColliderRec* c : found) results.push_back(c->owner);
    return static_cast<int>(results.size());
}

bool Physics::CheckSphere(Vector3 position, float radius, int layerMask, QueryTriggerInteraction triggers) {
    // Gathers the full overlap list just to test whether it is empty, so it costs as much as
    // OverlapSphere.
    return !OverlapSphere(position, radius, layerMask, triggers).empty();
}

Vector3 Physics::ClosestPoint(Vector3 point, const Collider& collider) { return collider.ClosestPoint(point); }

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    detail::PhysicsSystem::Get().World().IgnoreLayerCollision(layer1, layer2, ignore);
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
    return detail::PhysicsSystem::Get().World().GetIgnoreLayerCollision(layer1, layer2);
}

void Physics::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
    // The world knows colliders by their records, so the pair is passed on as those.
    detail::PhysicsSystem::Get().World().IgnoreCollision(*a._rec, *b._rec, ignore);
}

bool Physics::GetIgnoreCollision(const Collider& a, const Collider& b) {
    return detail::PhysicsSystem::Get().World().GetIgnoreCollision(*a._rec, *b._rec);
}

// The sync is a side effect of Ready; the system it returns is not needed.
void Physics::SyncTransforms() { Ready(); }

Vector2 RaycastHit::TextureCoord() const {
    Vector3 bary;
    Vector2 uv;
    auto* system = detail::PhysicsSystem::Find();
    // Looked up from the collider, triangle index and point kept in the hit. The checks run left
    // to right, so a null collider or system is caught before it is used; those cases and a failed
    // lookup all give zero.
    if (collider == nullptr || system == nullptr ||
        !system->World().MeshCoordinates(*collider->_rec, triangleIndex, point, bary, uv))
        return Vector2::Zero();
    return uv;
}

Vector3 RaycastHit::BarycentricCoordinate() const {
    Vector3 bary{1, 0, 0};
    Vector2 uv;
    auto* system = detail::PhysicsSystem::Find();
    if (collider == nullptr || system == nullptr ||
        !system->World().MeshCoordinates(*collider->_rec, triangleIndex, point, bary, uv))
        return {1, 0, 0};
    return bary;
}

}  // namespace engine
