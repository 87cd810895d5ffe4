/*
 * Exercises the static preferences functions against a real file in a temporary folder. Dropping
 * the current store stands in for a restart: the next access opens a new store from whatever is on
 * disk, so a test can tell saved state from state held only in memory. Tests that expect log
 * output mute stderr and collect the messages in a sink, which must exist before the access that
 * triggers the load or save.
 */
#include "engine/io/PlayerPrefs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/io/DataFolder.h"
#include "engine/io/Files.h"
#include "engine/io/Log.h"
#include "testing/TempDir.h"

namespace engine {
namespace {

class PlayerPrefsTest : public ::testing::Test {
protected:
    // Both calls must precede the first access, since a store opened earlier would still point at
    // another folder.
    void SetUp() override {
        DataFolder::SetPath(_dir.Path());
        PlayerPrefs::Reset();
    }
    void TearDown() override {
        PlayerPrefs::Reset();
        DataFolder::ResetPath();
    }
    std::filesystem::path PrefsFile() const { return _dir.Path() / PlayerPrefs::FileName; }
    test::TempDir _dir;
};

TEST_F(PlayerPrefsTest, ValuesSurviveSaveAndReopenWithTheirTypes) {
    PlayerPrefs::SetInt("coins", -42);
    PlayerPrefs::SetFloat("volume", 0.1f);
    PlayerPrefs::SetFloat("whole", 2.0f);
    PlayerPrefs::SetFloat("far", std::numeric_limits<float>::infinity());
    PlayerPrefs::SetString("name", "Zo\xC3\xAB \"quoted\"");
    PlayerPrefs::SetString("empty", "");
    ASSERT_TRUE(PlayerPrefs::Save());

    PlayerPrefs::Reset();  // reopen from disk
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), -42);
    EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.1f);
    EXPECT_EQ(PlayerPrefs::GetFloat("whole"), 2.0f);
    EXPECT_EQ(PlayerPrefs::GetInt("whole", 7), 7);  // a float stays a float
    EXPECT_TRUE(std::isinf(PlayerPrefs::GetFloat("far")));
    EXPECT_EQ(PlayerPrefs::GetString("name"), "Zo\xC3\xAB \"quoted\"");
    EXPECT_TRUE(PlayerPrefs::HasKey("empty"));
    EXPECT_EQ(PlayerPrefs::GetString("coins", "dflt"), "dflt");
    EXPECT_EQ(PlayerPrefs::GetInt("missing", 5), 5);
}

TEST_F(PlayerPrefsTest, DeleteKeyAndDeleteAll) {
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::SetInt("b", 2);
    PlayerPrefs::DeleteKey("a");
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_TRUE(PlayerPrefs::HasKey("b"));
    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Reset();
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
}

TEST_F(PlayerPrefsTest, UnsavedChangesAreNotWritten) {
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::Reset();
    // This access opens a new store; finding no file, it starts empty and creates none.
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_FALSE(Files::Exists(PrefsFile()));
}

TEST_F(PlayerPrefsTest, CorruptFileWarnsStartsEmptyAndKeepsACopy) {
    const std::string deep = R"({"version":1,"values":)" + std::string(100000, '[') + std::string(100000, ']') + "}";
    // Cases in order: a syntax error, a non-object root, no values member, a lone byte order mark,
    // a number too large for a double, and nesting too deep. 1e400 fails the parse and so loses
    // the whole document, unlike the 1e300 of the next test.
    for (const std::string& bad :
         {std::string("{not json"), std::string("[1,2,3]"), std::string("{\"version\":1}"), std::string("\xEF\xBB\xBF"),
          std::string(R"({"version":1,"values":{"f":{"float":1e400}}})"), deep}) {
        SCOPED_TRACE(bad.substr(0, 40));
        ASSERT_TRUE(Files::WriteAllText(PrefsFile(), bad));
        Log::SetStderrEnabled(false);
        CapturingLogSink log;
        PlayerPrefs::Reset();
        EXPECT_FALSE(PlayerPrefs::HasKey("anything"));
        Log::SetStderrEnabled(true);
        EXPECT_TRUE(log.Contains(LogType::Warning, "unreadable"));

        auto backup = PrefsFile();
        backup += ".corrupt";
        // Compared before Save, which overwrites the original.
        EXPECT_EQ(Files::ReadAllBytes(backup), Files::ReadAllBytes(PrefsFile()));

        PlayerPrefs::SetInt("fresh", 1);
        ASSERT_TRUE(PlayerPrefs::Save());
        PlayerPrefs::Reset();
        EXPECT_EQ(PlayerPrefs::GetInt("fresh"), 1);
        // Makes the next case produce its own copy.
        Files::Delete(backup);
    }
}

TEST_F(PlayerPrefsTest, MalformedEntryIsSkippedOthersKept) {
    ASSERT_TRUE(Files::WriteAllText(
            PrefsFile(),
            R"({"version":1,"values":{"ok":{"int":3},"bad":{"int":"x"},"huge":{"int":99999999999},"far":{"float":1e300}}})"));
    Log::SetStderrEnabled(false);
    CapturingLogSink log;
    // The first read loads the file and logs one warning per refused entry: a string under int,
    // 99999999999 above 2147483647, and 1e300 above the float range. Later reads reuse the store,
    // so the count stays at three.
    EXPECT_EQ(PlayerPrefs::GetInt("ok"), 3);
    EXPECT_FALSE(PlayerPrefs::HasKey("bad"));
    EXPECT_FALSE(PlayerPrefs::HasKey("huge"));
    EXPECT_FALSE(PlayerPrefs::HasKey("far"));
    Log::SetStderrEnabled(true);
    EXPECT_EQ(log.Count(LogType::Warning), 3u);
}

TEST_F(PlayerPrefsTest, SaveFailureKeepsValuesAndTheOldFile) {
    PlayerPrefs::SetInt("a", 1);
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::SetInt("a", 2);
    detail::SetAtomicWriteFailAfterBytes(3);
    Log::SetStderrEnabled(false);
    CapturingLogSink log;
    EXPECT_FALSE(PlayerPrefs::Save());
    detail::SetAtomicWriteFailAfterBytes(std::nullopt);
    Log::SetStderrEnabled(true);
    EXPECT_TRUE(log.Contains(LogType::Error, "preferences"));
    // Memory still holds 2; after Reset the 1 from the first save comes back, which shows the
    // failed write left the file intact.
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 2);
    PlayerPrefs::Reset();
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
}

}  // namespace
}  // namespace engine
