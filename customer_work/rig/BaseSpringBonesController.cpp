#include "customer_work/rig/BaseSpringBonesController.h"

#include "core/shell/GlobalManager.h"
#include "engine/core/GameObject.h"
#include "engine/routine/Wait.h"

namespace Game {

SpringBones* BaseSpringBonesController::GetSpringBones() {
    if (!_springBones) _springBones = GetComponent<SpringBones>();
    return _springBones.Get();
}

void BaseSpringBonesController::OnEnabled() {
    if (_started) return;
    _started = true;
    StartCoroutine(Feed());
}

engine::Routine BaseSpringBonesController::Feed() {
    co_await engine::Wait::Until([] {
        const GlobalManager* gm = GlobalManager::Instance();
        return GlobalManager::IsReady() && gm && gm->CurrentGameQualityMode() != GameQualityMode::None;
    });
    if (GlobalManager::Instance()->CurrentGameQualityMode() == GameQualityMode::Low) {
        engine::Object::Destroy(GetGameObject());
        co_return;
    }
    std::optional<SpringBones::ColliderList> colliders = CollectSpringBoneColliders();
    if (SpringBones* bones = GetSpringBones(); bones && colliders) bones->SetColliders(std::move(*colliders));
}

}  // namespace Game
