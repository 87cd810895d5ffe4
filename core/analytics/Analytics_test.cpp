/*
 * Drives the hub with back ends that turn each call into a line of text, so a test can compare
 * parameters, their order and their values with one string. The caller takes pooled Params from
 * the hub, which adds the level values and the common ones, hands the list to its back ends and
 * takes the Params back. Other tests cover the splitting of long strings, the size of the pool,
 * the stub's logging, the bridge into the services kit with its JSON, and the static AppAnalytics
 * entry. That last one changes process-wide state and has to undo it.
 */
#include "core/analytics/Analytics.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "core/analytics/AppAnalytics.h"
#include "core/analytics/KitLevelEvents.h"
#include "core/analytics/LogUtils.h"
#include "core/analytics/NavrokAnalyticsImpl.h"
#include "core/analytics/StubAnalyticsImpl.h"
#include "engine/io/Log.h"
#include "engine/io/PlayerPrefs.h"
#include "services_kit/analytics/IAnalyticsService.h"
#include "testing/TempDir.h"

namespace Lumbrix::Analytics {
namespace {

/// Records what each call handed over, as text, while the list is still valid.
class RecordingBackend final : public IAnalytics {
public:
    // The default limit is the largest 32-bit int, so no string is split unless a test asks for a
    // smaller limit.
    explicit RecordingBackend(int max = 2147483647) : _max(max) {}
    std::vector<std::string> calls;

    void TrackEvent(const std::string& name, const ParamList& parameters) override { Record(name, parameters); }
    void TrackTypedEvent(std::type_index, std::shared_ptr<const Services::Analytics::IAnalyticsEvent> e,
                         EventExtender) override {
        calls.push_back("typed " + e->ToString());
    }
    int MaxParameterLength() const override { return _max; }
    void TrackLevelStart(int level, const std::string&, const ParamList& p) override {
        Record("start " + std::to_string(level), p);
    }
    // The duration argument is dropped here, so a duration seen in a recorded line comes from the
    // parameter list the hub built.
    void TrackLevelComplete(int level, const std::string&, float, const ParamList& p) override {
        Record("complete " + std::to_string(level), p);
    }
    void TrackLevelFail(int level, const std::string&, const ParamList& p) override {
        Record("fail " + std::to_string(level), p);
    }

private:
    void Record(const std::string& what, const ParamList& parameters) {
        std::string line = what + ":";
        for (const Param* p : parameters) {
            line += " " + p->Name + "=";
            const auto value = p->ObjectValue();
            // The value is a variant. A bool arrives as the string "True", and floats arrive as
            // double, which to_string prints with six decimals: 2.5f becomes "2.500000". Any other
            // alternative would make the last std::get throw.
            if (auto* s = std::get_if<std::string>(&value))
                line += *s;
            else if (auto* l = std::get_if<std::int64_t>(&value))
                line += std::to_string(*l);
            else
                line += std::to_string(std::get<double>(value));
        }
        calls.push_back(line);
    }
    int _max;
};

class FixedCommon final : public ICommonParamsProvider {
public:
    explicit FixedCommon(Analytics& hub) : _hub(hub) {}
    const ParamList& Get() override {
        // Takes a new Param from the hub on each call, because the hub returns it to the pool with
        // the rest of the list. The list is a member since a reference to it is handed out, and
        // the next call overwrites it.
        _list = {&_hub.GetParam()->Set("c", "x")};
        return _list;
    }

private:
    Analytics& _hub;
    ParamList _list;
};

TEST(AnalyticsHubTest, LevelCompleteFansOutInOrderWithLevelWorldDurationThenCommon) {
    auto a = std::make_shared<RecordingBackend>();
    auto b = std::make_shared<RecordingBackend>();
    Analytics hub({a, b});
    hub.SetCommonParametersProvider(std::make_shared<FixedCommon>(hub));
    ParamList caller{&hub.GetParam()->Set("a", 1)};
    hub.TrackLevelComplete(5, "w", 12.0f, &caller);
    // The caller's a=1 comes first, then the three level values, then c=x from the provider. Back
    // ends and dashboards apart, the order matters here because the whole line is compared.
    const std::string expected = "complete 5: a=1 level=5 world=w duration=12.000000 c=x";
    ASSERT_EQ(a->calls.size(), 1u);
    EXPECT_EQ(a->calls[0], expected);
    EXPECT_EQ(b->calls, a->calls);

    // A null caller list is accepted and adds nothing.
    hub.TrackLevelStart(3, "", nullptr);
    EXPECT_EQ(a->calls[1], "start 3: level=3 c=x") << "an empty world leaves no world parameter";
    hub.TrackEvent("named");
    EXPECT_EQ(a->calls[2], "named: c=x");
}

TEST(AnalyticsHubTest, ParamsReturnToThePoolLastInFirstOut) {
    auto a = std::make_shared<RecordingBackend>();
    Analytics hub({a});
    Param* p1 = hub.GetParam();
    Param* p2 = hub.GetParam();
    // The Params go back in list order, p1 then p2, so p2 lies on top of the pool and is the next
    // one handed out.
    hub.TrackEvent("e", {&p1->Set("x", true), &p2->Set("y", 2.5f)});
    EXPECT_EQ(a->calls[0], "e: x=True y=2.500000");
    EXPECT_GE(hub.FreeParamCount(), 2u);
    EXPECT_EQ(hub.GetParam(), p2) << "the one released last comes back first";
}

TEST(AnalyticsHubTest, LongStringsAreSplitForABackEndWithASmallLimit) {
    auto small = std::make_shared<RecordingBackend>(4);
    auto large = std::make_shared<RecordingBackend>();
    Analytics hub({small, large});
    hub.TrackEvent("e", {&hub.GetParam()->Set("q", "abcdefghij"), &hub.GetParam()->Set("r", "abcd")});
    // With a limit of 4, the ten characters of q become parts of 4, 4 and 2. The first part keeps
    // the name and the later ones get 1 and 2 appended. The value of r is exactly 4 long, so it
    // stays whole.
    EXPECT_EQ(small->calls[0], "e: q=abcd q1=efgh q2=ij r=abcd");
    // The second back end still gets the full string, so a split made for one back end must not
    // change the caller's Param.
    EXPECT_EQ(large->calls[0], "e: q=abcdefghij r=abcd");
}

// Throws from the named event and the level start, the two calls the pool test sends.
class ThrowingBackend final : public IAnalytics {
public:
    void TrackEvent(const std::string&, const ParamList&) override { throw std::runtime_error("back end down"); }
    void TrackTypedEvent(std::type_index, std::shared_ptr<const Services::Analytics::IAnalyticsEvent>,
                         EventExtender) override {}
    int MaxParameterLength() const override { return 2147483647; }
    void TrackLevelStart(int, const std::string&, const ParamList&) override {
        throw std::runtime_error("back end down");
    }
    void TrackLevelComplete(int, const std::string&, float, const ParamList&) override {}
    void TrackLevelFail(int, const std::string&, const ParamList&) override {}
};

TEST(AnalyticsHubTest, ThePoolStopsGrowingWithAThrowingBackEndAndWithSplitValues) {
    struct Case {
        const char* what;
        std::vector<std::shared_ptr<IAnalytics>> backends;
    } cases[] = {
            {"throwing back end", {std::make_shared<RecordingBackend>(), std::make_shared<ThrowingBackend>()}},
            {"split values", {std::make_shared<RecordingBackend>(4), std::make_shared<RecordingBackend>(3)}},
    };
    for (Case& c : cases) {
        Analytics hub(c.backends);
        hub.SetCommonParametersProvider(std::make_shared<FixedCommon>(hub));
        auto send = [&] {
            // Catching here lets the loop go on after a back end throws, so the pool can be
            // measured once the call has unwound.
            try {
                hub.TrackEvent("e", {&hub.GetParam()->Set("q", "abcdefghij"), &hub.GetParam()->Set("n", 1.0f)});
            } catch (const std::runtime_error&) {}
            try {
                hub.TrackLevelStart(2, "w", nullptr);
            } catch (const std::runtime_error&) {}
        };
        send();
        // The first round may create as many Params as it needs; that number is the baseline for
        // the rounds after it.
        const std::size_t made = hub.PooledParamCount();
        // If a round lost even one Param, a hundred rounds would force the pool to make new ones
        // and the count would rise above the baseline.
        for (int i = 0; i < 100; ++i) send();
        EXPECT_EQ(hub.PooledParamCount(), made) << c.what;
        // Free equals made only when no Param is still out, which also catches a loss that has not
        // yet forced the pool to grow.
        EXPECT_EQ(hub.FreeParamCount(), made) << c.what << ": every Param is back in the pool";
    }
}

TEST(AnalyticsHubTest, ParamAndSplitEdgeCases) {
    Param fresh;
    // The inner catch checks the message and the outer macro checks the type, so both are tested
    // on one exception.
    EXPECT_THROW(
            {
                try {
                    (void)fresh.ObjectValue();
                } catch (const std::logic_error& e) {
                    EXPECT_STREQ(e.what(), "Param '' has no value");
                    // Without the rethrow the macro would see no exception and fail.
                    throw;
                }
            },
            std::logic_error);
    EXPECT_EQ(fresh.ToString(), "NULL value");
    // The braces with std::int64_t pick the 64-bit overload, which the text labels as long.
    EXPECT_EQ(Param().Set("n", std::int64_t{5}).ToString(), "'n: 5' <color=grey>(long)</color>");
    // Empty text and a part length of zero are both refused, so callers must not pass either.
    EXPECT_THROW(EnumerableEx::SplitBy("", 3), std::invalid_argument);
    EXPECT_THROW(EnumerableEx::SplitBy("abc", 0), std::invalid_argument);
}

TEST(AnalyticsHubTest, StubLogsOnlyWhenEnabled) {
    engine::CapturingLogSink logs;
    StubAnalyticsImpl stub(false);
    stub.TrackLevelStart(3, "", {});
    EXPECT_TRUE(logs.Entries().empty());
    stub.SetEnableLogs(true);
    stub.TrackLevelStart(3, "", {});
    // Exactly one entry also shows that the call made while logging was off was not kept for
    // later.
    ASSERT_EQ(logs.Entries().size(), 1u);
    // An empty world is logged as 'none', whereas the hub leaves the world parameter out.
    EXPECT_NE(logs.Entries()[0].message.find("world: 'none'"), std::string::npos);
}

/// The kit's analytics facade, recording the typed events it receives.
class RecordingKitAnalytics final : public Services::Analytics::IAnalyticsService {
public:
    // Holding the shared pointers keeps the events alive after the call, so a test can look inside
    // them later.
    std::vector<std::pair<std::type_index, std::shared_ptr<const Services::Analytics::IAnalyticsEvent>>> events;
    std::string AdjustAdId() const override { return ""; }
    void RegisterEventHandler(std::shared_ptr<Services::Analytics::IAnalyticsEventHandler>) override {}
    using IAnalyticsService::TrackEvent;
    // The using declaration above keeps the base's other TrackEvent overloads visible, which this
    // override would otherwise hide. The extender is ignored.
    void TrackEvent(std::type_index type, std::shared_ptr<const Services::Analytics::IAnalyticsEvent> e,
                    std::shared_ptr<Services::Analytics::IAnalyticsEvent::IExtender>) override {
        events.emplace_back(type, std::move(e));
    }
};

TEST(NavrokAnalyticsBridgeTest, LevelEventsBecomeKitEventsWithoutTheHubParameters) {
    auto kit = std::make_shared<RecordingKitAnalytics>();
    auto bridge = std::make_shared<NavrokAnalyticsImpl>(true, kit);
    Analytics hub({bridge});
    ParamList caller{&hub.GetParam()->Set("chapter_id", "barbershop")};
    hub.TrackLevelComplete(4, "barbershop", 37.0f, &caller);
    hub.TrackLevelStart(4, "barbershop", nullptr);
    // The bridge forwards level events but not named ones, so the kit ends up with two events from
    // three calls.
    hub.TrackEvent("dropped");
    ASSERT_EQ(kit->events.size(), 2u);
    EXPECT_EQ(kit->events[0].first, std::type_index(typeid(LevelCompleteEvent)));
    // The static_cast makes no check of its own; the type index compared above is what tells that
    // entry 0 is a LevelCompleteEvent.
    const auto& complete = static_cast<const LevelCompleteEvent&>(*kit->events[0].second);
    EXPECT_EQ(complete.LevelContext, Services::Analytics::LevelContext("main", 4, "barbershop"));
    EXPECT_DOUBLE_EQ(complete.Duration, 37.0);
    EXPECT_FALSE(complete.Progress);
    EXPECT_EQ(kit->events[1].first, std::type_index(typeid(LevelStartEvent)));

    auto off = std::make_shared<RecordingKitAnalytics>();
    // The same bridge with forwarding off: the level start reaches it, but nothing reaches the
    // kit.
    Analytics quiet({std::make_shared<NavrokAnalyticsImpl>(false, off)});
    quiet.TrackLevelStart(1, "w", nullptr);
    EXPECT_TRUE(off->events.empty());
    // An empty list gives empty text, not an empty JSON object.
    EXPECT_EQ(NavrokAnalyticsImpl::ConvertSkelvarParameters({}), "");
}

TEST(NavrokAnalyticsBridgeTest, ConvertSkelvarParametersWritesJsonThatReadsBackToTheValues) {
    Param text, flag, count, ratio, empty;
    // Both the name and the value hold characters that JSON must escape: quotes, backslashes, a
    // line break, a tab and a control character.
    text.Set("say \"hi\"\\", "line\nbreak \"quoted\" back\\slash \t\x01");
    flag.Set("flag", true);
    count.Set("count", std::int64_t{-42});
    ratio.Set("ratio", 2.5f);
    // Only the name is set. The converter writes null for such a Param, while ObjectValue would
    // throw.
    empty.Name = "none";
    const std::string json = NavrokAnalyticsImpl::ConvertSkelvarParameters({&text, &flag, &count, &ratio, &empty});
    EXPECT_EQ(json.substr(0, 2), "{\"") << "an object, keys in the given order";
    const nlohmann::json read = nlohmann::json::parse(json);  // throws on malformed JSON
    EXPECT_EQ(read.at(text.Name), text.StringValue);
    EXPECT_EQ(read.at("flag"), true);
    EXPECT_EQ(read.at("count"), -42);
    EXPECT_DOUBLE_EQ(read.at("ratio").get<double>(), 2.5);
    EXPECT_TRUE(read.at("none").is_null());
    // Order is checked on the text because nlohmann::json sorts its keys when parsing. Sorted,
    // "count" would come before "flag", so this line fails if the given order is lost.
    EXPECT_LT(json.find("\"flag\""), json.find("\"count\""));
}

TEST(AppAnalyticsTest, EventIdCountsNamedEventsAcrossCallsAndConfigVersionIsNotReadyBeforeTheKit) {
    engine::test::TempDir data;
    // A store in a fresh folder makes the saved event count start from nothing, so the first event
    // gets event_id=1.
    engine::PlayerPrefs::SetStore(std::make_shared<engine::PlayerPrefsStore>(data / "prefs.json"));
    auto recorder = std::make_shared<RecordingBackend>();
    // A hub left by an earlier test would make Initialize return early and ignore the recorder.
    AppAnalytics::ResetForTests();
    AppAnalytics::SetBackendsForTests({recorder});
    AppAnalytics::TrackEvent("first");  // initialises lazily
    EXPECT_TRUE(AppAnalytics::Initialized());
    AppAnalytics::Initialize();  // does nothing now
    AppAnalytics::TrackEvent("second", {&AppAnalytics::GetParam()->Set("k", "v")});
    ASSERT_EQ(recorder->calls.size(), 2u);
    EXPECT_EQ(recorder->calls[0], "first: event_id=1 config_version=not_ready");
    EXPECT_EQ(recorder->calls[1], "second: k=v event_id=2 config_version=not_ready");
    // The count lives in PlayerPrefs rather than in the hub, and holds the last id sent.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("event_id"), 2);
    EXPECT_EQ(AppAnalytics::FindBackend<RecordingBackend>(), recorder);
    EXPECT_EQ(AppAnalytics::FindBackend<StubAnalyticsImpl>(), nullptr);
    // The back ends and the hub are static, so without these steps the next test in the process
    // would find this recorder.
    AppAnalytics::SetBackendsForTests({});
    AppAnalytics::ResetForTests();
    engine::PlayerPrefs::Reset();
}

}  // namespace
}  // namespace Lumbrix::Analytics
