/*
 * Connects the platform's recentred-pose event to two reactions: one repeats the scene's placement
 * of the player, the other resets the move input. The shared base subscribes in OnStarted and
 * unsubscribes in OnDestroyed, so a reaction only supplies OnRecenteredPose.
 */
#include "vr_menus/scene/PlayerInitialPosAfterRecenter.h"

#include "core/shell/GlobalManager.h"
#include "engine/core/Object.h"
#include "engine/input/InputAction.h"
#include "engine/io/Log.h"
#include "vr_framework/locomotion/SmoothLocomotion.h"
#include "vr_menus/scene/PlayerInitialPosBase.h"

namespace Game {

void RecenterListener::OnStarted() {
    GlobalManager* manager = GlobalManager::Instance();
    if (!manager) {
        engine::Log::Warning("No GlobalManager: the recentred pose is not followed", this);
        return;
    }
    _subscription = manager->GetPlatformEventWrapper().OnRecenteredPose.Subscribe([this] { OnRecenteredPose(); });
}

void RecenterListener::OnDestroyed() {
    // The manager may be gone by now, and an id of 0 means that OnStarted did not subscribe.
    if (GlobalManager* manager = GlobalManager::Instance(); manager && _subscription)
        manager->GetPlatformEventWrapper().OnRecenteredPose.Unsubscribe(_subscription);
}

void PlayerInitialPosAfterRecenter::OnRecenteredPose() {
    if (auto* placement = engine::Object::FindObjectOfType<PlayerInitialPosBase>()) placement->Recenter();
}

void PlayerLocomotionAfterRecenter::OnRecenteredPose() {
    auto* locomotion = engine::Object::FindObjectOfType<Voq::SmoothLocomotion>();
    if (!locomotion || !locomotion->MoveAction) return;
    engine::InputAction& action = *locomotion->MoveAction;
    // An action that is off stays off; without this check the Enable below would switch it on.
    if (!action.Enabled()) return;
    action.Disable();  // cancels a movement in progress
    action.Enable();
}

}  // namespace Game
