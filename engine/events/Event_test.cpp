/*
 * Tests Event and ScopedSubscription, mostly where listeners change the event that is calling
 * them. The cases rest on two rules of Invoke: it fixes the slot count at its start, and it skips
 * a removed slot only if the removal's clock value is lower than its own.
 */
#include "engine/events/Event.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {
namespace {

using ::testing::ElementsAre;

TEST(EventTest, ListenersRunInOrderAndSeeArguments) {
    Event<int, const std::string&> event;
    std::vector<std::string> seen;
    event.Subscribe([&](int n, const std::string& s) { seen.push_back("a" + std::to_string(n) + s); });
    event += [&](int n, const std::string& s) { seen.push_back("b" + std::to_string(n) + s); };
    EXPECT_EQ(event.SubscriberCount(), 2u);
    event.Invoke(1, "x");
    event(2, "y");
    EXPECT_THAT(seen, ElementsAre("a1x", "b1x", "a2y", "b2y"));
    EXPECT_EQ(event.Subscribe(nullptr), 0u);
}

// The first invoke begins at clock 1 and the removals are stamped 2 and 3, so "later" still runs.
// "added" lands in a fourth slot, beyond the count of three taken at the start.
TEST(EventTest, AnInvokeWalksTheListenersAsTheyWereWhenItBegan) {
    Event<> event;
    std::vector<std::string> calls;
    SubscriptionId self = 0;
    SubscriptionId later = 0;
    self = event.Subscribe([&] {
        calls.push_back("self");
        event.Unsubscribe(self);
        event.Unsubscribe(later);
        event.Subscribe([&] { calls.push_back("added"); });
    });
    event.Subscribe([&] { calls.push_back("middle"); });
    later = event.Subscribe([&] { calls.push_back("later"); });
    event.Invoke();
    EXPECT_THAT(calls, ElementsAre("self", "middle", "later"));  // removals and additions wait for the next invoke
    EXPECT_EQ(event.SubscriberCount(), 2u);
    calls.clear();
    event.Invoke();
    EXPECT_THAT(calls, ElementsAre("middle", "added"));
    EXPECT_FALSE(event.Unsubscribe(self));
}

// Clear only marks the slots while an invoke runs; they are erased when the depth returns to 0, so
// the outer loop's indices stay valid.
TEST(EventTest, ClearDuringInvokeTakesEffectFromTheNextInvoke) {
    Event<> event;
    int calls = 0;
    event.Subscribe([&] {
        ++calls;
        event.Clear();
    });
    event.Subscribe([&] { ++calls; });
    event.Invoke();
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(event.HasSubscribers());
    event.Invoke();
    EXPECT_EQ(calls, 2);
}

// The outer invoke begins at clock 1, the removal is stamped 2 and the nested invoke begins at 3.
// The nested one skips the second listener since 2 < 3, while the outer one still calls it.
TEST(EventTest, ANestedInvokeSeesTheRemovalsMadeBeforeItBegan) {
    Event<int> event;
    std::vector<std::string> calls;
    SubscriptionId second = 0;
    event.Subscribe([&](int depth) {
        calls.push_back("first" + std::to_string(depth));
        if (depth == 0) {
            event.Unsubscribe(second);
            event.Invoke(1);
        }
    });
    second = event.Subscribe([&](int depth) { calls.push_back("second" + std::to_string(depth)); });
    event.Invoke(0);
    EXPECT_THAT(calls, ElementsAre("first0", "first1", "second0"));
}

TEST(EventTest, ScopedSubscriptionDisconnectsAndMayOutliveTheEvent) {
    int calls = 0;
    auto event = std::make_unique<Event<>>();
    {
        ScopedSubscription scoped = event->SubscribeScoped([&] { ++calls; });
        // The move leaves scoped with id 0, so only the destructor of moved unsubscribes at the
        // end of the block.
        ScopedSubscription moved = std::move(scoped);
        event->Invoke();
        EXPECT_EQ(event->SubscriberCount(), 1u);
    }
    event->Invoke();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(event->HasSubscribers());

    ScopedSubscription orphan = event->SubscribeScoped([&] { ++calls; });
    event.reset();
    orphan.Reset();  // the event is gone: nothing to do, nothing to crash
    EXPECT_EQ(orphan.Id(), 0u);
}

TEST(EventTest, ListenerMayDestroyTheEventsOwner) {
    auto event = std::make_unique<Event<>>();
    int calls = 0;
    event->Subscribe([&] {
        ++calls;
        // Frees the Event in the middle of its own Invoke, which from then on uses only its local
        // shared_ptr to the core.
        event.reset();
    });
    event->Subscribe([&] { ++calls; });
    event->Invoke();
    EXPECT_EQ(calls, 2);  // the listeners were kept alive for the running invoke
}

TEST(EventTest, ListenerExceptionReachesTheCaller) {
    Event<> event;
    event.Subscribe([] { throw std::runtime_error("listener failed"); });
    EXPECT_THROW(event.Invoke(), std::runtime_error);
    int calls = 0;
    event.Subscribe([&] { ++calls; });
    // The throwing invoke lowered its depth during unwinding, so Clear finds depth 0 and erases
    // the slots at once.
    event.Clear();
    event.Invoke();
    EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace engine
