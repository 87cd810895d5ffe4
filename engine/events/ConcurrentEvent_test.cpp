/*
 * Checks that ConcurrentEvent loses no update when eight threads change its list at once, and that
 * a running invoke keeps to its snapshot.
 */
#include "engine/events/ConcurrentEvent.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace engine {
namespace {

TEST(ConcurrentEventTest, ListenersAddedAndRemovedFromManyThreadsAreAllAccountedFor) {
    ConcurrentEvent<int> event;
    std::atomic<int> sum{0};
    std::vector<std::thread> threads;
    // Sized before the threads start, so each thread touches only its own inner vector and needs
    // no lock.
    std::vector<std::vector<SubscriptionId>> ids(8);
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < 100; ++i) ids[t].push_back(event.Subscribe([&](int v) { sum += v; }));
            // Every other listener leaves again.
            for (std::size_t i = 0; i < ids[t].size(); i += 2) EXPECT_TRUE(event.Unsubscribe(ids[t][i]));
        });
    for (auto& th : threads) th.join();
    // Each thread adds 100 listeners and removes the 50 at even indices, leaving 400 that add 1
    // each.
    EXPECT_EQ(event.SubscriberCount(), 8u * 50u);
    event.Invoke(1);
    EXPECT_EQ(sum.load(), 400);
    EXPECT_FALSE(event.Unsubscribe(ids[0][0]));
    EXPECT_EQ(event.Subscribe(nullptr), 0u);
}

TEST(ConcurrentEventTest, AListenerAddedDuringInvokeWaitsForTheNextOne) {
    ConcurrentEvent<> event;
    int calls = 0;
    event.Subscribe([&] {
        ++calls;
        event.Subscribe([&] { ++calls; });
    });
    event.Invoke();
    EXPECT_EQ(calls, 1);
    event.Clear();
    event.Invoke();
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace engine
