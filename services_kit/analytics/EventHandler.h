/*
 * Lets a handler be put together from plain functions instead of a new class for each event type.
 * The service finds it by EventType and calls the four Track methods; each one forwards to its own
 * function if that is set, after casting the event to T.
 */
#pragma once
#include "services_kit/analytics/IAnalyticsService.h"

#include <functional>

namespace Services::Analytics {

/// A handler of event type T made of the reports it has; a report left empty is not part of the handler.
template <class T>
class EventHandler final : public IAnalyticsEventHandler,
                           public IDebugEventHandler,
                           public IFirebaseEventHandler,
                           public ISkelvarEventHandler,
                           public IAdjustEventHandler {
public:
    using Report = std::function<void(const T&, const Models::AnalyticsContext&)>;
    using FirebaseReport = std::function<void(const T&, const Models::AnalyticsContext&, IAnalyticsEvent::IExtender*)>;

    explicit EventHandler(std::string name) : _name(std::move(name)) {}
    std::type_index EventType() const override { return typeid(T); }
    std::string Name() const override { return _name; }

    // An unset std::function tests as false, and calling it would throw, which is why each Track
    // method checks first.
    Report Debug, Skelvar, Adjust;
    FirebaseReport Firebase;

    void TrackDebugEvent(const IAnalyticsEvent& e, const Models::AnalyticsContext& c) override {
        // The cast is unchecked, here and in the other Track methods: the caller must pass an
        // event whose type matches EventType().
        if (Debug) Debug(static_cast<const T&>(e), c);
    }
    void TrackFirebaseEvent(const IAnalyticsEvent& e, const Models::AnalyticsContext& c,
                            IAnalyticsEvent::IExtender* x) override {
        if (Firebase) Firebase(static_cast<const T&>(e), c, x);
    }
    void TrackSkelvarEvent(const IAnalyticsEvent& e, const Models::AnalyticsContext& c) override {
        if (Skelvar) Skelvar(static_cast<const T&>(e), c);
    }
    void TrackAdjustEvent(const IAnalyticsEvent& e, const Models::AnalyticsContext& c) override {
        if (Adjust) Adjust(static_cast<const T&>(e), c);
    }

private:
    std::string _name;
};

}  // namespace Services::Analytics
