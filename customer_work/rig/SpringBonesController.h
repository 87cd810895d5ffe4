#pragma once

#include "customer_work/rig/BaseSpringBonesController.h"

namespace Game {

class PropSlotBase;

/// Where the customers' spring bones find the colliders of the phone player. The phone edition's controller
/// registers itself (SpringBonesController::SetColliderSources); without it, in scenes without the phone player,
/// the feeders leave their bones' lists as they are.
class ISpringBoneColliderSources {
public:
    virtual ~ISpringBoneColliderSources() = default;
    /// Appends the spring-bone colliders of the player's left, then right hitting hand.
    virtual void AddPlayerHandColliders(SpringBones::ColliderList& list) = 0;
    /// The spring-bone collider of each poke ball of the player's pool, in pool order.
    virtual SpringBones::ColliderList PokeBallColliders() = 0;
};

/// Feeder of the sitting customer's head and hand bones: the player's hands, then the stand props.
class SpringBonesController : public BaseSpringBonesController {
public:
    /// The registered sources, or null.
    static ISpringBoneColliderSources* ColliderSources() { return _sources; }
    /// Registers (or with null, clears) the sources.
    static void SetColliderSources(ISpringBoneColliderSources* sources) { _sources = sources; }

    std::optional<SpringBones::ColliderList> CollectSpringBoneColliders() override;
    void AddPlayerHandColliders(SpringBones::ColliderList& list);
    /// Appends, for every stand slot (group 0 or below) of the props manager in registration order, what each of
    /// its props creates.
    void AddStandPropsColliders(SpringBones::ColliderList& list);
    /// The same for one slot (nothing unless it is a stand slot).
    void AddStandPropsColliders(const PropSlotBase& slot, SpringBones::ColliderList& list);

private:
    inline static ISpringBoneColliderSources* _sources = nullptr;
};

/// Feeder of the standing customer's bones: the poke balls the phone player throws at the waiting customer.
class StandingCharacterSpringBonesController : public BaseSpringBonesController {
public:
    std::optional<SpringBones::ColliderList> CollectSpringBoneColliders() override;
};

}  // namespace Game
