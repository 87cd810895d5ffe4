/*
 * Moves a pooled ball to the point a ray hits and sends it home on a timer. The active flag
 * doubles as the in-use mark the pool searches by, so a ball stays taken from a successful
 * TryToPoke until the delayed PokeController::Release deactivates it.
 */
#include "mobile/input/PokeBall.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "mobile/input/PokeController.h"

namespace Game::Mobile {

bool PokeBall::IsActive() const { return GetGameObject()->ActiveSelf(); }

void PokeBall::SetIsActive(bool isActive) { GetGameObject()->SetActive(isActive); }

bool PokeBall::TryToPoke(PokeController& controller, const engine::Ray& ray) {
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(ray, hit, 10.0f, raycastMask)) return false;
    engine::Transform* t = GetTransform();
    t->SetParent(nullptr, true);
    t->SetPosition(hit.point);
    SetIsActive(true);
    _returnAction.Kill();
    // The call runs lifeTime seconds later, so both objects are held by Ref and checked again
    // before use.
    engine::Ref<PokeController> owner(&controller);
    engine::Ref<PokeBall> self(this);
    _returnAction = engine::Tween::DelayedCall(lifeTime, [owner, self] {
                        PokeController* c = owner.Get();
                        PokeBall* b = self.Get();
                        if (c && b) c->Release(*b);
                    }).SetLink(GetGameObject());
    return true;
}

}  // namespace Game::Mobile
