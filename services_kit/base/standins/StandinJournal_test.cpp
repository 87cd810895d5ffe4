#include "services_kit/base/standins/StandinJournal.h"

#include "services_kit/base/standins/StandinFirebase.h"
#include "services_kit/base/standins/StandinMaxSdk.h"
#include "services_kit/base/standins/StandinSkelvarAndroidClass.h"

#include "engine/io/Files.h"
#include "testing/TempDir.h"

#include <gtest/gtest.h>

#include <future>
#include <mutex>
#include <set>
#include <string>
#include <vector>
#include <thread>

namespace Services::Standins {
namespace {

TEST(StandinJournalTest, FileLogKeepsEveryCallButNeverTheToken) {
    engine::test::TempDir dir;
    auto journal = std::make_shared<StandinJournal>(dir / "navrok_standins.log");
    StandinSkelvarAndroidClass skelvar(journal);
    // The token must be the argument Init marks as secret; the file is later searched for it and
    // for the masked line in its place.
    skelvar.Init("secret.jwt.token", "salon");
    skelvar.SendEvent("app_start", 1, 2, "ctx", "1.0", "PC", "dev", "idfa", "Linux", "", "src", "camp");
    // Memory keeps the exact arguments for tests.
    EXPECT_EQ(journal->Calls("Init")[0].args, (std::vector<std::string>{"secret.jwt.token", "salon"}));
    auto text = engine::Files::ReadAllText(dir / "navrok_standins.log");
    // Stops here if the log could not be read, because the checks below dereference text.
    ASSERT_TRUE(text);
    EXPECT_EQ(text->find("secret.jwt.token"), std::string::npos);
    EXPECT_NE(text->find(R"(Init ["<redacted>","salon"])"), std::string::npos);
    EXPECT_NE(text->find(R"(SendEvent ["app_start","1","2","ctx")"), std::string::npos);
}

TEST(StandinJournalTest, FileLogRotatesAtItsSizeLimitKeepingOneOlderFile) {
    engine::test::TempDir dir;
    const auto file = dir / "navrok_standins.log";
    // Lines are 11 bytes for one digit and 12 for two, with a one-byte newline. Calls 0 to 5 make
    // 66 bytes, so call 6 rotates; 6 to 11 make 68 and 12 to 17 make 72. The current file ends
    // with calls 18 and 19, and ".1" holds 12 to 17.
    StandinJournal journal(file, 64);
    for (int i = 0; i < 20; ++i) journal.Record("Call", {std::to_string(i)});
    auto older = file;
    older += ".1";
    ASSERT_TRUE(std::filesystem::exists(older));
    // Size is checked before appending, so a file may pass the limit by less than one line; 16
    // bytes leaves room for the longest line here.
    EXPECT_LT(std::filesystem::file_size(file), 64u + 16u);
    EXPECT_LT(std::filesystem::file_size(older), 64u + 16u);
    // The newest call is in the current file, and nothing beyond one older generation is kept.
    EXPECT_NE(engine::Files::ReadAllText(file)->find(R"(Call ["19"])"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(dir / "navrok_standins.log.2"));
    // Rotation drops old lines from disk only; memory still has all twenty calls.
    EXPECT_EQ(journal.Calls().size(), 20u);
}

TEST(StandinJournalTest, AdvertisingIdLookupEndsAfterTheScriptedReadsOrNever) {
    StandinSkelvarAndroidClass skelvar(nullptr);
    // With 2, two reads report the lookup as still going and the third reports it done. With -1 it
    // never ends, which the loop below samples a hundred times.
    skelvar.SetIdfaReadsBeforeDone(2);
    skelvar.DetermineAdvertisingInfo();
    EXPECT_TRUE(skelvar.CheckIdfa());
    EXPECT_TRUE(skelvar.CheckIdfa());
    EXPECT_FALSE(skelvar.CheckIdfa());
    skelvar.SetIdfaReadsBeforeDone(-1);
    skelvar.DetermineAdvertisingInfo();
    for (int i = 0; i < 100; ++i) ASSERT_TRUE(skelvar.CheckIdfa());
    skelvar.SetFailure("ClassNotFoundException");
    EXPECT_THROW(skelvar.CheckIdfa(), std::runtime_error);
}

struct Listener : IMaxSdkListener {
    // Needs no lock: DeliverPending joins its worker before returning, so the test reads these
    // only after the writing thread has ended.
    std::vector<std::string> events;
    std::thread::id thread;
    void OnSdkInitialized(const MaxSdkConfiguration& c) override {
        Add(c.IsSuccessfullyInitialized ? "init ok" : "init failed");
    }
    void OnAdLoaded(MaxAdFormat, const std::string& id, const MaxSdkAdInfo&) override { Add("loaded " + id); }
    void OnAdLoadFailed(MaxAdFormat, const std::string& id, const MaxSdkErrorInfo& e) override {
        Add("load failed " + id + " " + e.AdLoadFailureInfo);
    }
    void OnAdReceivedReward(const std::string& id, const MaxSdkAdInfo&) override { Add("reward " + id); }
    void OnAdHidden(MaxAdFormat, const std::string& id, const MaxSdkAdInfo&) override { Add("hidden " + id); }
    void OnAdDisplayFailed(MaxAdFormat, const std::string& id, const MaxSdkErrorInfo&, const MaxSdkAdInfo&) override {
        Add("display failed " + id);
    }
    void Add(std::string e) {
        events.push_back(std::move(e));
        thread = std::this_thread::get_id();
    }
};

TEST(StandinJournalTest, MaxStandInAnswersLikeTheSdkOnItsDeliveryThread) {
    auto delivery = std::make_shared<StandinDeliveryThread>(StandinDeliveryThread::Mode::Manual);
    StandinMaxSdk max(nullptr, delivery);
    Listener listener;
    max.AddListener(&listener);
    max.Initialize("key", false, 30);
    max.LoadRewardedAd("rw");
    // The load has been requested but its answer is still queued, so the ad is not ready yet.
    EXPECT_FALSE(max.IsRewardedAdReady("rw"));
    // One answer for Initialize and one for LoadRewardedAd. Manual mode ignores their 300 and 500
    // ms delays.
    EXPECT_EQ(delivery->DeliverPending(), 2u);
    EXPECT_NE(listener.thread, std::this_thread::get_id());
    EXPECT_TRUE(max.IsInitialized());
    EXPECT_TRUE(max.IsRewardedAdReady("rw"));
    // A single posted answer makes two events, the reward and then the hide.
    max.ShowRewardedAd("rw", "rewarded.unlock");
    delivery->DeliverPending();
    // Set before the load because the fill result is taken when the load is requested.
    max.ScriptFill(false);
    max.LoadInterstitial("in");
    max.ShowInterstitial("in", "interstitial.x");  // not loaded: one display failure
    delivery->DeliverPending();
    EXPECT_EQ(listener.events, (std::vector<std::string>{"init ok", "loaded rw", "reward rw", "hidden rw",
                                                         "load failed in No Fill", "display failed in"}));
    // The key is masked only in a log file, so memory still shows it as passed.
    EXPECT_EQ(max.Journal().Calls("InitializeSdk")[0].args, (std::vector<std::string>{"key", "false", "30"}));
}

TEST(StandinJournalTest, FirebaseDependencyCheckAnswersLaterWithTheScriptedStatus) {
    auto delivery = std::make_shared<StandinDeliveryThread>(StandinDeliveryThread::Mode::Manual);
    StandinFirebase firebase(nullptr, delivery);
    firebase.ScriptDependencyCheck(FirebaseDependencyStatus::UnavailableOther, std::chrono::milliseconds(0));
    // Stays empty until the continuation runs, which separates an answer not yet given from any
    // real status.
    std::optional<FirebaseDependencyStatus> status;
    firebase.CheckAndFixDependenciesAsync([&](FirebaseDependencyStatus s) { status = s; });
    EXPECT_FALSE(status);
    delivery->DeliverPending();
    EXPECT_EQ(status, FirebaseDependencyStatus::UnavailableOther);
    firebase.LogEvent("level_start", {{"level_number", int64_t{3}}, {"level_name", std::string("main_3")}});
    EXPECT_EQ(firebase.Journal().Calls("LogEvent")[0].args,
              (std::vector<std::string>{"level_start", "level_number=3", "level_name=main_3"}));
}

TEST(StandinJournalTest, ThreadedDeliveryRunsLaterOnItsOwnThread) {
    StandinDeliveryThread delivery(StandinDeliveryThread::Mode::Threaded);
    std::promise<std::thread::id> ran;
    auto future = ran.get_future();
    // The five-second wait is only an upper bound that makes a lost callback fail instead of hang;
    // the answer is due after 10 ms.
    delivery.Post([&] { ran.set_value(std::this_thread::get_id()); }, std::chrono::milliseconds(10));
    ASSERT_EQ(future.wait_for(std::chrono::seconds(5)), std::future_status::ready);
    EXPECT_NE(future.get(), std::this_thread::get_id());
}

TEST(StandinJournalTest, SteppedDeliveryRunsWhatIsDueOneAtATimeInDueThenPostOrderOnTheSdksThreads) {
    StandinClock::SetStepped(true);
    // Puts the shared clock at zero before anything is posted, so the delays below are also the
    // absolute due times.
    StandinClock::Publish(0.0);
    auto first = StandinDeliveryThread::OnGameClock();
    auto second = StandinDeliveryThread::OnGameClock();
    std::mutex mutex;
    std::vector<std::string> order;
    std::set<std::thread::id> threads;
    int running = 0, overlapped = 0;
    auto answer = [&](std::string name) {
        return [&, name] {
            {
                std::lock_guard guard(mutex);
                // running++ yields the old count, so this adds one whenever another answer was
                // already in progress.
                overlapped += running++ > 0;
                threads.insert(std::this_thread::get_id());
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));  // widens any overlap
            std::lock_guard guard(mutex);
            --running;
            order.push_back(name);
        };
    };
    // Posted out of due order, and with the threads' order swapped between 0.3 and 0.1, so neither
    // thread order nor plain posting order would give the expected result.
    second->Post(answer("b 0.3"), std::chrono::milliseconds(300));
    first->Post(answer("a 0.3"), std::chrono::milliseconds(300));
    first->Post(answer("a 0.1"), std::chrono::milliseconds(100));
    second->Post(answer("b 0.1"), std::chrono::milliseconds(100));
    // Leaves no name in the order itself. It runs on second's thread but queues work on first's,
    // which the publication must still pick up.
    second->Post([&, answer] { first->Post(answer("a posted by b"), std::chrono::milliseconds(0)); },
                 std::chrono::milliseconds(200));
    second->Post(answer("b 0.5"), std::chrono::milliseconds(500));
    StandinClock::Publish(0.05);
    EXPECT_TRUE(order.empty()) << "nothing is due yet";
    StandinClock::Publish(0.4);  // every answer due by then, before Publish returns
    // Equal due times go in posting order; an answer posted by an answer falls due at the clock it was posted at
    // (0.4, the publication's), so it comes last, yet within this publication.
    EXPECT_EQ(order, (std::vector<std::string>{"a 0.1", "b 0.1", "b 0.3", "a 0.3", "a posted by b"}));
    EXPECT_EQ(overlapped, 0);
    EXPECT_FALSE(threads.count(std::this_thread::get_id())) << "answers come on the SDKs' threads";
    // Both threads took part, so the lack of overlap comes from stepping and not from sharing a
    // single thread.
    EXPECT_EQ(threads.size(), 2u);
    // Mode and clock are global to the process, so they are restored for whichever test runs next.
    StandinClock::SetStepped(false);
    first.reset();
    second.reset();  // the answer still pending is dropped with its thread
    StandinClock::Publish(0.0);
}

}  // namespace
}  // namespace Services::Standins
