/*
 * Keeps a point on a sphere centred at this object's transform and finds what lies between that
 * point and the centre. Moves are forwarded to the SphereWalker, which gets the centre with the
 * call because it is read afresh from the transform. Without a walker the moves do nothing and the
 * point reads as the centre.
 */
#include "mobile/tools/WalkingVirtualSphere.h"

#include "core/shell/GlobalManager.h"
#include "core/shell/HairGameConfig.h"
#include "engine/core/Transform.h"
#include "engine/math/Ray.h"
#include "engine/physics/MeshCollider.h"
#include "mobile/tools/SphereWalker.h"
#include "mobile/tools/WalkingVirtualSphereDebugView.h"

namespace Game::Mobile {

engine::Vector3 WalkingVirtualSphere::Center() const { return GetTransform()->Position(); }

void WalkingVirtualSphere::SetCenter(engine::Vector3 center) { GetTransform()->SetPosition(center); }

engine::Vector3 WalkingVirtualSphere::CurrentOnSpherePos() const {
    const SphereWalker* w = onSpherePoint.Get();
    return w ? w->CurrentPosition() : Center();
}

engine::Vector3 WalkingVirtualSphere::DirToPointOnSphere() const {
    return (CurrentOnSpherePos() - Center()).Normalized();
}

void WalkingVirtualSphere::RotateOnSphere(float horizontal, float vertical, bool validateNewPos) {
    // With the default moveSpeed of 0.2, a horizontal input of 50 reaches the walker as 10.
    if (SphereWalker* w = onSpherePoint.Get())
        w->MoveOnSphere(moveSpeed * horizontal, moveSpeed * vertical, Center(), validateNewPos);
}

void WalkingVirtualSphere::SetClosestPoint(engine::Vector3 outsidePoint) {
    if (SphereWalker* w = onSpherePoint.Get()) w->MoveToClosestPointOnSphere(outsidePoint, Center());
}

void WalkingVirtualSphere::SmoothMoveToClosestPoint(engine::Vector3 outsidePoint, float dt) {
    if (SphereWalker* w = onSpherePoint.Get()) w->SmoothMoveToClosestPointOnSphere(outsidePoint, Center(), dt);
}

bool WalkingVirtualSphere::TryToRaycastCollider(const std::vector<engine::Ref<engine::MeshCollider>>& colliders,
                                                engine::RaycastHit& hit) const {
    const engine::Vector3 from = CurrentOnSpherePos();
    const engine::Ray ray(from, (Center() - from).Normalized());
    bool found = false;
    engine::RaycastHit candidate;
    for (const auto& c : colliders) {
        const engine::MeshCollider* collider = c.Get();
        if (!collider || !collider->Raycast(ray, candidate, 1.0f)) continue;
        // The caller's hit may hold any distance beforehand, so it is compared only after a first
        // hit. Distances 0.4, 0.2 and 0.3 leave the 0.2 hit; on a tie the earlier collider stays,
        // and with no hit the caller's value is untouched.
        if (!found || candidate.distance < hit.distance) hit = candidate;
        found = true;
    }
    return found;
}

void WalkingVirtualSphere::OnStarted() {
    if (WalkingVirtualSphereDebugView* view = debugView.Get()) view->SetActive(showDebugView);
    engine::Ref<WalkingVirtualSphere> self(this);
    if (GlobalManager* global = GlobalManager::Instance())
        global->RunWhenReady([self] {
            // The callback may run later than this call, so both objects are looked up again here;
            // without a configuration moveSpeed keeps its value.
            WalkingVirtualSphere* s = self.Get();
            GlobalManager* g = GlobalManager::Instance();
            if (!s || !g) return;
            if (const auto config = g->RemoteConfig()) s->moveSpeed = config->ui.editMode.toolMoveSpeed;
        });
}

}  // namespace Game::Mobile
