/*
 * Exercises DataFolder against temporary folders. The override is process-wide, so each test sets
 * it first and resets it at the end.
 */
#include "engine/io/DataFolder.h"

#include <gtest/gtest.h>

#include <fstream>

#include "testing/TempDir.h"

namespace engine {
namespace {

TEST(DataFolderTest, ResolveStaysInsideTheFolder) {
    test::TempDir dir;
    DataFolder::SetPath(dir.Path());
    EXPECT_EQ(DataFolder::Path(), dir.Path());
    EXPECT_EQ(DataFolder::Resolve("saves/slot1.json"), dir.Path() / "saves/slot1.json");
    // "saves/../../x" begins inside the folder and climbs out only at the second "..".
    for (const char* bad : {"", "/etc/passwd", "../outside", "saves/../../x"})
        EXPECT_EQ(DataFolder::Resolve(bad), std::nullopt) << bad;
    DataFolder::ResetPath();
    EXPECT_NE(DataFolder::Path(), dir.Path());
}

TEST(DataFolderTest, EnsureWritableCreatesTheFolderOrSaysWhyNot) {
    test::TempDir dir;
    // Neither "new" nor "data" exists yet, so the parent has to be created too.
    DataFolder::SetPath(dir.Path() / "new" / "data");
    std::string error;
    EXPECT_TRUE(DataFolder::EnsureWritable(error)) << error;
    EXPECT_TRUE(std::filesystem::is_directory(dir.Path() / "new" / "data"));
    // An empty folder here means the write probe was removed.
    EXPECT_TRUE(std::filesystem::is_empty(dir.Path() / "new" / "data"));

    std::ofstream(dir.Path() / "file") << "x";  // a folder under a file cannot be made, not even by root
    DataFolder::SetPath(dir.Path() / "file" / "data");
    EXPECT_FALSE(DataFolder::EnsureWritable(error));
    EXPECT_FALSE(error.empty());
    DataFolder::ResetPath();
}

}  // namespace
}  // namespace engine
