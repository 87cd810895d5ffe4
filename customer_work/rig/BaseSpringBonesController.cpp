/*
 * Runs one coroutine per object that waits for the game, then either destroys the object or merges
 * the collected colliders into the bones' list. Derived classes supply only the colliders.
 */
#include "customer_work/rig/BaseSpringBonesController.h"

#include <algorithm>

#include "core/shell/GlobalManager.h"
#include "engine/core/GameObject.h"
#include "engine/routine/Wait.h"

namespace Game {

SpringBones* BaseSpringBonesController::GetSpringBones() {
    if (!_springBones) _springBones = GetComponent<SpringBones>();
    return _springBones.Get();
}

void BaseSpringBonesController::OnEnabled() {
    // Enabling the object again must not feed the bones a second time.
    if (_started) return;
    _started = true;
    StartCoroutine(Feed());
}

engine::Routine BaseSpringBonesController::Feed() {
    // Past this wait the manager exists and the quality is known, which the next lines rely on.
    co_await engine::Wait::Until([] {
        const GlobalManager* gm = GlobalManager::Instance();
        return GlobalManager::IsReady() && gm && gm->CurrentGameQualityMode() != GameQualityMode::None;
    });
    if (GlobalManager::Instance()->CurrentGameQualityMode() == GameQualityMode::Low) {
        engine::Object::Destroy(GetGameObject());
        co_return;
    }
    std::optional<SpringBones::ColliderList> colliders = CollectSpringBoneColliders();
    SpringBones* bones = GetSpringBones();
    if (!bones || !colliders) co_return;
    // The authored colliders (a ponytail's head sphere) stay first: the fed ones join them, each collider once.
    SpringBones::ColliderList list = bones->Colliders();
    // The search also covers entries just added: authored A with collected A, B, B gives A, B.
    for (auto& collider : *colliders)
        if (collider && std::find(list.begin(), list.end(), collider) == list.end())
            list.push_back(std::move(collider));
    bones->SetColliders(std::move(list));
}

}  // namespace Game
