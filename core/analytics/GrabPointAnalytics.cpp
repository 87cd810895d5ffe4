/*
 * Reports grips on marked grab points and finds grab points whose names repeat under props of one
 * id. A grab event starts a coroutine that waits a frame, stores the time for the active point and
 * sends the grab; the release event looks up that stored time, removes it and sends the release.
 * The list of stored times is the state the two paths share, so a release is reported only after
 * its grab was recorded. Nothing is heard until SubscribeToEvents has run with a grabber set.
 */
#include "core/analytics/GrabPointAnalytics.h"

#include "core/content/IPropIdentity.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/routine/Wait.h"
#include "vr_framework/grab/GrabPoint.h"
#include "vr_framework/grab/Grabbable.h"
#include "vr_framework/grab/Grabber.h"

namespace Lumbrix::Analytics {

// Compares a point with the ones before it, which keeps the result in input order. With three
// points of one name under props of one id, the second and third are returned, both matched
// against the first. The cost is quadratic in the number of points.
std::vector<Voq::GrabPoint*> GrabPointAnalytics::FindDuplicateIds(const std::vector<Voq::GrabPoint*>& points) {
    std::vector<Voq::GrabPoint*> duplicates;
    const auto isDuplicate = [&](Voq::GrabPoint* p) {
        return std::find(duplicates.begin(), duplicates.end(), p) != duplicates.end();
    };
    for (std::size_t i = 0; i < points.size(); ++i) {
        auto* point = points[i];
        if (!point) continue;
        const auto* prop = point->GetGameObject()->GetComponentInParent<Game::IPropIdentity>(true);
        if (!prop) continue;
        for (std::size_t j = 0; j < i; ++j) {
            auto* earlier = points[j];
            // Known repeats are skipped as partners, so a later point is matched against the first
            // of its kind.
            if (!earlier || isDuplicate(earlier)) continue;
            const auto* earlierProp = earlier->GetGameObject()->GetComponentInParent<Game::IPropIdentity>(true);
            if (!earlierProp || earlierProp->GetPropID() != prop->GetPropID()) continue;
            if (earlier->GetGameObject()->Name() != point->GetGameObject()->Name()) continue;
            duplicates.push_back(point);
            break;
        }
    }
    return duplicates;
}

void GrabPointGrabberAnalytics::SubscribeToEvents() {
    auto* grabber = _grabber.Get();
    // A second call while subscribed does nothing; otherwise the stored subscription ids would be
    // overwritten and the earlier listeners could no longer be removed.
    if (!grabber || _subscribedTo) return;
    _grabSubscription = grabber->onGrabEvent.AddListener([this](Voq::Grabbable* g) { OnGrab(g); });
    _releaseSubscription = grabber->onReleaseEvent.AddListener([this](Voq::Grabbable* g) { OnRelease(g); });
    // Remembers the grabber that was really subscribed to, so unsubscribing still reaches it if
    // _grabber is reassigned meanwhile.
    _subscribedTo = _grabber;
}

void GrabPointGrabberAnalytics::UnsubscribeFromEvents() {
    if (auto* grabber = _subscribedTo.Get()) {
        grabber->onGrabEvent.RemoveListener(_grabSubscription);
        grabber->onReleaseEvent.RemoveListener(_releaseSubscription);
    }
    _subscribedTo = {};
}

GrabPointAnalytics* GrabPointGrabberAnalytics::AnalyticsOfActivePoint(Voq::Grabbable* grabbable) {
    if (!grabbable) return nullptr;
    auto* point = grabbable->ActiveGrabPoint.Get();
    return point ? point->GetGameObject()->GetComponent<GrabPointAnalytics>() : nullptr;
}

void GrabPointGrabberAnalytics::OnGrab(Voq::Grabbable* grabbable) {
    if (!grabbable) return;
    StartCoroutine(TrackGrabNextFrame(engine::Ref<Voq::Grabbable>(grabbable)));
}

// Takes the reference by value because the coroutine outlives the OnGrab call that started it; it
// is resolved again only after the wait.
engine::Routine GrabPointGrabberAnalytics::TrackGrabNextFrame(engine::Ref<Voq::Grabbable> grabbable) {
    co_await engine::Wait::NextFrame();  // the grabbable settles on its grab point first
    auto* analytics = AnalyticsOfActivePoint(grabbable.Get());
    if (!analytics) co_return;
    const auto now = engine::Time::UtcNow();
    bool stored = false;
    // A point already in the list gets the new time instead of a second entry, so a release finds
    // one entry, with the latest grab.
    for (auto& [point, time] : _grabPointToGrabTime)
        if (point.Get() == analytics) {
            time = now;
            stored = true;
        }
    if (!stored) _grabPointToGrabTime.emplace_back(engine::Ref<GrabPointAnalytics>(analytics), now);
    GrabPointsAnalyticsApi::TrackGrabEvent(analytics->AnalyticsId());
}

void GrabPointGrabberAnalytics::OnRelease(Voq::Grabbable* grabbable) {
    auto* analytics = AnalyticsOfActivePoint(grabbable);
    if (!analytics) return;
    for (auto it = _grabPointToGrabTime.begin(); it != _grabPointToGrabTime.end(); ++it) {
        if (it->first.Get() != analytics) continue;
        // Copied out because erasing the entry ends its lifetime; the loop is then left at once,
        // since the iterator is no longer valid.
        const auto grabTime = it->second;
        _grabPointToGrabTime.erase(it);
        GrabPointsAnalyticsApi::TrackReleaseEvent(analytics->AnalyticsId(), grabTime);
        return;
    }
    // Released without a stored grab time: ignored.
}

}  // namespace Lumbrix::Analytics
