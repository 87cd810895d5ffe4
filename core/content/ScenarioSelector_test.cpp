/*
 * Checks how the next level is picked from a remote level list and a completion list, and what the
 * picked scenario carries: its index, its overrides and its entry in the progress file. The
 * fixture points the data folder at a temporary directory and gives the selector a small authored
 * chapter. The table and fallback cases pass a progress record straight in, while the re-read and
 * save cases go through the shared Loaders state and real files. That state outlives a test, so it
 * is reset on both sides of each one.
 */
#include "core/content/ScenarioSelector.h"

#include <gtest/gtest.h>

#include "core/io/Packers.h"
#include "core/shell/HairGameConfig.h"
#include "engine/io/DataFolder.h"
#include "engine/io/Files.h"
#include "engine/io/Log.h"
#include "engine/math/Random.h"
#include "testing/TempDir.h"

namespace Game {
namespace {

using IO::Loaders;

// Takes a plain function pointer, which a lambda converts to only while it captures nothing.
LevelConfig Level(void (*edit)(LevelConfig&)) {
    LevelConfig level;
    edit(level);
    return level;
}

/// A chapter authored as [a, b] with two customer types, each with one result.
class ScenarioSelectorTest : public ::testing::Test {
protected:
    // The data path is set before the loaders are reset, and the fixed seed makes random picks
    // repeatable from run to run.
    ScenarioSelectorTest() {
        engine::DataFolder::SetPath(_dir.Path());
        Loaders::ResetInMemoryForTests();
        engine::Random::InitState(7);
        _chapter = std::make_shared<Chapter>();
        _chapter->SetName("Chapters/Test");
        _chapter->characters = std::make_shared<Characters>();
        for (const char* name : {"Characters/One", "Characters/Two"}) {
            auto character = std::make_shared<Character>();
            character->SetName(name);
            auto result = std::make_shared<CharacterResult>();
            // Skips the 11 characters of "Characters/", so "Characters/One" gives "Results/One".
            result->SetName(std::string("Results/") + (name + 11));
            character->charResults.push_back(result);
            // With a single result and a single material per customer, a generated scenario has no
            // choice between looks.
            character->bodyMaterials = {"Materials/Only"};
            _chapter->characters->characters.push_back(character);
        }
        for (const char* id : {"a", "b"}) {
            auto scenario = std::make_shared<Scenario>();
            scenario->id = id;
            scenario->scenarioCharacter = _chapter->characters->characters[0];
            // Each scenario owns its expected result, so an override applied to "b" cannot show up
            // in "a".
            scenario->expectedResult = std::make_shared<CharacterResult>();
            _chapter->scenarios.push_back(scenario);
        }
        _selector.SetCurrentChapter(_chapter);
    }
    // Drops the in-memory saves so the next test does not inherit this one's progress, then gives
    // up the temporary path.
    ~ScenarioSelectorTest() override {
        Loaders::ResetInMemoryForTests();
        engine::DataFolder::ResetPath();
    }

    static LevelDesignConfig Levels(std::initializer_list<const char*> ids) {
        LevelDesignConfig config;
        for (const char* id : ids) {
            LevelConfig level;
            level.id = id;
            config.levels.push_back(level);
        }
        return config;
    }
    std::string Choose(std::vector<std::string> completed, std::initializer_list<const char*> levels) {
        Loaders::Progress::Chapter progress;
        progress.completedScenarios = std::move(completed);
        _selector.LoadCorrectScenario(&progress, Levels(levels));
        return _selector.CurrentScenario() ? _selector.CurrentScenario()->id : "<none>";
    }

    // Declared first, so it is destroyed last and the directory outlives the other members.
    engine::test::TempDir _dir{"scenario-test"};
    engine::CapturingLogSink _log;
    std::shared_ptr<Chapter> _chapter;
    ScenarioSelector _selector;
};

TEST_F(ScenarioSelectorTest, TheRemoteOrderAndTheCompletionListDecide) {
    struct Case {
        std::vector<std::string> completed;
        std::initializer_list<const char*> levels;
        std::string expected;
    };
    // A sandbox index is one more than the length of the completion list, counting ids the level
    // list does not know: {"x", "b"} gives 3 and {"b"} gives 2. An unknown completed id does not
    // hold back a listed level, and a listed id without a scenario, such as "z", is passed over.
    const Case cases[] = {
            {{}, {"b", "a"}, "b"},
            {{"b"}, {"b", "a"}, "a"},
            {{"b", "a"}, {"b", "a"}, "Sandbox[One:One:3]"},
            {{"x"}, {"b"}, "b"},
            {{"x", "b"}, {"b"}, "Sandbox[One:One:3]"},
            {{}, {"z", "b"}, "b"},
            {{"b"}, {}, "Sandbox[One:One:2]"},
            {{"B"}, {"b", "a"}, "b"},  // ids compare exactly
    };
    for (const auto& c : cases) {
        _chapter->lastCharacterIndex = 1;  // so the sandbox customer is the first one
        const std::string chosen = Choose(c.completed, c.levels);
        if (c.expected.starts_with("Sandbox")) {
            EXPECT_TRUE(_selector.CurrentScenario()->IsSandboxScenario());
            // Both texts are cut at their last colon, so ":3]" meets ":3]" and the customer and
            // result names stay out of the comparison.
            EXPECT_EQ(chosen.substr(chosen.rfind(':')), c.expected.substr(c.expected.rfind(':')));
            // Takes one character after the colon, so expected indexes in the table must stay
            // below 10.
            EXPECT_EQ(std::to_string(_selector.CurrentScenario()->ScenarioIndex()),
                      c.expected.substr(c.expected.rfind(':') + 1, 1));
        } else {
            EXPECT_EQ(chosen, c.expected);
        }
    }
}

TEST_F(ScenarioSelectorTest, AnAuthoredLevelKeepsItsAuthoredIndexAndGetsItsOverrides) {
    LevelDesignConfig config = Levels({"b", "a"});
    // Zero is a real override and not a mark for "unset": the three-star height becomes 0 while
    // the untouched two-star height keeps its authored 0.85.
    config.levels[0].height3Stars = 0.0f;
    _selector.LoadCorrectScenario(nullptr, config);
    const auto& b = _selector.CurrentScenario();
    ASSERT_EQ(b->id, "b");
    // "b" is first in the remote list but second in the chapter, and the index follows the
    // chapter.
    EXPECT_EQ(b->ScenarioIndex(), 2);
    EXPECT_EQ(b->expectedResult->TargetResult().height.threeStarTreshold, 0.0f);
    EXPECT_EQ(b->expectedResult->TargetResult().height.twoStarTreshold, 0.85f);
    EXPECT_EQ(b->expectedResult->targetResult.height.threeStarTreshold, 0.95f);  // authored stays
}

TEST_F(ScenarioSelectorTest, AnEmptyOrUnmatchedListOnAFreshSaveFallsBackToASandboxLevel) {
    for (auto levels : {std::initializer_list<const char*>{}, std::initializer_list<const char*>{"z"}}) {
        // Cleared for each list, so the warning has to come from this round's choice.
        _log.Clear();
        const std::string chosen = Choose({}, levels);
        EXPECT_TRUE(chosen.starts_with("Sandbox[")) << chosen;
        EXPECT_TRUE(chosen.ends_with(":1]")) << chosen;
        EXPECT_TRUE(_log.Contains(engine::LogType::Warning, "names no scenario")) << chosen;
    }
}

TEST_F(ScenarioSelectorTest, ChoosingFromTheChapterReReadsTheSaves) {
    // The file says "b" is done while memory says nothing is. Choosing from memory would give "b";
    // getting "a" shows that the file was read again.
    Loaders::progress->chapter1.completedScenarios = {"b"};
    Loaders::SaveProgression();
    Loaders::progress->chapter1.completedScenarios.clear();  // in memory only; the file wins
    _selector.LoadCorrectScenario(*_chapter, Levels({"b", "a"}));
    EXPECT_EQ(_selector.CurrentScenario()->id, "a");
}

TEST_F(ScenarioSelectorTest, SaveCompletionKeepsOneEntryAndWritesEachTime) {
    _selector.LoadCorrectScenario(nullptr, Levels({"b"}));
    // The repeated call must leave the completion list alone yet still write the file, which the
    // backup below reveals.
    _selector.SaveCompletion();
    _selector.SaveCompletion();
    EXPECT_EQ(Loaders::progress->chapter1.completedScenarios, std::vector<std::string>{"b"});
    // The second write found a valid pair to keep as backup.
    EXPECT_TRUE(engine::Files::Exists(_dir / "pro.crv.d.bak"));
    // The hash has to match after the second write too, not just after the first.
    EXPECT_TRUE(IO::Packers::Progress::SaveGameProcessor().IsHashValid());
    EXPECT_EQ(ScenarioSelector::CountCompletedScenarios(), 1);
}

TEST_F(ScenarioSelectorTest, BetterLookNamesParseIgnoringCase) {
    BetterLookData data;
    ScenarioSelector::ParseBetterLookData(Level([](LevelConfig& l) { l.betterLookProp = "crown"; }), data);
    EXPECT_EQ(data.propId, BetterLookPropId::Crown);
    // Parsing fills the propId field alone: PropId() still answers None, and a deep clone does not
    // take the parsed value along.
    EXPECT_EQ(data.PropId(), BetterLookPropId::None);
    EXPECT_EQ(data.DeepClone().propId, BetterLookPropId::None);
    ScenarioSelector::ParseBetterLookData(Level([](LevelConfig& l) { l.betterLookProp = "Hat"; }), data);
    // An unknown name replaces the earlier Crown with Random, so a stale value never survives a
    // failed parse.
    EXPECT_EQ(data.propId, BetterLookPropId::Random);
    EXPECT_TRUE(_log.Contains(engine::LogType::Error, "Can't parse BetterLookPropId from string value 'Hat'"));
}

TEST_F(ScenarioSelectorTest, OverridesStartFromTheAuthoredTargetEachTime) {
    CharacterResult result;
    // An empty config still creates an override: a separate object whose content equals the
    // authored target.
    result.OverrideTargetResult(LevelConfig{});
    EXPECT_TRUE(result.HasOverride());
    EXPECT_NE(&result.TargetResult(), &result.targetResult);
    EXPECT_EQ(engine::ToJson(result.TargetResult()), engine::ToJson(result.targetResult));
    result.OverrideTargetResult(Level([](LevelConfig& l) { l.color2Stars = 0.5f; }));
    // The second override starts again from the authored target, so the 0.5 set for colour just
    // before is gone and 0.85 is back.
    result.OverrideTargetResult(Level([](LevelConfig& l) { l.height2Stars = 0.4f; }));
    EXPECT_EQ(result.TargetResult().color.twoStarTreshold, 0.85f);  // no compounding
    EXPECT_EQ(result.TargetResult().height.twoStarTreshold, 0.4f);
    // The one-star threshold follows the overridden value: 0.2 is half of 0.4.
    EXPECT_EQ(result.TargetResult().height.OneStarThreshold(), 0.2f);
    auto clone = result.DeepClone();
    // The clone takes the overridden target as its authored one, so it reports no override yet
    // keeps the 0.4.
    EXPECT_FALSE(clone->HasOverride());
    EXPECT_EQ(clone->targetResult.height.twoStarTreshold, 0.4f);
}

}  // namespace
}  // namespace Game
