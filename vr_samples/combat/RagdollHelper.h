#pragma once

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}

namespace Voq::Samples {

/// Keeps the sample ragdoll from colliding with the player: at start, collisions between the first collider of the
/// "Player" object and every collider of this object and its children are turned off.
class RagdollHelper : public engine::MonoBehaviour {
public:
    void OnStarted() override;

private:
    engine::Ref<engine::Transform> player;
};

}  // namespace Voq::Samples
