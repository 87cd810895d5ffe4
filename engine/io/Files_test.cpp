/*
 * Tests Files on real files in temporary folders: text and byte round trips, error texts, atomic
 * replacement, removal of stale temporaries, hard links and stamps. The fault hook is
 * process-wide, so the test that turns it on turns it off again straight after the one write it is
 * meant for.
 */
#include "engine/io/Files.h"

#include <gtest/gtest.h>

#include "testing/TempDir.h"

#include <unistd.h>

namespace engine {
namespace {

TEST(FilesTest, TextRoundTripIsUtf8WithoutBom) {
    test::TempDir dir;
    auto path = dir / "sub/folder/a.txt";
    // Holds a two-byte and a three-byte UTF-8 sequence, so a re-encoding on the way would change
    // the bytes.
    const std::string text = "caf\xC3\xA9 \xE2\x9C\x82";
    ASSERT_TRUE(Files::WriteAllTextAtomic(path, text));
    auto bytes = Files::ReadAllBytes(path);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()), text);  // nothing in front: no BOM written
    EXPECT_EQ(Files::ReadAllText(path), text);
}

TEST(FilesTest, ReadStripsALeadingBom) {
    test::TempDir dir;
    ASSERT_TRUE(Files::WriteAllText(dir / "bom.txt", "\xEF\xBB\xBFhello"));
    EXPECT_EQ(Files::ReadAllText(dir / "bom.txt"), "hello");
}

TEST(FilesTest, MissingFileReportsAnError) {
    test::TempDir dir;
    std::string error;
    EXPECT_EQ(Files::ReadAllText(dir / "none.txt", &error), std::nullopt);
    EXPECT_NE(error.find("none.txt"), std::string::npos);
}

TEST(FilesTest, AtomicReplaceKeepsOldFileWhenWriteFailsMidWay) {
    test::TempDir dir;
    auto path = dir / "save.json";
    ASSERT_TRUE(Files::WriteAllTextAtomic(path, "old content"));

    // The new text has 26 bytes, so the write breaks off after 4 and the rename is never reached.
    detail::SetAtomicWriteFailAfterBytes(4);
    std::string error;
    bool ok = Files::WriteAllTextAtomic(path, "new content that is longer", &error);
    detail::SetAtomicWriteFailAfterBytes(std::nullopt);

    EXPECT_FALSE(ok);
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(Files::ReadAllText(path), "old content");
    // The half-written temporary file is cleaned up, the folder holds just the target.
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
        (void)entry;
        ++count;
    }
    EXPECT_EQ(count, 1);

    // With the hook off, the same path can be written again.
    EXPECT_TRUE(Files::WriteAllTextAtomic(path, "new"));
    EXPECT_EQ(Files::ReadAllText(path), "new");
}

TEST(FilesTest, AtomicWriteRemovesTemporariesThatACrashedProcessLeftBehind) {
    test::TempDir dir;
    const std::string mine = "save.json.tmp-" + std::to_string(::getpid()) + "-77";  // possibly in flight
    // Each name misses a condition for removal: own process, no dash between two numbers, a letter
    // in the second number, another file's prefix, a running process.
    const std::vector<std::string> kept = {mine, "save.json.tmp-x", "save.json.tmp-12-a", "other.json.tmp-99999999-0",
                                           "save.json.tmp-1-0"};  // process 1 is running
    for (const auto& name : kept) ASSERT_TRUE(Files::WriteAllText(dir / name, "?"));
    // 99999999 is above the highest process id Linux allows (4194304), so kill finds no such
    // process, yet its eight digits pass the nine-digit check.
    ASSERT_TRUE(Files::WriteAllText(dir / "save.json.tmp-99999999-0", "half"));
    ASSERT_TRUE(Files::WriteAllText(dir / "save.json.tmp-99999998-13", "half"));

    ASSERT_TRUE(Files::WriteAllTextAtomic(dir / "save.json", "new"));
    EXPECT_FALSE(Files::Exists(dir / "save.json.tmp-99999999-0"));
    EXPECT_FALSE(Files::Exists(dir / "save.json.tmp-99999998-13"));
    for (const auto& name : kept) EXPECT_TRUE(Files::Exists(dir / name)) << name;
}

TEST(FilesTest, AtomicWriteIntoUnwritableFolderFailsAndKeepsOldFile) {
    if (::geteuid() == 0) GTEST_SKIP() << "root ignores folder permissions";
    test::TempDir dir;
    auto path = dir / "save.json";
    ASSERT_TRUE(Files::WriteAllTextAtomic(path, "old"));
    // Without write permission no temporary can be created here, but read and execute still let
    // the old file be opened.
    std::filesystem::permissions(dir.Path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    std::string error;
    EXPECT_FALSE(Files::WriteAllTextAtomic(path, "new", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(Files::ReadAllText(path), "old");
}

TEST(FilesTest, ALinkedNameKeepsTheFileWhenTheFirstNameIsReplacedAndStampsTellVersionsApart) {
    test::TempDir dir;
    const auto first = dir / "a.txt", second = dir / "b.txt", next = dir / "a.txt.new";
    Files::Stamp written;
    ASSERT_TRUE(Files::WriteAllTextDurable(first, "one", &written));
    EXPECT_EQ(Files::StampOf(first), written);
    ASSERT_TRUE(Files::WriteAllText(second, "old"));
    // From here both names share one inode; the old content of b.txt is gone.
    ASSERT_TRUE(Files::LinkReplacing(first, second));
    EXPECT_EQ(Files::ReadAllText(second), "one");
    ASSERT_TRUE(Files::WriteAllTextDurable(next, "two"));
    // Puts another inode under a.txt; the first one lives on through b.txt, so the two stamps must
    // differ in inode.
    ASSERT_TRUE(Files::Rename(next, first));
    EXPECT_EQ(Files::ReadAllText(first), "two");
    EXPECT_EQ(Files::ReadAllText(second), "one") << "the second name still holds the first file";
    EXPECT_NE(Files::StampOf(first), written);
    EXPECT_EQ(Files::StampOf(second), written);
    EXPECT_FALSE(Files::StampOf(dir / "missing.txt"));
    EXPECT_FALSE(Files::LinkReplacing(dir / "missing.txt", second));
    EXPECT_TRUE(Files::SyncFolder(dir.Path()));
}


}  // namespace
}  // namespace engine
