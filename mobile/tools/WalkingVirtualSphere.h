#pragma once

#include <vector>

#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {
class MeshCollider;
}  // namespace engine

namespace Game::Mobile {

class SphereWalker;
class WalkingVirtualSphereDebugView;

/// The virtual sphere round the customer's head: its own position is the centre; it scales drags by the move
/// speed (remote "ui.editMode.toolMoveSpeed", degrees per drag unit), projects outside points onto the sphere and
/// finds where the line from its point to the centre meets the head's colliders.
class WalkingVirtualSphere final : public engine::MonoBehaviour {
public:
    float moveSpeed = 0.2f;
    engine::Ref<SphereWalker> onSpherePoint;
    bool showDebugView = false;
    engine::Ref<WalkingVirtualSphereDebugView> debugView;

    engine::Vector3 Center() const;
    /// Moves the sphere; the point stays where it is.
    void SetCenter(engine::Vector3 center);
    engine::Vector3 CurrentOnSpherePos() const;
    /// Unit direction from the centre to the point (zero when they coincide).
    engine::Vector3 DirToPointOnSphere() const;
    SphereWalker* OnSpherePoint() const { return onSpherePoint.Get(); }
    float MoveSpeed() const { return moveSpeed; }

    void RotateOnSphere(float horizontal, float vertical, bool validateNewPos);
    void SetClosestPoint(engine::Vector3 outsidePoint);
    /// Moves the point by at most dt metres towards the sphere point nearest outsidePoint.
    void SmoothMoveToClosestPoint(engine::Vector3 outsidePoint, float dt);
    /// Nearest hit, within 1 m, of the line from the point towards the centre with any listed collider.
    bool TryToRaycastCollider(const std::vector<engine::Ref<engine::MeshCollider>>& colliders,
                              engine::RaycastHit& hit) const;

    void OnStarted() override;

    ENGINE_FIELDS(WalkingVirtualSphere, moveSpeed, onSpherePoint, showDebugView, debugView)
};

}  // namespace Game::Mobile
