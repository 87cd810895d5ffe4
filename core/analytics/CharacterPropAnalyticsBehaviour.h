#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"

namespace Voq {
class Grabbable;
class SnapZone;
}  // namespace Voq

namespace Lumbrix::Analytics {

/// On a customer's prop socket: collects the props taken off and put on during a frame and reports them at the
/// frame's step as "unequip_property" then "equip_property" (a swap within one frame is one unequip and one
/// equip with "is_replace"). Only during a session with a current customer; a prop snapped at set-up without
/// ever having been held is not reported.
class CharacterPropAnalyticsBehaviour final : public engine::MonoBehaviour {
public:
    struct EventData {
        std::int64_t Frame = 0;
        std::string CharacterId;
        std::optional<std::string> DetachedPropId;
        std::optional<std::string> SnappedPropId;
    };

    void OnStarted() override;
    void OnFrame() override;
    void OnDestroyed() override;

    void HandleSnap(Voq::Grabbable* grabbable);
    void HandleDetach(Voq::Grabbable* grabbable);
    /// The session runs and has a current customer.
    static bool CanHandleEvents();
    const std::vector<EventData>& PendingEvents() const { return _eventsList; }

private:
    Voq::SnapZone* Zone();
    EventData& EntryOfThisFrame();
    static std::optional<std::string> PropIdOf(Voq::Grabbable* grabbable);

    engine::Ref<Voq::SnapZone> _snapZone;
    bool _lookedUp = false;
    std::vector<EventData> _eventsList;
    engine::SubscriptionId _snapSubscription{};
    engine::SubscriptionId _detachSubscription{};
    bool _subscribed = false;
};

}  // namespace Lumbrix::Analytics
