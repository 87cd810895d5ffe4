/*
 * Drives the static AutoConfigManager through its public calls: the tests write a settings asset
 * as JSON, let GetConfigs build the live list, then save, apply, reset or force values. Results
 * are checked in the cached entries, the PlayerPrefs store and the captured log, because an
 * operation may change one and leave another alone. The tests keep the list by reference or
 * pointer across calls, which relies on the list object staying the same. OnChanged is static too,
 * so a subscription made in a test is undone before the locals it captures go out of scope.
 */
#include "dev_tools/tuning/AutoConfigManager.h"

#include <gtest/gtest.h>

#include "dev_tools/tuning/AutoConfigTypeHelper.h"
#include "dev_tools/tuning/TuningTestFixture.h"
#include "engine/io/PlayerPrefs.h"

namespace DevTools::Tuning::test {
namespace {

using engine::PlayerPrefs;

class AutoConfigManagerTest : public TuningFixture {};

// The address is kept from the first, failed call, so the later comparison shows that the list
// filled once the asset exists is the object callers already hold.
TEST_F(AutoConfigManagerTest, MissingAssetGivesTheSameEmptyListAndWarnsOnEveryCallUntilItAppears) {
    const auto* list = &AutoConfigManager::GetConfigs();
    EXPECT_TRUE(list->empty());
    AutoConfigManager::GetConfigs();
    EXPECT_EQ(_log.Count(engine::LogType::Warning), 2u);
    EXPECT_TRUE(_log.Contains("AutoConfigSettings not found. Create one with context menu 'AutoConfigSettings'"));

    // Neither Shutdown nor ResetCache is needed here: the failed calls left the manager
    // uninitialised, so the next GetConfigs loads the asset by itself.
    WriteSettings(kOneOfEachType);
    EXPECT_EQ(&AutoConfigManager::GetConfigs(), list);
    EXPECT_EQ(list->size(), 5u);
}

TEST_F(AutoConfigManagerTest, ReadsDeclaredDefaultsThenStoredValuesWithTheirEncodings) {
    WriteSettings(kOneOfEachType);
    const auto& entries = AutoConfigManager::GetConfigs();
    // ASSERT rather than EXPECT, since the indexing below would run past the end of a shorter
    // list.
    ASSERT_EQ(entries.size(), 5u);
    EXPECT_EQ(entries[0]->Key, "palwen.autoconfig.COMMON.Lives");
    EXPECT_EQ(entries[0]->Group, "COMMON");
    EXPECT_EQ(entries[0]->Value, AutoConfigValue(3));
    EXPECT_EQ(entries[1]->Value, AutoConfigValue(1.5f));  // "1,5" reads as 1.5
    EXPECT_EQ(entries[2]->Value, AutoConfigValue(true));
    EXPECT_EQ(entries[3]->Value, AutoConfigValue(std::string("hello")));
    EXPECT_EQ(entries[4]->Value, AutoConfigValue(1));  // an Enum read at start is an int
    EXPECT_EQ(entries[4]->ToString(), "Mode, Type: Enum, Value: 1");

    // Stored after the list was built, so fresh reads and cached values can differ. The 2 matters:
    // AutoConfigTypeHelper::ToBool turns an int 2 into true, while the stored form reads as false.
    PlayerPrefs::SetInt("palwen.autoconfig.COMMON.Cheats", 2);  // only exactly 1 is true
    PlayerPrefs::SetInt("palwen.autoconfig.COMMON.Lives", 9);
    EXPECT_EQ(AutoConfigManager::GetConfigValue(*entries[2]), AutoConfigValue(false));
    EXPECT_EQ(AutoConfigManager::GetConfigValue(*entries[0]), AutoConfigValue(9));
    EXPECT_EQ(entries[0]->Value, AutoConfigValue(3));  // the cache is not touched by reads
}

TEST_F(AutoConfigManagerTest, ForcedDefaultsIgnoreStoredValuesButSavingStillWritesThePreferences) {
    // Stored before the list is first built, so the cached 3 below can come only from the declared
    // default.
    PlayerPrefs::SetInt("palwen.autoconfig.COMMON.Lives", 9);
    WriteSettings(kOneOfEachType, /*forceDefaults=*/true);
    const auto& entries = AutoConfigManager::GetConfigs();
    EXPECT_EQ(entries[0]->Value, AutoConfigValue(3));
    // The list is const but its pointers lead to mutable entries, so a caller can edit Value in
    // place and then save.
    entries[0]->Value = 12;
    AutoConfigManager::SaveConfig(*entries[0]);
    EXPECT_EQ(PlayerPrefs::GetInt("palwen.autoconfig.COMMON.Lives"), 12);
    // Store and read differ here: the preferences hold 12 while the forced default still answers
    // 3. Once the flag is cleared, the same call returns 12 without another save.
    EXPECT_EQ(AutoConfigManager::GetConfigValue(*entries[0]), AutoConfigValue(3));

    AutoConfigManager::SetForceDefaultAutoConfigValues(false);
    EXPECT_EQ(AutoConfigManager::GetConfigValue(*entries[0]), AutoConfigValue(12));
}

TEST_F(AutoConfigManagerTest, SaveCopiesIntoTheLiveEntryStoresByTypeAndRaisesOnChanged) {
    WriteSettings(kOneOfEachType);
    const auto& entries = AutoConfigManager::GetConfigs();
    std::vector<std::string> changed;
    // Each notification is recorded as key and value text, so one comparison at the end checks
    // content, order and number of the events.
    const auto token = AutoConfigManager::OnChanged().Subscribe([&](const AutoConfigEntryData& e) {
        changed.push_back(e.Key + "=" + AutoConfigTypeHelper::ToString(e.Value));
    });

    AutoConfigEntryData copy = *entries[1];  // another object with the same key
    copy.Value = 2.25f;
    AutoConfigManager::SaveConfig(copy);
    EXPECT_EQ(entries[1]->Value, AutoConfigValue(2.25f));
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("palwen.autoconfig.COMMON.Speed"), 2.25f);

    entries[2]->Value = false;
    AutoConfigManager::SaveConfig(*entries[2]);
    // The -1 fallback tells a stored 0 from an absent key.
    EXPECT_EQ(PlayerPrefs::GetInt("palwen.autoconfig.COMMON.Cheats", -1), 0);

    // Mode was read at start as the plain int 1; applied text goes through the enum's members, so
    // the cache now holds a member with its name, while the store still receives only the int.
    AutoConfigManager::ApplyConfig("palwen.autoconfig.COMMON.Mode", "Value2");
    EXPECT_EQ(entries[4]->Value, AutoConfigValue(AutoConfigEnumMember{"Value2", 2}));
    EXPECT_EQ(PlayerPrefs::GetInt("palwen.autoconfig.COMMON.Mode"), 2);  // member and int store alike

    EXPECT_EQ(changed,
              (std::vector<std::string>{"palwen.autoconfig.COMMON.Speed=2.25", "palwen.autoconfig.COMMON.Cheats=False",
                                        "palwen.autoconfig.COMMON.Mode=Value2"}));
    // The lambda refers to a local vector and the event outlives the test, so the subscription
    // must end here.
    AutoConfigManager::OnChanged().Unsubscribe(token);

    // The value is on disk at once: a fresh store on the same file sees it.
    engine::PlayerPrefsStore reopened(_data / "prefs.json");
    EXPECT_EQ(reopened.GetInt("palwen.autoconfig.COMMON.Mode"), 2);
}

TEST_F(AutoConfigManagerTest, ApplyConfigConvertsTextByTypeAndRefusesWhatDoesNotRead) {
    WriteSettings(kOneOfEachType);
    const auto& entries = AutoConfigManager::GetConfigs();
    // The key is only the entry's description; the loop adds prefix and group. The cases run in
    // order on one list, so Lives is left at -7 for the check after the refusals.
    struct Case {
        std::string_view key;
        std::string_view text;
        AutoConfigValue expected;
    } cases[] = {
            {"Lives", " -7 ", -7},
            {"Speed", "0,25", 0.25f},
            {"Speed", "1e2", 100.0f},
            {"Cheats", " fAlSe", false},
            {"Greeting", " as typed ", std::string(" as typed ")},
            {"Mode", "2", AutoConfigEnumMember{"Value2", 2}},
    };
    for (const auto& c : cases) {
        AutoConfigManager::ApplyConfig("palwen.autoconfig.COMMON." + std::string(c.key), c.text);
        // The result is dereferenced directly, so each case needs a description that the settings
        // declare.
        const auto it = std::find_if(entries.begin(), entries.end(),
                                     [&](const auto& e) { return e->Settings.description == c.key; });
        EXPECT_EQ((*it)->Value, c.expected) << c.key << " from \"" << c.text << "\"";
    }

    // Each text fails for its own reason: no digits after the sign, characters left over after 3,
    // a number beyond int, letters, a float form that is not plain decimal, a word other than true
    // or false, and a member name in the wrong letter case.
    const std::pair<std::string_view, std::string_view> refused[] = {
            {"Lives", "-"},   {"Lives", "3.5"},  {"Lives", "99999999999"}, {"Speed", "abc"},
            {"Speed", "nan"}, {"Cheats", "yes"}, {"Mode", "value2"},
    };
    for (const auto& [key, text] : refused) {
        const std::string fullKey = "palwen.autoconfig.COMMON." + std::string(key);
        // Reading with the fallback -100 before and after covers both situations: a key that was
        // absent must stay absent, and a stored value must stay as it was.
        const int storedBefore = PlayerPrefs::GetInt(fullKey, -100);
        EXPECT_THROW(AutoConfigManager::ApplyConfig(fullKey, text), AutoConfigFormatError) << key << " " << text;
        EXPECT_EQ(PlayerPrefs::GetInt(fullKey, -100), storedBefore);
    }
    // The three refused texts for Lives did not reach the cached value either.
    EXPECT_EQ(entries[0]->Value, AutoConfigValue(-7));

    // An unknown key is not a format error: the call returns normally and only logs.
    AutoConfigManager::ApplyConfig("palwen.autoconfig.COMMON.Nothing", "1");
    EXPECT_TRUE(_log.Contains(engine::LogType::Warning, "Config 'palwen.autoconfig.COMMON.Nothing' not found"));
}

// Both entries produce the key palwen.autoconfig.G.A. Lookup stops at the first match, so 5 lands
// in entry 0 while entry 1 keeps its declared 2.
TEST_F(AutoConfigManagerTest, SharedKeyChangesOnlyTheFirstEntry) {
    WriteSettings(R"([{"name":"G","entries":[{"description":"A","type":0,"defaultValue":"1"},
                                             {"description":"A","type":0,"defaultValue":"2"}]}])");
    const auto& entries = AutoConfigManager::GetConfigs();
    AutoConfigManager::ApplyConfig("palwen.autoconfig.G.A", "5");
    EXPECT_EQ(entries[0]->Value, AutoConfigValue(5));
    EXPECT_EQ(entries[1]->Value, AutoConfigValue(2));
}

TEST_F(AutoConfigManagerTest, ResetDeletesStoredValuesAndRestoresDefaults) {
    WriteSettings(kOneOfEachType);
    const auto& entries = AutoConfigManager::GetConfigs();
    AutoConfigManager::ApplyConfig("palwen.autoconfig.COMMON.Lives", "8");
    AutoConfigManager::ApplyConfig("palwen.autoconfig.COMMON.Greeting", "bye");
    AutoConfigManager::ResetAutoConfigs();
    // An absent key shows that reset deletes the stored value instead of writing the default over
    // it.
    EXPECT_FALSE(PlayerPrefs::HasKey("palwen.autoconfig.COMMON.Lives"));
    EXPECT_FALSE(PlayerPrefs::HasKey("palwen.autoconfig.COMMON.Greeting"));
    EXPECT_EQ(entries[0]->Value, AutoConfigValue(3));
    EXPECT_EQ(entries[3]->Value, AutoConfigValue(std::string("hello")));
    EXPECT_TRUE(_log.Contains("Reset Auto Configs: DONE"));
}

// Type 4 is Enum, and its enumeration name is not registered. Reading then yields int 0, and
// applying text falls back to that current value, so the save still runs: one event, and a stored
// 0 in place of the -1 fallback.
TEST_F(AutoConfigManagerTest, UnknownEnumTypeReadsZeroAndApplyKeepsTheValue) {
    WriteSettings(
            R"([{"name":"G","entries":[{"description":"E","type":4,"enumType":"No::Such","defaultValue":"X"}]}])");
    const auto& entries = AutoConfigManager::GetConfigs();
    EXPECT_EQ(entries[0]->Value, AutoConfigValue(0));
    EXPECT_TRUE(_log.Contains("Enum type 'No::Such' not found. Return zero value"));
    int changes = 0;
    const auto token = AutoConfigManager::OnChanged().Subscribe([&](const AutoConfigEntryData&) { ++changes; });
    AutoConfigManager::ApplyConfig("palwen.autoconfig.G.E", "X");
    AutoConfigManager::OnChanged().Unsubscribe(token);
    EXPECT_TRUE(_log.Contains("Enum type 'No::Such' not found. Config value not applied."));
    EXPECT_EQ(changes, 1);  // the unchanged value is saved again
    EXPECT_EQ(PlayerPrefs::GetInt("palwen.autoconfig.G.E", -1), 0);
}

// "lots" does not read as an integer and 9 lies outside the AutoConfigType values 0 to 4. Skipped
// entries leave no gap, so After follows Ok at index 1.
TEST_F(AutoConfigManagerTest, AnEntryWithABadDefaultIsSkippedWithAWarningAndTheOthersStay) {
    WriteSettings(R"([{"name":"G","entries":[{"description":"Ok","type":0,"defaultValue":"1"},
                                             {"description":"Bad","type":0,"defaultValue":"lots"},
                                             {"description":"Odd","type":9,"defaultValue":"1"},
                                             {"description":"After","type":3,"defaultValue":"kept"}]}])");
    const auto& entries = AutoConfigManager::GetConfigs();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0]->Key, "palwen.autoconfig.G.Ok");
    EXPECT_EQ(entries[1]->Key, "palwen.autoconfig.G.After");
    EXPECT_EQ(std::get<std::string>(entries[1]->Value), "kept");
    EXPECT_TRUE(_log.Contains(engine::LogType::Warning, "Tuning entry 'palwen.autoconfig.G.Bad' is skipped"));
    EXPECT_TRUE(_log.Contains(engine::LogType::Warning, "Tuning entry 'palwen.autoconfig.G.Odd' is skipped"));
    // A further call on the initialised manager must not rebuild the list, or both warnings would
    // appear again.
    AutoConfigManager::GetConfigs();
    EXPECT_EQ(_log.Count(engine::LogType::Warning), 2u) << "built once, warned once";
}

}  // namespace
}  // namespace DevTools::Tuning::test
