/*
 * Runs Loaders against real files in a temporary folder and checks the saved text, the records
 * read back, the events and the log. The fixture points the data folder there and counts change
 * events. Many tests save, reset the records in memory to imitate a restart, then load and
 * compare. Records and events are static, so the fixture resets the records before and after each
 * test and drops its listeners at the end.
 */
#include "core/io/Loaders.h"

#include <gtest/gtest.h>

#include "core/io/Packers.h"
#include "engine/io/DataFolder.h"
#include "engine/io/Files.h"
#include "engine/io/Log.h"
#include "testing/TempDir.h"

namespace {

using engine::Files;
using IO::Loaders;

class LoadersTest : public ::testing::Test {
protected:
    // The folder has to be set before any load or save, or the test would use whatever data folder
    // was set before.
    LoadersTest() {
        engine::DataFolder::SetPath(_dir.Path());
        Loaders::ResetInMemoryForTests();
        _subscriptions[0] = Loaders::OnUserDataChanged.Subscribe([this] { ++_userEvents; });
        _subscriptions[1] = Loaders::OnSettingsChanged.Subscribe([this] { ++_settingsEvents; });
        _subscriptions[2] = Loaders::OnMetadataChanged.Subscribe([this] { ++_metadataEvents; });
    }
    // The handlers capture this, while the events outlive the fixture. One left subscribed would
    // write to a destroyed object when a later test saves.
    ~LoadersTest() override {
        Loaders::OnUserDataChanged.Unsubscribe(_subscriptions[0]);
        Loaders::OnSettingsChanged.Unsubscribe(_subscriptions[1]);
        Loaders::OnMetadataChanged.Unsubscribe(_subscriptions[2]);
        Loaders::ResetInMemoryForTests();
        engine::DataFolder::ResetPath();
    }

    /// Writes a pair with a valid hash, as an older version of the game would have.
    void WriteValidPair(const std::string& name, const std::string& json) {
        // The packer computes the hash itself, so a test that uses this pair exercises the JSON
        // content and not the hash check.
        IO::Packers::Packer packer(name);
        Files::WriteAllText(packer.SaveFilePath(), json);
        Files::WriteAllText(packer.HashFilePath(), packer.GetHash(json));
    }

    // Declared first, so the folder exists before the constructor body uses it and is destroyed
    // after the other members.
    engine::test::TempDir _dir{"loaders-test"};
    engine::CapturingLogSink _log;
    engine::SubscriptionId _subscriptions[3] = {};
    int _userEvents = 0, _settingsEvents = 0, _metadataEvents = 0;
};

// Pins the file format to the byte: renaming or reordering a field changes the text and the hash
// with it. A missing file reads as empty text and fails the comparison instead of crashing.
TEST_F(LoadersTest, TheDefaultUserRecordSavesToItsExactJsonAndHash) {
    Loaders::SaveUser();
    EXPECT_EQ(Files::ReadAllText(_dir / "usr.crv.d").value_or(""),
              R"({"ch1":{"collectedStars":0,"envIndex":-1},"ch2":{"collectedStars":0,"envIndex":-1},)"
              R"("ch3":{"collectedStars":0,"envIndex":-1},"ch4Dreads":{"collectedStars":0,"envIndex":-1},)"
              R"("appRated":false})");
    // SHA-256 of that text, the separator and the salt, computed outside this code base.
    EXPECT_EQ(Files::ReadAllText(_dir / "usr.crv.d.hsh").value_or(""),
              "efea619e3fc278b50f858e3b915ac686cdc844011280c650f4e313665d917e72");
    EXPECT_EQ(_userEvents, 1);
}

// Progress needs its own call, because Save leaves it out.
TEST_F(LoadersTest, OtherRecordsSaveWithTheirKeysInOrder) {
    Loaders::Save();
    Loaders::SaveProgression();
    EXPECT_EQ(Files::ReadAllText(_dir / "set.crv.d").value_or(""),
              R"({"sfxOn":true,"musicOn":true,"hapticOn":true,"chairControlOn":false,"snapRotate":true,)"
              R"("extraControls":false,"rightHandUiPointer":true,"skinTone":"tone2","language":""})");
    EXPECT_EQ(Files::ReadAllText(_dir / "pro.crv.d").value_or(""),
              R"({"chapter1":{"completedScenarios":[]},"chapter2":{"completedScenarios":[]},)"
              R"("chapter3":{"completedScenarios":[]},"chapter4Dreads":{"completedScenarios":[]},)"
              R"("unlockedTools":[],"claimedTools":[]})");
    EXPECT_EQ(Files::ReadAllText(_dir / "md.crv.d").value_or(""),
              R"({"tmp":{"items":[{"key":"tooltip.chair_rotation","flag":true},)"
              R"({"key":"menu.cardunlocked.chapter2","flag":false},{"key":"menu.cardunlocked.chapter3","flag":false},)"
              R"({"key":"menu.cardunlocked.dreads","flag":false}]},"perm":{"items":[)"
              R"({"key":"unlockable.community","flag":false},{"key":"unlockable.flamethrower","flag":false}]}})");
    EXPECT_EQ(Files::ReadAllText(_dir / "ads.crv.d").value_or(""), R"({"interstitialsShown":0})");
    EXPECT_TRUE(Files::Exists(_dir / "tutorial.crv.d.hsh"));
}

// With no files on disk every step ends as missing, which is a normal first run: the defaults
// stay, and neither an event nor a warning follows.
TEST_F(LoadersTest, AFirstRunLoadsDefaultsAndRaisesNothing) {
    Loaders::Load();
    EXPECT_EQ(_userEvents + _settingsEvents + _metadataEvents, 0);
    for (auto id : {Game::ChapterId::Barbershop, Game::ChapterId::TattooSalon, Game::ChapterId::CreativeMode,
                    Game::ChapterId::DreadCabin})
        EXPECT_EQ(Loaders::userData->ResolveChapterData(id).EnvIndex(), -1);
    EXPECT_EQ(Loaders::settings->skinTone, "tone2");
    EXPECT_EQ(_log.Count(engine::LogType::Warning), 0u);
}

TEST_F(LoadersTest, SavedRecordsReadBackAsNewObjectsWithEvents) {
    Loaders::userData->ch1.SetCollectedStars(5);
    // The ids are out of alphabetical order on purpose of the check below, which would fail if
    // saving or loading sorted them.
    Loaders::progress->chapter1.completedScenarios = {"b", "a"};
    Loaders::tutorials->editModeZoomCompleted = true;
    Loaders::Save();
    Loaders::SaveProgression();
    // Holding the old pointer keeps its address from being reused, so the comparison after the
    // load means something.
    auto before = Loaders::userData;
    Loaders::ResetInMemoryForTests();
    // The saves above raised events too; from zero, the counts below belong to the load alone.
    _userEvents = _settingsEvents = _metadataEvents = 0;

    Loaders::Load();
    EXPECT_NE(Loaders::userData, before);
    EXPECT_EQ(Loaders::userData->TotalCollectedStars(), 5);
    EXPECT_EQ(Loaders::progress->chapter1.completedScenarios, (std::vector<std::string>{"b", "a"}));
    EXPECT_TRUE(Loaders::tutorials->editModeZoomCompleted);
    EXPECT_EQ(_userEvents, 1);
    EXPECT_EQ(_settingsEvents, 1);
    EXPECT_EQ(_metadataEvents, 1);
}

// The first check would fail if Save began to write progress, and the second shows that the file
// does appear under this name.
TEST_F(LoadersTest, SaveNeverWritesTheProgressFile) {
    Loaders::Save();
    EXPECT_FALSE(Files::Exists(_dir / "pro.crv.d"));
    Loaders::SaveProgression();
    EXPECT_TRUE(Files::Exists(_dir / "pro.crv.d"));
}

TEST_F(LoadersTest, ALoadedMetadataListGainsTheDefaultsItLacksAfterItsOwnItems) {
    // One stored tmp flag plus the three missing defaults makes four. The text has no perm list at
    // all, which must still end up with its two defaults.
    WriteValidPair("md", R"({"tmp":{"items":[{"key":"tooltip.chair_rotation","flag":false}]}})");
    Loaders::Load();
    const auto& tmp = Loaders::metadata->tmp.items;
    ASSERT_EQ(tmp.size(), 4u);
    EXPECT_EQ(tmp[0].Key(), "tooltip.chair_rotation");
    EXPECT_FALSE(tmp[0].IsEnabled());  // the stored flag wins over the default
    EXPECT_EQ(tmp[1].Key(), "menu.cardunlocked.chapter2");
    EXPECT_EQ(tmp[3].Key(), "menu.cardunlocked.dreads");
    ASSERT_EQ(Loaders::metadata->perm.items.size(), 2u);
    EXPECT_EQ(Loaders::metadata->perm.items[0].Key(), "unlockable.community");
    EXPECT_EQ(_metadataEvents, 1);
}

TEST_F(LoadersTest, MetadataFlagsAndResetKeepThePermanentOnes) {
    // This reference stays good through ResetMetadata, which edits the same object instead of
    // replacing it.
    auto& md = *Loaders::metadata;
    md.perm.SetEnabled("unlockable.community", true);
    md.tmp.SetEnabled("menu.cardunlocked.chapter2", true);
    // An unknown key is ignored and not added, so the list still has four items.
    md.tmp.SetEnabled("no.such.key", true);
    EXPECT_EQ(md.tmp.items.size(), 4u);
    EXPECT_FALSE(md.tmp.IsItemEnabled("no.such.key"));
    Loaders::ResetMetadata();
    EXPECT_TRUE(Loaders::metadata->perm.IsItemEnabled("unlockable.community"));
    EXPECT_FALSE(Loaders::metadata->tmp.IsItemEnabled("menu.cardunlocked.chapter2"));
    // Defaults are copies: the flag set before the reset did not leak into them.
    EXPECT_FALSE(IO::Loaders::Metadata::TmpMetadata().IsItemEnabled("menu.cardunlocked.chapter2"));
    EXPECT_EQ(Loaders::metadata->tmp.GetItemByKey("tooltip.chair_rotation")->ToString(),
              "Item: tooltip.chair_rotation = True");
}

TEST_F(LoadersTest, ATamperedFileKeepsTheRecordInMemoryRaisesNothingAndIsKeptAside) {
    Loaders::userData->ch1.SetCollectedStars(9);
    Loaders::SaveUser();
    Loaders::settings->musicOn = false;
    Loaders::SaveSettings();
    Loaders::Load();  // the boot load; every later scene change loads again
    ASSERT_EQ(Loaders::userData->TotalCollectedStars(), 9);
    // The added space leaves the JSON valid but changes the text, so it no longer matches its
    // hash. The user record was saved only once, so there is no earlier pair to fall back on.
    Files::WriteAllText(_dir / "usr.crv.d", Files::ReadAllText(_dir / "usr.crv.d").value() + " ");
    _userEvents = 0;

    Loaders::Load();
    EXPECT_EQ(Loaders::userData->TotalCollectedStars(), 9);
    EXPECT_EQ(_userEvents, 0);
    // Two warnings are expected: the first text comes from below LoadRecord, the second from
    // LoadRecord itself.
    EXPECT_TRUE(_log.Contains(engine::LogType::Warning, "usr.crv.d was rejected"));
    EXPECT_TRUE(_log.Contains(engine::LogType::Warning, "keeping the record in memory"));
    EXPECT_TRUE(Files::Exists(_dir / "usr.crv.d.bad1"));
    EXPECT_FALSE(Loaders::settings->musicOn) << "the other records are untouched by one bad file";

    // The next save writes the progress, not defaults, as a fresh valid pair.
    Loaders::SaveUser();
    // With memory back at zero stars, the nine can only come from the file just written.
    Loaders::ResetInMemoryForTests();
    Loaders::Load();
    EXPECT_EQ(Loaders::userData->TotalCollectedStars(), 9);
}

TEST_F(LoadersTest, AValidPairWithANumberBeyondADoubleFallsBackToTheBackupAndIsKeptThroughLaterSaves) {
    Loaders::userData->ch1.SetCollectedStars(5);
    Loaders::SaveUser();
    Loaders::SaveUser();  // the five stars are now in the backup pair too
    // The largest double is about 1.8e308, so 1e400 is valid JSON text that cannot be stored as a
    // number. The hash matches, and the load has to fail later, while the value is read.
    const std::string bad = R"({"ch1":{"collectedStars":1e400,"envIndex":-1}})";
    WriteValidPair("usr", bad);

    ASSERT_NO_THROW(Loaders::Load());
    EXPECT_EQ(Loaders::userData->TotalCollectedStars(), 5);
    // Two saves replace both the main pair and the backup, so the bad text can survive only in the
    // file kept aside.
    Loaders::SaveUser();
    Loaders::SaveUser();
    EXPECT_EQ(Files::ReadAllText(_dir / "usr.crv.d.bad1"), bad);
}

TEST_F(LoadersTest, ChapterLookUpsRejectIdsOutsideOneToFour) {
    // 0 and 5 lie just outside the two ends of the range, and -1 covers negative numbers. The
    // message has to name both the argument and the bad value.
    for (int bad : {0, 5, -1}) {
        try {
            Loaders::userData->ResolveChapterData(static_cast<Game::ChapterId>(bad));
            ADD_FAILURE() << bad;
        } catch (const std::out_of_range& e) {
            EXPECT_NE(std::string(e.what()).find("chapterId"), std::string::npos);
            EXPECT_NE(std::string(e.what()).find(std::to_string(bad)), std::string::npos);
        }
        EXPECT_THROW(Loaders::progress->ResolveChapterData(static_cast<Game::ChapterId>(bad)), std::out_of_range);
    }
    // Comparing addresses shows that the look-up returns the record's own chapter and not a copy,
    // so changes made through it are kept.
    EXPECT_EQ(&Loaders::progress->ResolveChapterData(Game::ChapterId::DreadCabin), &Loaders::progress->chapter4Dreads);
}

TEST_F(LoadersTest, ToolListsMatchByToolIdentity) {
    auto trimmer = [](Game::TrimmerType t) { return Game::ToolId{Game::ToolType::Trimmer, {}, {}, {}, t}; };
    auto& p = *Loaders::progress;
    // The same 2 mm trimmer added twice counts once, while the 5 mm one is another tool and brings
    // the list to two. Claiming it does not unlock it, as the last check shows.
    p.AddClaimedTool(trimmer(Game::TrimmerType::Length2mm));
    p.AddClaimedTool(trimmer(Game::TrimmerType::Length2mm));
    EXPECT_EQ(p.claimedTools.size(), 1u);
    p.AddClaimedTool(trimmer(Game::TrimmerType::Length5mm));
    EXPECT_EQ(p.claimedTools.size(), 2u);
    EXPECT_TRUE(p.ContainsClaimedTool(trimmer(Game::TrimmerType::Length5mm)));
    EXPECT_FALSE(p.ContainsUnlockedTool(trimmer(Game::TrimmerType::Length5mm)));
}

TEST_F(LoadersTest, SkinTonesMapNamesAndIndices) {
    EXPECT_EQ(Loaders::SkinTones::GetIndexByTone("tone7"), 6);
    // The capital letter makes this an unknown name, so it gets the default index 1 and not 0.
    EXPECT_EQ(Loaders::SkinTones::GetIndexByTone("Tone1"), 1);
    EXPECT_EQ(Loaders::SkinTones::GetIndexByTone(""), 1);
    Loaders::settings->SetHandMaterialID(0);
    EXPECT_EQ(Loaders::settings->skinTone, "tone1");
    // No tone has index 9, so the setting falls back to "tone2", whose index is 1.
    Loaders::settings->SetHandMaterialID(9);
    EXPECT_EQ(Loaders::settings->skinTone, "tone2");
    EXPECT_EQ(Loaders::settings->HandMaterialID(), 1);
}

TEST_F(LoadersTest, DeleteKeepsTheRecordInMemory) {
    Loaders::userData->SetAppRated(true);
    Loaders::SaveUser();
    Loaders::DeleteAll();
    EXPECT_FALSE(Files::Exists(_dir / "usr.crv.d"));
    // The load finds no user file and leaves the record alone, so the rated flag set before the
    // deletion is still true.
    Loaders::Load();
    EXPECT_TRUE(Loaders::userData->AppRated());
}

}  // namespace
