/*
 * Exercises the dispatcher through the kit's facade, with Step advancing the engine's frames. Each
 * test that queues work does so first, then steps and checks what ran, so the frame in which an
 * action runs is part of what is verified. The cases cover order across threads, nested posts,
 * delays, failures and futures.
 */
#include "services_kit/base/NavrokMainThreadDispatcher.h"

#include "services_kit/core/testing/KitFixture.h"

#include "engine/core/Time.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

namespace Services {
namespace {

class NavrokMainThreadDispatcherTest : public testing::KitFixture {
protected:
    IThreadingService& Dispatcher() { return Navrok::Threading(); }
};

TEST_F(NavrokMainThreadDispatcherTest, IsOneSurvivingObjectNamedAfterTheKit) {
    auto& first = Navrok::Threading();
    EXPECT_EQ(&first, &Navrok::Threading());
    // The facade hands out the interface, which has no scene object; the cast reaches the
    // component that does.
    auto* component = dynamic_cast<NavrokMainThreadDispatcher*>(&first);
    ASSERT_NE(component, nullptr);
    EXPECT_EQ(component->GetGameObject()->Name(), "Navrok-MainThreadDispatcher");
}

TEST_F(NavrokMainThreadDispatcherTest, BackgroundActionsRunOnTheMainThreadNextFrameInOrder) {
    std::vector<int> order;
    std::vector<std::thread::id> threads;
    const auto mainThread = std::this_thread::get_id();
    auto& dispatcher = Dispatcher();  // first access belongs on the main thread
    std::thread producer([&] {
        for (int i = 0; i < 5; ++i)
            dispatcher.ExecuteOnMainThread([&, i] {
                order.push_back(i);
                threads.push_back(std::this_thread::get_id());
            });
    });
    // Joining first makes the vectors free of races to read, and shows that posting alone runs
    // nothing.
    producer.join();
    EXPECT_TRUE(order.empty());
    Step();
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
    for (auto id : threads) EXPECT_EQ(id, mainThread);
}

TEST_F(NavrokMainThreadDispatcherTest, ActionQueuedByAnActionRunsInTheSameFrame) {
    std::vector<std::string> ran;
    Dispatcher().ExecuteOnMainThread([&] {
        ran.push_back("outer");
        Dispatcher().ExecuteOnMainThread([&] { ran.push_back("inner"); });
    });
    Step();
    EXPECT_EQ(ran, (std::vector<std::string>{"outer", "inner"}));
}

TEST_F(NavrokMainThreadDispatcherTest, DelayedActionWaitsRealTimeEvenWhenTimeIsStopped) {
    engine::Time::SetTimeScale(0);
    bool ran = false;
    Dispatcher().ExecuteOnMainThread([&] { ran = true; }, 2.0f);
    // This step only starts the coroutine, so the two seconds are counted from here and not from
    // the post.
    Step();    // dequeued: the wait starts now
    Step(54);  // 1.8 s
    EXPECT_FALSE(ran);
    // 54 steps make 1.8 s, so one step is 1/30 s; 8 more make 62 steps, about 2.07 s, just past
    // the delay.
    Step(8);
    EXPECT_TRUE(ran);
    engine::Time::SetTimeScale(1);
}

TEST_F(NavrokMainThreadDispatcherTest, FailingActionEndsTheDrainAndTheRestRunNextFrame) {
    std::vector<int> ran;
    Dispatcher().ExecuteOnMainThread([] { throw std::runtime_error("action failed"); });
    Dispatcher().ExecuteOnMainThread([&] { ran.push_back(2); });
    // The first entry throws and ends this drain; the second stays in the batch until the next
    // step.
    Step();
    EXPECT_TRUE(ran.empty());
    EXPECT_TRUE(log_.Contains("action failed"));
    Step();
    EXPECT_EQ(ran, std::vector<int>{2});
}

TEST_F(NavrokMainThreadDispatcherTest, AsyncActionCompletesOrFaultsItsFuture) {
    bool ran = false;
    auto ok = Dispatcher().ExecuteOnMainThreadAsync([&] { ran = true; });
    auto failed = Dispatcher().ExecuteOnMainThreadAsync([] { throw std::invalid_argument("bad"); });
    // A zero wait only polls. Blocking here would hang, because the actions run on this same
    // thread during Step.
    EXPECT_EQ(ok.wait_for(std::chrono::seconds(0)), std::future_status::timeout);
    Step();
    EXPECT_TRUE(ran);
    EXPECT_TRUE(ok.get());
    EXPECT_THROW(failed.get(), std::invalid_argument);
    EXPECT_FALSE(log_.Contains("bad"));  // a faulted task logs nothing
}

}  // namespace
}  // namespace Services
