/*
 * Tests dispatch to sinks and listeners, stack capture, removal, faults in callbacks and the level
 * helpers. The log is process-wide, so the tests share its state: the fixture silences stderr
 * around each test and capturing sinks detach when they go out of scope. Listeners have to be
 * removed by hand, since a lambda left behind could refer to dead locals.
 */
#include "engine/io/Log.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

namespace engine {
namespace {

class LogTest : public ::testing::Test {
protected:
    void SetUp() override { Log::SetStderrEnabled(false); }
    // Puts back the defaults, including the minimum level that one test changes.
    void TearDown() override {
        Log::SetStderrEnabled(true);
        Log::SetMinimumLevel(LogType::Log);
    }
};

TEST_F(LogTest, EachCallWritesItsTypeAndContext) {
    CapturingLogSink sink;
    // A made-up address is enough, since the log passes the pointer on without dereferencing it.
    auto* context = reinterpret_cast<const Object*>(0x10);
    Log::Info("info", context);
    Log::Warning("warn");
    Log::Error("err");
    Log::Exception(std::runtime_error("boom"));
    Log::Exception("text exception");
    Log::Assert(true, "not written");
    Log::Assert(false, "written");

    auto entries = sink.Entries();
    // Seven calls were made, but the assertion that holds writes nothing.
    ASSERT_EQ(entries.size(), 6u);
    EXPECT_EQ(entries[0].type, LogType::Log);
    EXPECT_EQ(entries[0].context, context);
    EXPECT_EQ(entries[1].type, LogType::Warning);
    EXPECT_EQ(entries[2].type, LogType::Error);
    EXPECT_EQ(entries[3].type, LogType::Exception);
    EXPECT_EQ(entries[3].message, "boom");
    EXPECT_EQ(entries[4].type, LogType::Exception);
    EXPECT_EQ(entries[5].type, LogType::Assert);
    EXPECT_FALSE(sink.Contains("not written"));
    EXPECT_TRUE(sink.Contains(LogType::Assert, "written"));
    sink.Clear();
    EXPECT_TRUE(sink.Entries().empty());
}

TEST_F(LogTest, ErrorKindsCarryAStackTrace) {
    std::vector<std::pair<LogType, std::string>> seen;
    auto id = Log::AddMessageListener([&](std::string_view, std::string_view stack, LogType type) {
        // The views refer to the entry being dispatched, so the text is copied before the callback
        // returns.
        seen.emplace_back(type, std::string(stack));
    });
    Log::Info("i");
    Log::Warning("w");
    Log::Error("e");
    Log::Exception("x");
    Log::Assert(false, "a");
    Log::RemoveMessageListener(id);
    ASSERT_EQ(seen.size(), 5u);
    EXPECT_TRUE(seen[0].second.empty());
    EXPECT_TRUE(seen[1].second.empty());
    // Entries 2 to 4 are Error, Exception and Assert; the test relies on capture being on by
    // default.
    for (std::size_t i = 2; i < 5; ++i) EXPECT_FALSE(seen[i].second.empty()) << i;
}

TEST_F(LogTest, TypeNumbersAreStable) {
    EXPECT_EQ(static_cast<int>(LogType::Error), 0);
    EXPECT_EQ(static_cast<int>(LogType::Assert), 1);
    EXPECT_EQ(static_cast<int>(LogType::Warning), 2);
    EXPECT_EQ(static_cast<int>(LogType::Log), 3);
    EXPECT_EQ(static_cast<int>(LogType::Exception), 4);
}

TEST_F(LogTest, RemovedSinkReceivesNothing) {
    CapturingLogSink sink;
    Log::AddSink(&sink);  // a second add is ignored
    Log::Info("once");
    // One entry, not two, shows that the second add had no effect.
    EXPECT_EQ(sink.Entries().size(), 1u);
    // The sink's destructor will ask for removal again, which finds nothing and does nothing.
    Log::RemoveSink(&sink);
    Log::Info("after");
    EXPECT_EQ(sink.Entries().size(), 1u);
}

TEST_F(LogTest, ListenerGetsMessageTypeAndCanUnsubscribeItselfMidDispatch) {
    std::vector<std::pair<std::string, LogType>> seen;
    std::uint64_t selfId = 0;
    int otherCalls = 0;
    // selfId is captured by reference because the id is known only after this call returns.
    selfId = Log::AddMessageListener([&](std::string_view message, std::string_view, LogType type) {
        seen.emplace_back(std::string(message), type);
        Log::RemoveMessageListener(selfId);
    });
    std::uint64_t other = Log::AddMessageListener([&](std::string_view, std::string_view, LogType) { ++otherCalls; });
    EXPECT_NE(selfId, 0u);
    EXPECT_NE(selfId, other);

    Log::Error("first");
    Log::Error("second");
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].first, "first");
    EXPECT_EQ(seen[0].second, LogType::Error);
    // The other listener hears both errors, so the self-removal during the first dispatch did not
    // disturb the walk.
    EXPECT_EQ(otherCalls, 2);
    Log::RemoveMessageListener(other);
    Log::Error("third");
    EXPECT_EQ(otherCalls, 2);
}

TEST_F(LogTest, LoggingFromAListenerDoesNotRecurse) {
    CapturingLogSink sink;
    int calls = 0;
    auto id = Log::AddMessageListener([&](std::string_view, std::string_view, LogType) {
        ++calls;
        // Nested on the same thread, so it could reach only stderr, which is off here: one call
        // and one captured entry remain.
        Log::Warning("from listener");
    });
    Log::Info("outer");
    Log::RemoveMessageListener(id);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(sink.Entries().size(), 1u);
}

TEST_F(LogTest, ThrowingListenerDoesNotReachCaller) {
    // Without the catch around each callback the exception would leave Log::Error.
    auto id = Log::AddMessageListener(
            [](std::string_view, std::string_view, LogType) { throw std::runtime_error("listener fault"); });
    EXPECT_NO_THROW(Log::Error("x"));
    Log::RemoveMessageListener(id);
}

TEST_F(LogTest, ConcurrentLoggingDeliversEveryEntry) {
    CapturingLogSink sink;
    std::atomic<int> heard{0};
    auto id = Log::AddMessageListener([&](std::string_view, std::string_view, LogType) { ++heard; });
    std::vector<std::thread> threads;
    // Four threads with 250 lines each make 1000; a lost or repeated entry would change the
    // totals.
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([] {
            for (int i = 0; i < 250; ++i) Log::Info("line");
        });
    for (auto& t : threads) t.join();
    Log::RemoveMessageListener(id);
    EXPECT_EQ(sink.Entries().size(), 1000u);
    EXPECT_EQ(heard.load(), 1000);
}

TEST_F(LogTest, LevelNamesAndSeverity) {
    EXPECT_EQ(Log::ParseLevel("WARNING"), LogType::Warning);
    EXPECT_EQ(Log::ParseLevel("info"), LogType::Log);
    EXPECT_EQ(Log::ParseLevel("error"), LogType::Error);
    EXPECT_EQ(Log::ParseLevel("loud"), std::nullopt);
    // Changes the process-wide filter; TearDown resets it.
    Log::SetMinimumLevel(LogType::Warning);
    EXPECT_EQ(Log::MinimumLevel(), LogType::Warning);
    EXPECT_LT(Log::Severity(LogType::Log), Log::Severity(LogType::Warning));
    EXPECT_LT(Log::Severity(LogType::Warning), Log::Severity(LogType::Exception));
}

}  // namespace
}  // namespace engine
