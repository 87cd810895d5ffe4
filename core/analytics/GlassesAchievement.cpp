/*
 * Polls the socket on its own object in the physics step and feeds a newly seen item's name to the
 * checklist, while the bell's check reads the same cached socket on demand.
 */
#include "core/analytics/GlassesAchievement.h"

#include "core/analytics/PropIdentityName.h"
#include "engine/core/GameObject.h"
#include "vr_framework/grab/Grabbable.h"
#include "vr_framework/grab/SnapZone.h"

namespace Game {

void GlassesAchievement::OnStarted() {
    _glassesSocket = engine::Ref<Voq::SnapZone>(GetGameObject()->GetComponent<Voq::SnapZone>());
}

void GlassesAchievement::OnPhysicsStep() {
    auto* socket = _glassesSocket.Get();
    auto* held = socket ? socket->HeldItem.Get() : nullptr;
    // An emptied socket leaves _currentObject as it was, so taking a pair off and putting the same
    // object back is not a change.
    if (!held || held->GetGameObject() == _currentObject.Get()) return;
    _currentObject = engine::Ref<engine::GameObject>(held->GetGameObject());
    _glassesCheck.Use(PropName(held));
}

void GlassesAchievement::CheckForRaveAchievement() {
    if (!AchievementsHub::IsAchievable(Achievement::ACHIEVEMENT_16)) return;
    CheckRaveGlasses(HeldPropName(_glassesSocket.Get()));
}

}  // namespace Game
