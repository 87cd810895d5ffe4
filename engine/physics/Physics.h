#pragma once

#include <cstdint>
#include <limits>
#include <span>
#include <vector>

#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

class Collider;

/// One ray of Physics::RaycastBatch.
struct RaycastCommand {
    Vector3 from;                                            ///< world start
    Vector3 direction;                                       ///< world direction (need not be unit length)
    float distance = std::numeric_limits<float>::infinity();  ///< world units
};

/// World-wide physics settings and queries of the current engine. Queries see the transforms as they are now
/// (changed transforms are synchronised first). Layer masks select layers by bit.
class Physics {
public:
    /// Layer 2, skipped by default ray casts.
    static constexpr int IgnoreRaycastLayer = 1 << 2;
    /// Every layer but "ignore raycast".
    static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;
    /// Every layer.
    static constexpr int AllLayers = -1;
    /// Distance used for "unlimited" casts.
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    /// Metres per second squared.
    static Vector3 Gravity();
    static void SetGravity(Vector3 gravity);
    /// Whether queries hit triggers when they pass UseGlobal (true by default).
    static bool QueriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);

    /// Whether anything is hit.
    static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = Infinity,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// Nearest hit, written to hit.
    static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = Infinity,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// Nearest hit along a ray.
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Infinity,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// Every collider hit (nearest point of each), nearest first.
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = Infinity,
                                              int layerMask = DefaultRaycastLayers,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// The nearest hit of every command into results (same order; collider null: no hit), with one layer mask and
    /// trigger rule. The batch asks the broadphase once for what lies round all of its rays and traces only the
    /// rays that pass near something, so many short rays (particles) cost little where there is nothing to hit.
    /// results must be at least as long as commands. Returns the rays traced.
    static int RaycastBatch(std::span<const RaycastCommand> commands, std::span<RaycastHit> results,
                            int layerMask = DefaultRaycastLayers,
                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// Sweeps a sphere; the hit is the first touch.
    static bool SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit,
                           float maxDistance = Infinity, int layerMask = DefaultRaycastLayers,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// Sweeps a sphere along a ray.
    static bool SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance = Infinity,
                           int layerMask = DefaultRaycastLayers,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// Colliders touching or inside the sphere.
    static std::vector<Collider*> OverlapSphere(Vector3 position, float radius, int layerMask = AllLayers,
                                                QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// The same into results (cleared first), reusing its storage: a query in a per-frame loop allocates nothing
    /// once the list has grown. Returns the number found.
    static int OverlapSphereNonAlloc(Vector3 position, float radius, std::vector<Collider*>& results,
                                     int layerMask = AllLayers,
                                     QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// True when any collider touches the sphere.
    static bool CheckSphere(Vector3 position, float radius, int layerMask = DefaultRaycastLayers,
                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// Point on collider nearest to point (point itself when inside).
    static Vector3 ClosestPoint(Vector3 point, const Collider& collider);

    /// Whether layers a and b (0..31) stop colliding (and meeting as triggers).
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);
    /// Whether two colliders stop colliding; forgotten when either leaves the world.
    static void IgnoreCollision(Collider& a, Collider& b, bool ignore = true);
    static bool GetIgnoreCollision(const Collider& a, const Collider& b);

    /// Pushes changed transforms into the world now.
    static void SyncTransforms();
};

}  // namespace engine
