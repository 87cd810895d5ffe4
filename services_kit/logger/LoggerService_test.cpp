/*
 * Tests the logger through outputs that record what they are given as text. The cases cover the
 * line format, a throwing output, the replay of custom keys to a late output, and locking, both
 * for an output that logs from within its own call and for several threads at once.
 */
#include "services_kit/logger/LoggerService.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

namespace Services::Logging {
namespace {

// Records a call as a letter for its kind and the text: "I", "W", "E" or "K". With `throwOnLog`
// the line is recorded before the throw; with `throwOnKey` nothing is recorded.
struct RecordingOutput : ILoggerOutput {
    std::vector<std::string> lines;
    bool throwOnLog = false;
    bool throwOnKey = false;
    void Log(const std::string& m) override {
        lines.push_back("I " + m);
        if (throwOnLog) throw std::runtime_error("broken output");
    }
    void LogWarning(const std::string& m) override { lines.push_back("W " + m); }
    void LogError(const std::string& m, std::exception_ptr ex) override {
        lines.push_back("E " + m + "|" + ExceptionMessage(ex));
    }
    void SetCustomKey(const std::string& k, const std::string& v) override {
        if (throwOnKey) throw std::runtime_error("key refused");
        lines.push_back("K " + k + "=" + v);
    }
};

TEST(LoggerServiceTest, FormatsLinesWithOriginAndPassesExceptions) {
    auto out = std::make_shared<RecordingOutput>();
    LoggerService logger({out});
    logger.Log("Navrok", "Initializing @ 0.10s");
    logger.LogWarning("AdsService", "careful");
    logger.LogError("SkelvarRemoteConfig", "Error: x", std::make_exception_ptr(std::runtime_error("boom")));
    logger.LogError("Navrok", "no cause", nullptr);
    // The text after "|" is the exception's message, which is empty for the null exception in the
    // last line.
    EXPECT_EQ(out->lines, (std::vector<std::string>{"I [Navrok] Initializing @ 0.10s", "W [AdsService] careful",
                                                    "E [SkelvarRemoteConfig] Error: x|boom", "E [Navrok] no cause|"}));
}

TEST(LoggerServiceTest, FailingOutputDoesNotStopTheNextOne) {
    auto broken = std::make_shared<RecordingOutput>();
    broken->throwOnLog = true;
    auto next = std::make_shared<RecordingOutput>();
    // The broken output comes first, so its throw happens before `next` has had its turn.
    LoggerService logger({broken, next});
    EXPECT_NO_THROW(logger.Log("A", "line"));
    EXPECT_EQ(next->lines, std::vector<std::string>{"I [A] line"});
}

TEST(LoggerServiceTest, LateOutputReceivesKeysInFirstSetOrderWithLatestValues) {
    LoggerService logger;
    logger.SetCustomKey("Navrok", "1.5.7");
    logger.SetCustomKey("initial_config", "1");
    logger.SetCustomKey("current_config", "2");
    // Setting the key again replaces "1" with "3" in its old place, so it is still replayed ahead
    // of current_config.
    logger.SetCustomKey("initial_config", "3");
    auto out = std::make_shared<RecordingOutput>();
    logger.AddOutput(out);
    EXPECT_EQ(out->lines, (std::vector<std::string>{"K Navrok=1.5.7", "K initial_config=3", "K current_config=2"}));
}

TEST(LoggerServiceTest, ReplayFailureReachesTheCallerButOutputStaysAdded) {
    LoggerService logger;
    logger.SetCustomKey("k", "v");
    auto out = std::make_shared<RecordingOutput>();
    out->throwOnKey = true;
    // The replay throws on the only key. The line logged afterwards shows that the output was
    // added all the same.
    EXPECT_THROW(logger.AddOutput(out), std::runtime_error);
    logger.Log("A", "after");
    EXPECT_EQ(out->lines, std::vector<std::string>{"I [A] after"});
}

TEST(LoggerServiceTest, ReentrantOutputAndConcurrentCallersDoNotDeadlockOrInterleave) {
    LoggerService logger;
    struct Reentrant : ILoggerOutput {
        LoggerService* logger = nullptr;
        std::vector<std::string> lines;
        void Log(const std::string& m) override {
            lines.push_back(m);
            if (m == "[A] outer") logger->LogWarning("A", "inner");  // same thread: must not block
        }
        void LogWarning(const std::string& m) override { lines.push_back(m); }
        void LogError(const std::string&, std::exception_ptr) override {}
        void SetCustomKey(const std::string&, const std::string&) override {}
    };
    auto out = std::make_shared<Reentrant>();
    out->logger = &logger;
    logger.AddOutput(out);
    logger.Log("A", "outer");
    // The inner warning is delivered while the outer Log call still holds the lock; a mutex that
    // isn't recursive would not allow this.
    EXPECT_EQ(out->lines, (std::vector<std::string>{"[A] outer", "[A] inner"}));

    out->lines.clear();
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            // These lines arrive as "[T] x", which doesn't match "[A] outer", so no extra warnings
            // are added to the count.
            for (int i = 0; i < 200; ++i) logger.Log("T", "x");
        });
    for (auto& t : threads) t.join();
    // Four threads with 200 lines each give 800. The output's vector has no lock of its own, so
    // the count depends on the logger delivering one line at a time.
    EXPECT_EQ(out->lines.size(), 800u);
}

}  // namespace
}  // namespace Services::Logging
