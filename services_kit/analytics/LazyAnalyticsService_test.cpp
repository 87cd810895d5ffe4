/*
 * Checks how the lazy facade moves between its buffer and a real service. Handlers and events sent
 * before Initialize wait in the buffer, and the recording double logs what the replay hands over,
 * so order and type arguments can be compared as strings. The other cases cover a replay that
 * throws halfway and a release that must break an ownership cycle.
 */
#include "services_kit/analytics/LazyAnalyticsService.h"

#include "services_kit/analytics/KitEvents.h"
#include "services_kit/analytics/StoreOnlyAnalyticsService.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace Services::Analytics {
namespace {

struct Handler : IAnalyticsEventHandler {
    explicit Handler(std::type_index eventType) : type(eventType) {}
    std::type_index type;
    std::type_index EventType() const override { return type; }
};

/// The real service's stand-in: records what reaches it and refuses a second handler per type.
struct RecordingService : IAnalyticsService {
    std::vector<std::string> log;
    std::vector<std::type_index> handlerTypes;
    std::string AdjustAdId() const override { return "adj"; }
    void RegisterEventHandler(std::shared_ptr<IAnalyticsEventHandler> h) override {
        // Throws before anything is recorded, so a refused handler leaves no trace in the log.
        for (auto t : handlerTypes)
            if (t == h->EventType()) throw std::invalid_argument("Event handler already registered");
        handlerTypes.push_back(h->EventType());
        log.push_back("handler");
    }
    using IAnalyticsService::TrackEvent;
    void TrackEvent(std::type_index type, std::shared_ptr<const IAnalyticsEvent> e,
                    std::shared_ptr<IAnalyticsEvent::IExtender>) override {
        // ToString is virtual and names the concrete class, while type is what the caller tracked
        // with; the suffix shows when the two differ.
        log.push_back(e->ToString() + (type == typeid(LoadTimeInfoEvent) ? " as base" : ""));
    }
};

TEST(LazyAnalyticsServiceTest, BuffersHandlersAndEventsThenReplaysThemInOrderWithTheirTypeArgument) {
    LazyAnalyticsService lazy;
    EXPECT_EQ(lazy.AdjustAdId(), "");
    lazy.TrackEvent(std::make_shared<Events::GameStartEvent>(1, true));
    // Registered after the first event on purpose: the replay still delivers handlers first, so
    // "handler" leads the expected log.
    lazy.RegisterEventHandler(std::make_shared<Handler>(typeid(Events::GameStartEvent)));
    std::shared_ptr<LoadTimeInfoEvent> asBase = std::make_shared<Events::FirstGameStartEvent>();
    lazy.TrackEvent(asBase);  // tracked with the base as type argument

    auto real = std::make_shared<RecordingService>();
    lazy.Initialize(real);
    EXPECT_EQ(real->log, (std::vector<std::string>{"handler", "Services.Analytics.Events.GameStartEvent",
                                                   "Services.Analytics.Events.FirstGameStartEvent as base"}));
    lazy.TrackEvent(std::make_shared<Events::AppConfigUpdateEvent>("1"));
    EXPECT_EQ(real->log.back(), "Services.Analytics.Events.AppConfigUpdateEvent");
    EXPECT_EQ(lazy.AdjustAdId(), "adj");
    EXPECT_EQ(lazy.Impl(), real);
}

TEST(LazyAnalyticsServiceTest, RefusedReplayedHandlerPropagatesAndTheRealServiceStaysInstalled) {
    LazyAnalyticsService lazy;
    lazy.RegisterEventHandler(std::make_shared<Handler>(typeid(Events::GameStartEvent)));
    // The buffer accepts the duplicate without a check; the refusal comes only when the replay
    // reaches the real service.
    lazy.RegisterEventHandler(std::make_shared<Handler>(typeid(Events::GameStartEvent)));
    auto real = std::make_shared<RecordingService>();
    EXPECT_THROW(lazy.Initialize(real), std::invalid_argument);
    // Holds because Initialize switches the implementation before it replays.
    EXPECT_EQ(lazy.Impl(), real);
}

TEST(LazyAnalyticsServiceTest, ReleaseFreesARealServiceThatHoldsTheFacadeAndBuffersAgain) {
    struct HoldingService : RecordingService {
        std::shared_ptr<IAnalyticsService> facade;  // as the kit's services hold it
    };
    auto lazy = std::make_shared<LazyAnalyticsService>();
    auto real = std::make_shared<HoldingService>();
    // Closes a cycle: the facade owns the service and the service owns the facade.
    real->facade = lazy;
    std::weak_ptr<HoldingService> watch = real;
    // Moved so that the test keeps no strong reference; otherwise the weak pointer could not
    // expire after Release.
    lazy->Initialize(std::move(real));

    lazy->Release();
    EXPECT_TRUE(watch.expired());
    lazy->TrackEvent(std::make_shared<Events::GameStartEvent>(2, false));
    auto buffer = std::dynamic_pointer_cast<StoreOnlyAnalyticsService>(lazy->Impl());
    ASSERT_NE(buffer, nullptr);
    // Release installs a fresh buffer, so it holds just the event tracked afterwards.
    EXPECT_EQ(buffer->Events.size(), 1u);
}

}  // namespace
}  // namespace Services::Analytics
