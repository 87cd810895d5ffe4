#include "engine/io/DataFolder.h"

#include <gtest/gtest.h>

#include "testing/TempDir.h"

namespace engine {
namespace {

TEST(DataFolderTest, ResolveStaysInsideTheFolder) {
    test::TempDir dir;
    DataFolder::SetPath(dir.Path());
    EXPECT_EQ(DataFolder::Path(), dir.Path());
    EXPECT_EQ(DataFolder::Resolve("saves/slot1.json"), dir.Path() / "saves/slot1.json");
    for (const char* bad : {"", "/etc/passwd", "../outside", "saves/../../x"})
        EXPECT_EQ(DataFolder::Resolve(bad), std::nullopt) << bad;
    DataFolder::ResetPath();
    EXPECT_NE(DataFolder::Path(), dir.Path());
}

}  // namespace
}  // namespace engine
