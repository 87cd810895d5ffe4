#pragma once

#include <optional>

#include "core/customers/ISpringBonesController.h"
#include "customer_work/rig/SpringBones.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

namespace Game {

/// Hands the spring bones of its object the colliders they must respect, once the game is ready and its quality
/// known (after the colliders authored on the bones, which stay); in the Low quality mode it removes its object, bones and all.
class BaseSpringBonesController : public engine::MonoBehaviour, public ISpringBonesController {
public:
    /// The spring bones of this object, looked up on first use.
    SpringBones* GetSpringBones() override;
    /// The colliders to respect; nothing leaves the bones' list as it is.
    virtual std::optional<SpringBones::ColliderList> CollectSpringBoneColliders() = 0;

    void OnEnabled() override;

protected:
    BaseSpringBonesController() = default;

private:
    engine::Routine Feed();
    engine::Ref<SpringBones> _springBones;
    bool _started = false;
};

}  // namespace Game
