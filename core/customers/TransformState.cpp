/*
 * Takes a snapshot of a transform's parent, world pose and active flag, and writes it back later.
 */
#include "core/customers/TransformState.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace Game {

void TransformState::CacheFromTransform(const engine::Transform& t) {
    Parent = t.Parent();
    WorldPosition = t.Position();
    WorldRotation = t.Rotation();
    ActiveSelf = t.GetGameObject()->ActiveSelf();
}

void TransformState::ApplyToTransform(engine::Transform& t) const {
    // The parent goes first, so the world pose set next does not depend on it.
    t.SetParent(Parent.Get(), true);
    t.SetPosition(WorldPosition);
    t.SetRotation(WorldRotation);
    t.GetGameObject()->SetActive(ActiveSelf);
}

}  // namespace Game
