#pragma once

#include "engine/content/JsonMapper.h"
#include "engine/content/ObjectReferences.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Rigidbody;
}

namespace Voq::Samples {

/// Each physics step moves its own body (a kinematic move) to the followed transform's position.
class FollowRigidbody : public engine::MonoBehaviour {
public:
    engine::Ref<engine::Transform> FollowTransform;

    void OnStarted() override;
    void OnPhysicsStep() override;

    ENGINE_FIELDS(FollowRigidbody, FollowTransform)

private:
    engine::Ref<engine::Rigidbody> rigid;
};

}  // namespace Voq::Samples
