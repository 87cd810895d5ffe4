#pragma once

#include "engine/content/JsonMapper.h"
#include "engine/content/ObjectReferences.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Collider;
class Transform;
}  // namespace engine

namespace Voq::Samples {

/// The hit mark guns and projectiles leave: a randomly sized and turned decal with an impact sound pitched by the
/// time scale. The mark lives DestroyTime seconds; its decal rides along with a uniformly scaled hit object, and
/// vanishes after 0.1 s on a moving object it cannot follow.
class BulletHole : public engine::MonoBehaviour {
public:
    engine::Ref<engine::Transform> BulletHoleDecal;  ///< the visible decal, a child
    bool RandomYRotation = true;
    float DestroyTime = 10.0f;  ///< seconds

    void OnStarted() override;
    /// Called right after the mark is placed at the hit point.
    void TryAttachTo(engine::Collider* col);
    /// Un-parents the mark and destroys its object.
    void DestroySelf();

    ENGINE_FIELDS(BulletHole, BulletHoleDecal, RandomYRotation, DestroyTime)

private:
    engine::Routine DestroyLater(float seconds);
};

}  // namespace Voq::Samples
