#pragma once

#include "core/analytics/AchievementsHub.h"
#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"

namespace Voq {
class SnapZone;
}

namespace Game {

/// Watches the customer's two ear sockets: reaching the results with the same earrings in both earns
/// ACHIEVEMENT_13.
class EarringAchievements final : public engine::MonoBehaviour {
public:
    engine::Ref<Voq::SnapZone> zoneLeft;
    engine::Ref<Voq::SnapZone> zoneRight;

    void OnStarted() override;
    void CheckForSymmetryAchievement();

    ENGINE_FIELDS(EarringAchievements, zoneLeft, zoneRight)

private:
    engine::ScopedSubscription _stateChanged;  // ends with the component
    bool _subscribed = false;
};

}  // namespace Game
