#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"

namespace Game {

/// The seam of the spring-bone dynamics on a scene object: the bones below it swing and keep out of the listed
/// spring-bone colliders while it is enabled. The feeders only set the list, switch it and remove it.
class SpringBones : public engine::MonoBehaviour {
public:
    using ColliderList = std::vector<engine::Ref<engine::Behaviour>>;

    const ColliderList& Colliders() const { return _colliders; }
    /// Replaces the collider list.
    void SetColliders(ColliderList colliders) {
        _colliders = std::move(colliders);
        _collidersSet = true;
    }
    /// True once a list was set.
    bool CollidersSet() const { return _collidersSet; }

private:
    ColliderList _colliders;
    bool _collidersSet = false;
};

}  // namespace Game
