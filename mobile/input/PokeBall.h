#pragma once

#include "engine/animation/SpringBoneCollider.h"
#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Ray.h"
#include "engine/tween/Tween.h"

namespace Game::Mobile {

class PokeController;

/// An invisible ball of the poke pool: placed for lifeTime seconds where a tap's ray meets the waiting customer,
/// its spring-bone collider pushes the customer's bones.
class PokeBall final : public engine::MonoBehaviour {
public:
    int raycastMask = 11;  ///< a bit mask: layers 0, 1 and 3
    engine::Ref<engine::SpringBoneCollider> springCollider;
    float lifeTime = 0.2f;  ///< seconds

    engine::SpringBoneCollider* SpringCollider() const { return springCollider.Get(); }
    bool IsActive() const;
    void SetIsActive(bool isActive);

    /// Casts the ray up to 10 units; on a hit the ball leaves its parent, sits at the hit point, shows and goes
    /// back to controller after lifeTime. False (nothing changes) without a hit.
    bool TryToPoke(PokeController& controller, const engine::Ray& ray);

    void OnDestroyed() override { _returnAction.Kill(); }

    ENGINE_FIELDS(PokeBall, raycastMask, springCollider, lifeTime)

private:
    engine::Tween _returnAction;
};

}  // namespace Game::Mobile
