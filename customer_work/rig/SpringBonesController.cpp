/*
 * Collects the colliders that customers' spring bones should react to. The sitting customer's
 * feeder joins the player's hands with the props on stand slots, while the standing customer's
 * feeder takes only the poke balls. Both depend on the one statically registered source and return
 * no list when it is null.
 */
#include "customer_work/rig/SpringBonesController.h"

#include "customer_work/props/Prop.h"
#include "customer_work/props/PropSlotBase.h"
#include "customer_work/props/PropsManager.h"

namespace Game {

std::optional<SpringBones::ColliderList> SpringBonesController::CollectSpringBoneColliders() {
    // No value differs from an empty list: without sources the bones keep the colliders they have,
    // whereas an empty list would replace them.
    if (!_sources) return std::nullopt;
    // Built in one reused list, handed out as a copy: the scratch never outlives the call.
    static SpringBones::ColliderList scratch;
    scratch.clear();
    AddPlayerHandColliders(scratch);
    AddStandPropsColliders(scratch);
    SpringBones::ColliderList result(scratch.begin(), scratch.end());
    scratch.clear();
    return result;
}

void SpringBonesController::AddPlayerHandColliders(SpringBones::ColliderList& list) {
    // This method is public and can be called without going through the collector, so it checks
    // the sources again.
    if (_sources) _sources->AddPlayerHandColliders(list);
}

void SpringBonesController::AddStandPropsColliders(SpringBones::ColliderList& list) {
    const PropsManager* manager = PropsManager::Instance();
    if (!manager) return;
    for (const auto& ref : manager->AllPropSlots())
        if (const PropSlotBase* slot = ref.Get()) AddStandPropsColliders(*slot, list);
}

void SpringBonesController::AddStandPropsColliders(const PropSlotBase& slot, SpringBones::ColliderList& list) {
    if (!slot.IsStandSlot()) return;
    for (const auto& ref : slot.Props())
        if (Prop* prop = ref.Get())
            for (const auto& collider : prop->CreateSpringBoneColliders()) list.push_back(collider);
}

std::optional<SpringBones::ColliderList> StandingCharacterSpringBonesController::CollectSpringBoneColliders() {
    ISpringBoneColliderSources* sources = SpringBonesController::ColliderSources();
    if (!sources) return std::nullopt;
    return sources->PokeBallColliders();
}

}  // namespace Game
