#pragma once

#include "core/analytics/AchievementsHub.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}
namespace Voq {
class SnapZone;
}

namespace Game {

/// On the customer's glasses socket: every pair of the twelve put on earns ACHIEVEMENT_12 (the same pair twice
/// counts once); the bell rung with Glasses_5 on earns ACHIEVEMENT_16.
class GlassesAchievement final : public engine::MonoBehaviour {
public:
    void OnStarted() override;
    void OnPhysicsStep() override;
    /// Called by the bell when its hold completes, before the session ends.
    void CheckForRaveAchievement();

private:
    engine::Ref<Voq::SnapZone> _glassesSocket;
    engine::Ref<engine::GameObject> _currentObject;
    AchievementChecklist _glassesCheck = AchievementChecklist::Glasses();
};

}  // namespace Game
