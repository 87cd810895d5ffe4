/*
 * Tests the grid rounding and the stored head-position table without running the sampling
 * coroutine. The cell test calls the static functions directly. The table tests use a fixture that
 * points the preferences at a file in a temporary directory, so they can write, reload and delete
 * the key without touching real preferences.
 */
#include "core/analytics/PlayerTransformAnalytics.h"

#include <gtest/gtest.h>

#include "engine/io/PlayerPrefs.h"
#include "testing/TempDir.h"

namespace Lumbrix::Analytics {
namespace {

class HeatMapTest : public ::testing::Test {
protected:
    // Members are built before this body runs, so dir_ already exists when the store takes its
    // path.
    HeatMapTest() { engine::PlayerPrefs::SetStore(std::make_shared<engine::PlayerPrefsStore>(dir_ / "prefs.json")); }
    // The body runs before dir_ is destroyed, so the preferences let go of the store while the
    // directory object is still alive.
    ~HeatMapTest() override { engine::PlayerPrefs::Reset(); }
    engine::test::TempDir dir_{"heatmap"};
};

// The third case sits on the boundaries: z = 0.25 gives (0.25 + 0.25) * 2 = 1 and y = -0.05 gives
// -(0.05 + 0.05) / 0.1 = -1, so both leave cell 0.
TEST(HeatMapCellTest, PositionsRoundToTheNearestCellWithHalvesAwayFromZero) {
    struct Case {
        engine::Vector3 position;
        int x, y, z;
    } cases[] = {
            {{0.3f, 1.62f, -0.74f}, 1, 16, -1},
            {{0.2f, 0.0f, -0.2f}, 0, 0, 0},
            {{-0.3f, -0.05f, 0.25f}, -1, -1, 1},
            {{0.24f, 0.04f, -0.26f}, 0, 0, -1},
    };
    for (const auto& c : cases) {
        int x, y, z;
        PlayerTransformAnalytics::CalculateOctant(c.position, x, y, z);
        EXPECT_EQ(x, c.x);
        EXPECT_EQ(y, c.y);
        EXPECT_EQ(z, c.z);
    }
    EXPECT_EQ(PlayerTransformAnalytics::CalculateChunk(-0.3f, 0.5f), -1);
}

TEST_F(HeatMapTest, SamplesCountPerSceneAndCellAndTheStoredTableSurvivesARestart) {
    PlayerTransformData data;
    data.ReadData();
    // Thirty hits on one cell must fold into a single octant with count 30, not thirty octants.
    for (int i = 0; i < 30; ++i) data.AddData(1, 16, -1, "Scene_Main");
    data.AddData(0, 15, 0, "Scene_Main");
    data.AddData(2, 10, 2, "Scene_Menu");
    EXPECT_EQ(
            data.ToJson(),
            R"({"Entries":[{"scene":"Scene_Main","octants":[{"x":1,"y":16,"z":-1,"count":30},)"
            R"({"x":0,"y":15,"z":0,"count":1}]},{"scene":"Scene_Menu","octants":[{"x":2,"y":10,"z":2,"count":1}]}]})");
    EXPECT_TRUE(engine::PlayerPrefs::HasKey(PlayerTransformData::DataKey));

    PlayerTransformData restarted;  // the process was killed: the next run reads what was stored
    restarted.ReadData();
    EXPECT_EQ(restarted.ToJson(), data.ToJson());
    restarted.Cleanup();
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(PlayerTransformData::DataKey));
    EXPECT_FALSE(restarted.HasData());
}

TEST_F(HeatMapTest, UnreadableStoredTableIsDiscarded) {
    // The JSON is cut off mid-array, so parsing fails and ReadData has to take its discard path.
    engine::PlayerPrefs::SetString(PlayerTransformData::DataKey, "{\"Entries\": [ broken");
    PlayerTransformData data;
    data.ReadData();
    EXPECT_FALSE(data.HasData());
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(PlayerTransformData::DataKey));
}

}  // namespace
}  // namespace Lumbrix::Analytics
