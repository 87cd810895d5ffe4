/*
 * Exercises resource loading against files written to a temporary directory. The fixture points
 * the static root at that directory before each test and captures the log, so a test writes files,
 * loads them by name, then checks both the result and the messages. Scenario and Chapter are small
 * assets whose references are written in JSON as resource names, which lets the tests follow
 * sharing, cycles and missing targets.
 */
#include "engine/content/Resources.h"

#include <gtest/gtest.h>

#include "engine/io/Files.h"
#include "engine/io/Log.h"
#include "testing/TempDir.h"

namespace {

struct Scenario : engine::DataAsset {
    static constexpr std::string_view TypeName() { return "Scenario"; }
    int level = 1;
    // Points to the asset's own type, so two files can refer to each other and form a cycle.
    std::shared_ptr<Scenario> next;
    ENGINE_FIELDS(Scenario, level, next)
};

struct Chapter : engine::DataAsset {
    static constexpr std::string_view TypeName() { return "Chapter"; }
    std::string title = "untitled";
    std::vector<std::shared_ptr<Scenario>> scenarios;
    ENGINE_FIELDS(Chapter, title, scenarios)
};

class ResourcesTest : public testing::Test {
protected:
    void SetUp() override { engine::Resources::SetRoot(_dir.Path()); }
    // The root is static and outlives the fixture, so it is cleared before the directory goes
    // away.
    void TearDown() override { engine::Resources::SetRoot(std::filesystem::path()); }
    void Write(std::string_view name, std::string_view text) { _dir.Write(name, text); }
    engine::test::TempDir _dir{"salon-resources"};
    engine::CapturingLogSink _log;
};

TEST_F(ResourcesTest, LoadsTextByNameWithOrWithoutExtension) {
    Write("Config/Fallback.json", R"({"a":1})");
    Write("notes.txt", "hello");
    EXPECT_EQ(engine::Resources::LoadText("Config/Fallback"), R"({"a":1})");
    EXPECT_EQ(engine::Resources::LoadText("Config/Fallback.json"), R"({"a":1})");
    EXPECT_EQ(engine::Resources::LoadText("notes"), "hello");
    EXPECT_TRUE(engine::Resources::Exists("notes"));
    EXPECT_EQ(_log.Count(engine::LogType::Error), 0u);
}

TEST_F(ResourcesTest, MissingOrUnsafeNamesGiveAClearError) {
    Write("inside.txt", "x");
    struct Case {
        const char* name;
        const char* expected;
    };
    for (const Case c : {Case{"Nope/Missing", "Resource \"Nope/Missing\" not found in"},
                         Case{"../inside", "without \"..\""}, Case{"/etc/passwd", "without \"..\""}}) {
        // Two cases expect the same text, so without clearing, the message from "../inside" would
        // also satisfy the check for "/etc/passwd".
        _log.Clear();
        EXPECT_FALSE(engine::Resources::LoadText(c.name).has_value()) << c.name;
        EXPECT_TRUE(_log.Contains(engine::LogType::Error, c.expected)) << c.name;
    }
    EXPECT_EQ(engine::Resources::Load<Chapter>("Missing"), nullptr);
    EXPECT_TRUE(_log.Contains(engine::LogType::Error, "(looked for .json)"));
}

TEST_F(ResourcesTest, DataAssetsResolveReferencesAndAreShared) {
    Write("GameChapters.json",
          R"({"type":"Chapter","fields":{"title":"Barbershop","scenarios":["Levels/One","Levels/Two"]}})");
    // Holds the fields directly, while GameChapters.json wraps them in "type" and "fields"; both
    // forms load.
    Write("Levels/One.json", R"({"level":1,"next":"Levels/Two"})");
    Write("Levels/Two.json", R"({"level":2,"next":"Levels/One"})");  // a cycle resolves to the same objects
    auto chapter = engine::Resources::Load<Chapter>("GameChapters");
    ASSERT_NE(chapter, nullptr);
    EXPECT_EQ(chapter->Name(), "GameChapters");
    EXPECT_EQ(chapter->title, "Barbershop");
    ASSERT_EQ(chapter->scenarios.size(), 2u);
    // Comparing shared pointers compares addresses, so equal contents in two separate copies would
    // fail here.
    EXPECT_EQ(chapter->scenarios[0]->next, chapter->scenarios[1]);
    EXPECT_EQ(chapter->scenarios[1]->next, chapter->scenarios[0]);
    EXPECT_EQ(engine::Resources::Load<Scenario>("Levels/Two"), chapter->scenarios[1]);
    EXPECT_EQ(engine::Resources::Load<Chapter>("GameChapters"), chapter);
    // A reference written back names the resource.
    EXPECT_EQ(engine::ToJson(*chapter->scenarios[0]), R"({"level":1,"next":"Levels/Two"})");
    // One and Two own each other; clearing Two's next leaves the plain chain One to Two.
    chapter->scenarios[0]->next->next = nullptr;  // break the cycle so the assets are freed
}

TEST_F(ResourcesTest, BadDataAssetsWarnOrFail) {
    Write("Broken.json", R"({"title": )");
    // Each fault costs only its own field: the number 5 leaves title at its default, the unknown
    // key is reported, and the load still succeeds.
    Write("Odd.json", R"({"title":5,"extra":true,"scenarios":["Levels/Gone"]})");
    EXPECT_EQ(engine::Resources::Load<Chapter>("Broken"), nullptr);
    EXPECT_TRUE(_log.Contains(engine::LogType::Error, "malformed JSON"));
    auto odd = engine::Resources::Load<Chapter>("Odd");
    ASSERT_NE(odd, nullptr);
    EXPECT_EQ(odd->title, "untitled");
    EXPECT_TRUE(_log.Contains(engine::LogType::Warning, "Odd.json at /title: expected a string"));
    EXPECT_TRUE(_log.Contains(engine::LogType::Warning, "Odd.json at /extra: unknown key"));
    EXPECT_TRUE(_log.Contains(engine::LogType::Warning, "Odd.json at /scenarios/0: missing asset \"Levels/Gone\""));
    // A dangling reference is logged twice: a warning giving its place in Odd.json and an error
    // for the resource itself.
    EXPECT_TRUE(_log.Contains(engine::LogType::Error, "Resource \"Levels/Gone\" not found"));
}

TEST_F(ResourcesTest, LoadAllTakesTheFolderRecursivelyAndSkipsOtherTypes) {
    // Written before A, yet expected after it, so the result order does not follow the order of
    // creation. With no "type" key, the file still counts as a Scenario.
    Write("Levels/B.json", R"({"level":2})");
    Write("Levels/A.json", R"({"type":"Scenario","fields":{"level":1}})");
    Write("Levels/Deep/C.json", R"({"level":3})");
    Write("Levels/Chapter.json", R"({"type":"Chapter","fields":{}})");
    Write("Levels/readme.txt", "not an asset");
    const auto all = engine::Resources::LoadAll<Scenario>("Levels");
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0]->Name(), "Levels/A");
    EXPECT_EQ(all[1]->Name(), "Levels/B");
    EXPECT_EQ(all[2]->Name(), "Levels/Deep/C");
    EXPECT_EQ(all[2]->level, 3);
    // Passing over the Chapter and the text file must not log an error.
    EXPECT_EQ(_log.Count(engine::LogType::Error), 0u);
}

}  // namespace
