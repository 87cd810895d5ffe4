/*
 * Checks the mapping between C++ records and JSON text by reading into small fixture records,
 * writing them back and comparing whole strings or single fields. The fixtures have telling
 * defaults, so a test can tell a field that was read from one left alone. Two outcomes are kept
 * apart: text that can't be parsed or isn't an object gives an error and changes nothing, while a
 * value that doesn't fit its field gives a warning and leaves that field as it was.
 */
#include "engine/content/JsonMapper.h"

#include <gtest/gtest.h>

#include "engine/content/MathFields.h"
#include "engine/io/JsonLimits.h"

namespace {

// The values have gaps, so 100 for Razor in the JSON can only be the enumerator's value and not
// its position, which is 1.
enum class Tool { None = 0, Razor = 100, Brush = 200 };
ENGINE_ENUM_NAMES(Tool, None, Razor, Brush)

struct Item {
    std::string id = "unnamed";
    int count = 1;
    std::vector<int> tags{7};
    ENGINE_FIELDS(Item, id, count, tags)
};

struct Settings {
    int volume = 5;
    float gain = 0.5f;
    bool muted = false;
    std::string language = "en";
    Tool tool = Tool::Razor;
    Item main;
    // Both items differ from a default Item in id, count and tags. A list element that wrongly
    // started from the first one would show count 2 and no tags instead of count 1 and tags {7}.
    std::vector<Item> items{Item{"a", 2, {}}, Item{"b", 3, {}}};
    std::map<std::string, int> scores{{"x", 1}};
    std::optional<int> best;
    engine::Vector3 position{1, 2, 3};
    engine::Quaternion rotation;
    // This order is the order of the keys in the written text and of the warnings on reading, so
    // moving a name here changes the strings and warning indexes the tests expect.
    ENGINE_FIELDS(Settings, volume, gain, muted, language, tool, main, items, scores, best, position, rotation)
};

struct Extended : Settings {
    int extra = 9;
    ENGINE_FIELDS_WITH_BASE(Extended, Settings, extra)
};

TEST(JsonMapper, WritesCompactJsonInDeclarationOrderWithEnumsAsIntegers) {
    Settings s;
    s.best = 4;
    EXPECT_EQ(engine::ToJson(s), R"({"volume":5,"gain":0.5,"muted":false,"language":"en","tool":100,)"
                                 R"("main":{"id":"unnamed","count":1,"tags":[7]},)"
                                 R"("items":[{"id":"a","count":2,"tags":[]},{"id":"b","count":3,"tags":[]}],)"
                                 R"("scores":{"x":1},"best":4,"position":{"x":1.0,"y":2.0,"z":3.0},)"
                                 R"("rotation":{"x":0.0,"y":0.0,"z":0.0,"w":1.0}})");
}

TEST(JsonMapper, FloatsWriteTheirShortestText) {
    struct F {
        float value = 0.1f;
        ENGINE_FIELDS(F, value)
    } f;
    // 0.1f widened to double is about 0.100000001490116. Writing it with double precision would
    // show those digits, so the text has to be made with float precision.
    EXPECT_EQ(engine::ToJson(f), R"({"value":0.1})");
    f.value = 1.0f / 3.0f;
    F back;
    back.value = 0;
    ASSERT_TRUE(engine::FromJson(engine::ToJson(f), back));
    EXPECT_EQ(back.value, f.value);
}

TEST(JsonMapper, RoundTripsEveryKind) {
    Extended s;
    s.volume = -3;
    s.gain = 0.25f;
    s.muted = true;
    s.language = "fr \"quoted\"";
    s.tool = Tool::Brush;
    s.main.tags = {1, 2, 3};
    s.items = {Item{"z", 9, {4}}};
    s.scores = {{"q", 5}, {"a", 6}};
    s.best = std::nullopt;
    s.position = {-1.5f, 0, 8};
    s.rotation = {0, 0.70710677f, 0, 0.70710677f};
    s.extra = 11;
    const std::string text = engine::ToJson(s);
    Extended back;
    ASSERT_TRUE(engine::FromJson(text, back));
    // The fixtures have no equality operator, so equal texts stand in for equal values, in the
    // base fields as well as in extra.
    EXPECT_EQ(engine::ToJson(back), text);
    EXPECT_EQ(back.extra, 11);
    EXPECT_FALSE(back.best.has_value());
    EXPECT_EQ(back.rotation.y, 0.70710677f);
}

struct ReadCase {
    // Also becomes the suffix of the generated test name, so it must be unique and hold only
    // letters, digits or underscores.
    const char* name;
    const char* json;
    void (*check)(const Settings&);
};

class JsonMapperReads : public testing::TestWithParam<ReadCase> {};

// Each case reads into a fresh Settings, so what a check finds comes from the defaults plus that
// case's JSON. The read has to succeed first; warnings aren't looked at here.
TEST_P(JsonMapperReads, AppliesTheRule) {
    Settings s;
    const auto result = engine::FromJson(GetParam().json, s);
    ASSERT_TRUE(result) << result.error;
    GetParam().check(s);
}

INSTANTIATE_TEST_SUITE_P(
        Rules, JsonMapperReads,
        testing::Values(ReadCase{"AbsentKeysKeepDefaults", R"({"volume":8})",
                                 [](const Settings& s) {
                                     EXPECT_EQ(s.volume, 8);
                                     EXPECT_EQ(s.language, "en");
                                     EXPECT_EQ(s.items.size(), 2u);
                                     EXPECT_EQ(s.position.z, 3.0f);
                                 }},
                        ReadCase{"GivenArrayReplacesTheDefault", R"({"items":[{"id":"only"}]})",
                                 [](const Settings& s) {
                                     ASSERT_EQ(s.items.size(), 1u);
                                     EXPECT_EQ(s.items[0].id, "only");
                                 }},
                        ReadCase{"EmptyArrayEmptiesTheDefault", R"({"items":[]})",
                                 [](const Settings& s) { EXPECT_TRUE(s.items.empty()); }},
                        // Elements start from a fresh element, not from the default list's element at that index.
                        ReadCase{"ArrayElementsStartFromElementDefaults", R"({"items":[{"id":"n"},{"count":4}]})",
                                 [](const Settings& s) {
                                     ASSERT_EQ(s.items.size(), 2u);
                                     EXPECT_EQ(s.items[0].count, 1);
                                     EXPECT_EQ(s.items[0].tags, std::vector<int>{7});
                                     EXPECT_EQ(s.items[1].id, "unnamed");
                                     EXPECT_EQ(s.items[1].count, 4);
                                 }},
                        ReadCase{"NestedRecordKeepsItsAbsentFields", R"({"main":{"count":3}})",
                                 [](const Settings& s) {
                                     EXPECT_EQ(s.main.count, 3);
                                     EXPECT_EQ(s.main.id, "unnamed");
                                 }},
                        ReadCase{"EnumFromIntegerOrName", R"({"tool":200})",
                                 [](const Settings& s) { EXPECT_EQ(s.tool, Tool::Brush); }},
                        ReadCase{"EnumFromName", R"({"tool":"None"})",
                                 [](const Settings& s) { EXPECT_EQ(s.tool, Tool::None); }},
                        ReadCase{"UnknownKeysIgnored", R"({"nope":1,"volume":2,"main":{"zzz":[]}})",
                                 [](const Settings& s) { EXPECT_EQ(s.volume, 2); }},
                        ReadCase{"MapReplacedAndOptionalSet", R"({"scores":{"k":3},"best":12})",
                                 [](const Settings& s) {
                                     // The default entry x is gone, because a map is replaced as a
                                     // whole and not merged.
                                     EXPECT_EQ(s.scores, (std::map<std::string, int>{{"k", 3}}));
                                     EXPECT_EQ(s.best, 12);
                                 }},
                        ReadCase{"WholeFloatReadsAsInteger", R"({"volume":3.0,"gain":2})",
                                 [](const Settings& s) {
                                     EXPECT_EQ(s.volume, 3);
                                     EXPECT_EQ(s.gain, 2.0f);
                                 }},
                        ReadCase{"PartialVectorKeepsOtherComponents", R"({"position":{"y":-4}})",
                                 [](const Settings& s) {
                                     // Unlike arrays and maps, a maths value is read as a record,
                                     // so x keeps the 1 from the default {1, 2, 3}.
                                     EXPECT_EQ(s.position.x, 1.0f);
                                     EXPECT_EQ(s.position.y, -4.0f);
                                 }}),
        [](const testing::TestParamInfo<ReadCase>& test) { return test.param.name; });

TEST(JsonMapper, WrongTypesKeepTheValueAndSaySoWithThePath) {
    Settings s;
    const auto result = engine::FromJson(
            R"({"volume":"loud","muted":1,"items":{"a":1},"main":{"count":2.5},"tool":"Hammer","best":"many","position":{"x":"far"}})",
            s);
    // Values of the wrong type don't fail the read: the result is still true, and the trouble
    // shows only in the warnings.
    ASSERT_TRUE(result);
    EXPECT_EQ(s.volume, 5);
    EXPECT_FALSE(s.muted);
    EXPECT_EQ(s.items.size(), 2u);
    EXPECT_EQ(s.main.count, 1);
    EXPECT_EQ(s.tool, Tool::Razor);
    EXPECT_EQ(s.position.x, 1.0f);
    EXPECT_FALSE(s.best.has_value());
    ASSERT_EQ(result.warnings.size(), 7u);
    EXPECT_EQ(result.warnings[0], "at /volume: expected an integer, got a string; keeping the current value");
    // Warnings come in field declaration order.
    EXPECT_NE(result.warnings[2].find("Hammer"), std::string::npos);
    // In the text items stands before main and tool, but in the field list it comes after them,
    // and the list decides.
    EXPECT_NE(result.warnings[3].find("/main/count"), std::string::npos);
    EXPECT_NE(result.warnings[4].find("/items"), std::string::npos);
    EXPECT_NE(result.warnings[5].find("/best"), std::string::npos);
    EXPECT_NE(result.warnings[6].find("/position/x"), std::string::npos);
}

// Refuses a range whose ends are the wrong way round.
struct Range {
    int low = 0;
    int high = 10;
    // Equal ends pass. The check sees the record with the read values applied: a stored {2, 3}
    // that is given only low 50 becomes {50, 3} and is refused.
    std::string RefusalReason() const { return low <= high ? "" : "low above high"; }
    ENGINE_FIELDS(Range, low, high)
};
struct Ranges {
    Range first;
    std::vector<Range> more;
    int after = 0;
    ENGINE_FIELDS(Ranges, first, more, after)
};

TEST(JsonMapper, ASelfCheckingRecordUndoesARefusedReadAndSaysWhy) {
    Ranges r;
    r.first = {2, 3};
    const auto result = engine::FromJson(R"({"first":{"low":50},"more":[{"high":4},{"low":9,"high":1}],"after":7})", r);
    ASSERT_TRUE(result);
    EXPECT_EQ(r.first.low, 2) << "the whole record keeps what it held, not only the field";
    EXPECT_EQ(r.first.high, 3);
    ASSERT_EQ(r.more.size(), 2u);
    // Only high was given, so the check saw low 0 and high 4 and let the element through.
    EXPECT_EQ(r.more[0].high, 4);
    EXPECT_EQ(r.more[1].low, 0) << "a refused element keeps its defaults";
    EXPECT_EQ(r.more[1].high, 10);
    EXPECT_EQ(r.after, 7);
    ASSERT_EQ(result.warnings.size(), 2u);
    EXPECT_EQ(result.warnings[0], "at /first: low above high; the record keeps its values");
    EXPECT_NE(result.warnings[1].find("/more/1"), std::string::npos);
}

TEST(JsonMapper, JsonFieldsPassThrough) {
    struct Config {
        int version = 1;
        engine::Json extra;
        ENGINE_FIELDS(Config, version, extra)
    } config;
    ASSERT_TRUE(engine::FromJson(R"({"version":2,"extra":{"b":[1,{"c":null}],"a":"x"}})", config));
    EXPECT_EQ(config.extra["a"], "x");
    // b stays ahead of a, so the Json type keeps members in the order they were read and doesn't
    // sort them.
    EXPECT_EQ(engine::ToJson(config), R"({"version":2,"extra":{"b":[1,{"c":null}],"a":"x"}})");
}

TEST(JsonMapper, NumbersOutOfRangeKeepTheValue) {
    struct Small {
        std::uint8_t level = 3;
        ENGINE_FIELDS(Small, level)
    } small;
    // 300 is above 255, -1 is below 0, 1e300 is beyond the standard integer types and 2.5 has a
    // fraction. A plain cast would store 44 for 300 and 255 for -1, so the range has to be
    // compared before converting.
    for (const char* text : {R"({"level":300})", R"({"level":-1})", R"({"level":1e300})", R"({"level":2.5})"}) {
        const auto result = engine::FromJson(text, small);
        EXPECT_EQ(small.level, 3) << text;
        EXPECT_EQ(result.warnings.size(), 1u) << text;
    }
    struct Real {
        float value = 1.5f;
        ENGINE_FIELDS(Real, value)
    } real;
    // 1e300 fits a double, which ends near 1.8e308, but not a float, which ends near 3.4e38.
    // Parsing therefore succeeds and it is the field that refuses the value.
    EXPECT_EQ(engine::FromJson(R"({"value":1e300})", real).warnings.size(), 1u);
    EXPECT_EQ(real.value, 1.5f);
}

TEST(JsonMapper, MalformedOrNonObjectInputLeavesTheRecordUntouched) {
    for (const char* text : {R"({"volume":8,)", "", "[1,2]", "42", R"({"volume":8}})"}) {
        Settings s;
        const auto result = engine::FromJson(text, s);
        EXPECT_FALSE(result) << text;
        EXPECT_FALSE(result.error.empty()) << text;
        // Even the texts that contain volume 8 leave it at 5, since the whole text must parse
        // before a field is written.
        EXPECT_EQ(s.volume, 5) << text;
    }
}

TEST(JsonMapper, HostileTextIsRefusedWithAnErrorNeverAnException) {
    const std::string deep =
            std::string(engine::JsonLimits::MaxDepth + 1, '[') + std::string(engine::JsonLimits::MaxDepth + 1, ']');
    const std::string deepInRecord = R"({"main":)" + std::string(200000, '[') + std::string(200000, ']') + "}";
    struct Case {
        std::string text;
        const char* error;
    };
    // 1e400 is too large even for a double, so it fails the parse and with it the whole read,
    // whereas the 1e300 of the range test costs only a warning.
    for (const Case& c : {Case{R"({"volume":1e400})", "number overflow"}, Case{R"({"gain":-1e999})", "number overflow"},
                          Case{deep, "nested deeper than 512 levels"}, Case{deepInRecord, "nested deeper"}}) {
        Settings s;
        engine::JsonReadResult result;
        ASSERT_NO_THROW(result = engine::FromJson(c.text, s)) << c.text.substr(0, 40);
        EXPECT_FALSE(result);
        EXPECT_NE(result.error.find(c.error), std::string::npos) << result.error;
        EXPECT_EQ(s.volume, 5);
    }
    // The limit itself is accepted, and brackets inside strings are text, not nesting.
    const std::string atLimit =
            std::string(engine::JsonLimits::MaxDepth, '[') + std::string(engine::JsonLimits::MaxDepth, ']');
    engine::Json json;
    std::string error;
    // Goes through TryParseJson because a bare array is valid JSON, but FromJson accepts only an
    // object.
    EXPECT_TRUE(engine::TryParseJson(atLimit, json, error)) << error;
    // The string holds more brackets than the limit, then an escaped quote and two more brackets.
    // A depth count that took that quote for the end of the string would count the last two as
    // nesting.
    EXPECT_TRUE(engine::TryParseJson(R"({"language":")" + deep + R"(\"[["})", json, error)) << error;
}

TEST(JsonMapper, EnumNamesBothWays) {
    using Names = engine::EnumNames<Tool>;
    static_assert(Names::All().size() == 3);
    EXPECT_EQ(Names::Name(Tool::Brush), "Brush");
    EXPECT_EQ(Names::Parse("Razor"), Tool::Razor);
    EXPECT_FALSE(Names::Name(static_cast<Tool>(42)).has_value());
    EXPECT_FALSE(Names::Parse("razor").has_value());
}

TEST(JsonMapper, UnknownKeysWarnWhenAsked) {
    Settings s;
    engine::JsonReadContext context;
    context.source = "Scenes/Main.json";
    context.warnUnknownKeys = true;
    engine::ReadJsonValue(engine::Json::parse(R"({"volum":1,"main":{"cnt":2}})"), s, context);
    ASSERT_EQ(context.warnings.size(), 2u);
    // The inner key comes first: main is read as a declared field before the outer object is
    // searched for keys it doesn't know.
    EXPECT_EQ(context.warnings[0], "Scenes/Main.json at /main/cnt: unknown key \"cnt\" ignored");
    EXPECT_EQ(context.warnings[1], "Scenes/Main.json at /volum: unknown key \"volum\" ignored");
}

}  // namespace

namespace curve_test {
// A curve has no field list but a codec of its own, so this record checks that the mapper picks up
// such a codec for a member of a field list.
struct Shaped {
    engine::AnimationCurve curve;
    ENGINE_FIELDS(Shaped, curve)
};
}  // namespace curve_test

TEST(JsonMapper, CurvesMapToTheirKeysSortedByTime) {
    curve_test::Shaped s;
    // The keys arrive as time 1, then time 0, so finding time 0 at index 0 proves the sort.
    // Members left out, such as inTangent, keep the Keyframe defaults.
    ASSERT_TRUE(engine::FromJson(
            R"({"curve": {"keys": [{"time": 1, "value": 0.5}, {"time": 0, "value": 1, "outTangent": -0.5}]}})", s));
    ASSERT_EQ(s.curve.Length(), 2);
    EXPECT_EQ(s.curve[0].time, 0.0f);
    EXPECT_EQ(s.curve[0].outTangent, -0.5f);
    EXPECT_FLOAT_EQ(s.curve.Evaluate(1.0f), 0.5f);
    curve_test::Shaped back;
    ASSERT_TRUE(engine::FromJson(engine::ToJson(s), back));
    EXPECT_EQ(back.curve, s.curve);
    // back already equals s, so the comparison that follows would fail if the refused read had
    // cleared the curve.
    EXPECT_FALSE(engine::FromJson(R"({"curve": 3})", back).warnings.empty()) << "a non-curve keeps the value";
    EXPECT_EQ(back.curve, s.curve);
}
