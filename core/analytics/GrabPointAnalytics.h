#pragma once

#include <string>
#include <utility>
#include <vector>

#include "core/analytics/GameplayEventSenders.h"
#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/routine/Routine.h"

namespace Voq {
class Grabbable;
class Grabber;
class GrabPoint;
}  // namespace Voq

namespace Lumbrix::Analytics {

/// On a grab point: the id its grips are reported under.
class GrabPointAnalytics final : public engine::MonoBehaviour {
public:
    std::string analyticsId;
    const std::string& AnalyticsId() const { return analyticsId; }

    /// Grab points of `points` that repeat an earlier point's object name under a prop of the same PropID (the
    /// earlier point not itself a repeat), in array order; points outside a prop are never compared.
    static std::vector<Voq::GrabPoint*> FindDuplicateIds(const std::vector<Voq::GrabPoint*>& points);

    ENGINE_FIELDS(GrabPointAnalytics, analyticsId)
};

/// On a hand: reports "grab_grab_point" one frame after its grabber takes an item by a grab point that carries a
/// GrabPointAnalytics, and "release_grab_point" with the time held when it lets go. It listens only once
/// SubscribeToEvents is called (content wires it).
class GrabPointGrabberAnalytics final : public engine::MonoBehaviour {
public:
    engine::Ref<Voq::Grabber> _grabber;

    void SubscribeToEvents();
    void UnsubscribeFromEvents();
    void OnGrab(Voq::Grabbable* grabbable);
    void OnRelease(Voq::Grabbable* grabbable);
    void OnDestroyed() override { UnsubscribeFromEvents(); }
    /// Grab points held now, with their grab times.
    std::size_t HeldCount() const { return _grabPointToGrabTime.size(); }

    ENGINE_FIELDS(GrabPointGrabberAnalytics, _grabber)

private:
    engine::Routine TrackGrabNextFrame(engine::Ref<Voq::Grabbable> grabbable);
    static GrabPointAnalytics* AnalyticsOfActivePoint(Voq::Grabbable* grabbable);

    std::vector<std::pair<engine::Ref<GrabPointAnalytics>, UtcTime>> _grabPointToGrabTime;
    engine::SubscriptionId _grabSubscription{};
    engine::SubscriptionId _releaseSubscription{};
    engine::Ref<Voq::Grabber> _subscribedTo;
};

}  // namespace Lumbrix::Analytics
