/*
 * Checks how JSON is read into the configuration: absent keys, replaced arrays, and a bad reward
 * operation that costs one record but not the rest. The reward cases run first on the structs
 * directly and then through the data service, where the reason has to reach the log. The last test
 * covers the normalising of application version strings.
 */
#include "core/shell/HairGameConfig.h"

#include <gtest/gtest.h>

#include <string>

#include "core/shell/Version.h"
#include "engine/io/Log.h"
#include "services_kit/remote_config/testing/StubDataService.h"

namespace Game {
namespace {

TEST(HairGameConfigTest, AnEmptyObjectKeepsEveryDefault) {
    HairGameConfig config;
    ASSERT_TRUE(engine::FromJson("{}", config));
    // Comparing the serialised forms covers the listed fields at once. It would still pass if a
    // default were changed, so the literals below pin chosen values.
    EXPECT_EQ(engine::ToJson(config), engine::ToJson(HairGameConfig{}));
    EXPECT_EQ(config.extraStarsAmount, 2);
    EXPECT_EQ(config.gameAd.firstInterstitialAfterLevel, 2);
    EXPECT_FLOAT_EQ(config.gameAd.stuckInEditModeTime_s, 120.0f);
    EXPECT_FLOAT_EQ(config.ui.editMode.toolMoveSpeed, 0.2f);
    EXPECT_EQ(config.rateApp.repeatShowAfterLevels, 5);
    EXPECT_TRUE(config.levelDesign.levels.empty());
    ASSERT_EQ(config.rewardMultiplier.sections.size(), 5u);
    EXPECT_EQ(config.rewardMultiplier.sections[2].Operation(), SectionRewardOperation::Multiply);
    EXPECT_EQ(config.rewardMultiplier.sections[2].value, 3);
    // The middle segment is where the two default lists differ: Multiply 3 after a session with
    // stars, Add 3 without.
    EXPECT_EQ(config.rewardMultiplier.zeroStarsSections[2].Operation(), SectionRewardOperation::Add);
    EXPECT_EQ(config.rewardMultiplier.zeroStarsSections[2].value, 3);
}

TEST(HairGameConfigTest, GivenValuesOverrideAndArraysReplaceWhole) {
    HairGameConfig config;
    // Each array element leaves out some keys, and "unknownKey" matches no field, which must not
    // fail the read.
    ASSERT_TRUE(engine::FromJson(R"({
        "levelDesign": {"levels": [{"id": "b"}, {"id": "a", "height3Stars": 0, "betterLookProp": "Crown"}]},
        "rewardMultiplier": {"sections": [{"operation": "Multiply"}, {"value": 4}, {}]},
        "unknownKey": 1, "extraStarsAmount": 3})",
                                 config));
    ASSERT_EQ(config.levelDesign.levels.size(), 2u);
    const auto& b = config.levelDesign.levels[0];
    EXPECT_EQ(b.id, "b");
    EXPECT_EQ(b.height2Stars, -1.0f);
    EXPECT_EQ(b.color3Stars, -1.0f);
    EXPECT_EQ(b.betterLookProp, "Random");
    // Zero counts as a given threshold; only values below 0 mean that the authored one is kept.
    EXPECT_EQ(config.levelDesign.levels[1].height3Stars, 0.0f);
    ASSERT_EQ(config.rewardMultiplier.sections.size(), 3u);
    EXPECT_EQ(config.rewardMultiplier.sections[0].Operation(), SectionRewardOperation::Multiply);
    // The element gave no value, so it gets the 1 that SectionReward declares.
    EXPECT_EQ(config.rewardMultiplier.sections[0].value, 1);
    EXPECT_EQ(config.rewardMultiplier.sections[1].Operation(), SectionRewardOperation::Add);
    EXPECT_EQ(config.rewardMultiplier.sections[1].value, 4);
    // Replacing one list leaves its sibling alone: sections shrinks from 5 to 3, while this one
    // keeps its 5 defaults.
    EXPECT_EQ(config.rewardMultiplier.zeroStarsSections.size(), 5u);
    EXPECT_EQ(config.extraStarsAmount, 3);
}

TEST(HairGameConfigTest, AnOperationOutsideTheEnumIsAnArgumentError) {
    SectionReward reward;
    // Wrong case, a name outside the enum, and empty text. They are written straight to the field
    // because SetOperation stores member names only.
    for (const char* bad : {"add", "Divide", ""}) {
        reward.operation = bad;
        EXPECT_THROW(reward.Operation(), std::invalid_argument) << bad;
    }
    EXPECT_EQ((ProgressionUnlockEntry{"Trimmer-Length2mm", 4}.ToString()),
              "toolId: Trimmer-Length2mm, starsToUnlock: 4");
}

TEST(HairGameConfigTest, AnUnknownRewardOperationRefusesTheRewardMultiplierWithAWarning) {
    // RefusalReason walks both lists, so a bad segment in either one must refuse the record.
    for (const char* sectionsKey : {"sections", "zeroStarsSections"}) {
        HairGameConfig config;
        const std::string json = std::string(R"({"extraStarsAmount": 4, "rewardMultiplier": {")") + sectionsKey +
                                 R"(": [{"operation": "Multiply", "value": 5}, {"operation": "Divide", "value": 2}]}})";
        const auto result = engine::FromJson(json, config);
        ASSERT_TRUE(result) << sectionsKey;
        // The valid first segment, Multiply 5, is dropped along with the bad one; a refused record
        // is never half applied.
        EXPECT_EQ(engine::ToJson(config.rewardMultiplier), engine::ToJson(RewardMultiplierConfig{})) << sectionsKey;
        EXPECT_EQ(config.extraStarsAmount, 4) << "the rest of the configuration still reads";
        ASSERT_EQ(result.warnings.size(), 1u) << sectionsKey;
        EXPECT_NE(result.warnings[0].find("unknown reward operation 'Divide'"), std::string::npos)
                << result.warnings[0];
        // The warning also carries the path of the refused record, so the faulty part of the JSON
        // can be found.
        EXPECT_NE(result.warnings[0].find("/rewardMultiplier"), std::string::npos) << result.warnings[0];
        for (const auto& section : config.rewardMultiplier.sections) EXPECT_NO_THROW(section.Operation());
    }

    // Through the kit: the configuration everyone reads holds the defaults, and the log says why.
    engine::CapturingLogSink log;
    // The sink has to exist before GetCustomConfig parses the JSON, or the warning would be
    // missed.
    Services::testing::StubDataService data;
    data.gameConfigJson = R"({"rewardMultiplier": {"sections": [{"operation": "add"}]}})";
    auto config = data.GetCustomConfig<HairGameConfig>();
    ASSERT_NE(config, nullptr);
    // Five default segments, not the single one given, show that the refusal also holds on this
    // path.
    EXPECT_EQ(config->rewardMultiplier.sections.size(), 5u);
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "unknown reward operation 'add'"));
}

// Each of the first three parts is cut at its first non-digit and the fourth is dropped, so "3b"
// gives "3" and ".7" disappears.
TEST(VersionTest, NormalizeKeepsThreeLeadingDigitParts) {
    EXPECT_EQ(Utils::Version::NormalizeAppVersion("1.2.3b.7"), "1.2.3");
    EXPECT_EQ(Utils::Version::NormalizeAppVersion("2.10.0-rc1"), "2.10.0");
    // A part without leading digits becomes empty but keeps its dot. Fewer than three parts, as in
    // the next case, is an error.
    EXPECT_EQ(Utils::Version::NormalizeAppVersion("x.1.2"), ".1.2");
    EXPECT_THROW(Utils::Version::NormalizeAppVersion("2.10"), std::invalid_argument);
}

}  // namespace
}  // namespace Game
