#include "customer_work/rig/SpringBonesController.h"

namespace Game {

std::optional<SpringBones::ColliderList> SpringBonesController::CollectSpringBoneColliders() {
    if (!_sources) return std::nullopt;
    SpringBones::ColliderList list;
    AddPlayerHandColliders(list);
    AddStandPropsColliders(list);
    return list;
}

void SpringBonesController::AddPlayerHandColliders(SpringBones::ColliderList& list) {
    if (_sources) _sources->AddPlayerHandColliders(list);
}

void SpringBonesController::AddStandPropsColliders(SpringBones::ColliderList& list) {
    if (_sources) _sources->AddStandPropsColliders(list);
}

std::optional<SpringBones::ColliderList> StandingCharacterSpringBonesController::CollectSpringBoneColliders() {
    ISpringBoneColliderSources* sources = SpringBonesController::ColliderSources();
    if (!sources) return std::nullopt;
    return sources->PokeBallColliders();
}

}  // namespace Game
