#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/content/JsonMapper.h"

namespace Lumbrix::Analytics {

/// One grid cell and its sample count.
struct OctantData {
    int x = 0;
    int y = 0;
    int z = 0;
    int count = 0;
    /// Equal cell indices.
    bool IsSameOctant(int ox, int oy, int oz) const { return x == ox && y == oy && z == oz; }
    ENGINE_FIELDS(OctantData, x, y, z, count)
};

/// The cells of one scene, in the order they were first hit.
struct PlayerTransformDataEntry {
    std::string scene;
    std::vector<OctantData> octants;

    PlayerTransformDataEntry() = default;
    explicit PlayerTransformDataEntry(std::string sceneName) : scene(std::move(sceneName)) {}
    /// Counts one sample in the cell.
    void AddData(int x, int y, int z) { FindOrCreateOctantData(x, y, z).count += 1; }
    OctantData& FindOrCreateOctantData(int x, int y, int z);
    ENGINE_FIELDS(PlayerTransformDataEntry, scene, octants)
};

/// The head-position table, kept in the preferences under DataKey between sends.
struct PlayerTransformData {
    static constexpr const char* DataKey = "player_transform_data";
    std::vector<PlayerTransformDataEntry> Entries;

    bool HasData() const { return !Entries.empty(); }
    /// Restores the stored table; unreadable text is discarded (the key deleted) and counting starts empty.
    void ReadData();
    /// Counts one sample of a cell in a scene, then rewrites the stored table.
    void AddData(int x, int y, int z, const std::string& scene);
    void SaveData() const;
    /// Empties the table and deletes the stored copy.
    void Cleanup();
    std::string ToJson() const;
    PlayerTransformDataEntry& FindOrCreateEntry(const std::string& targetScene);
    static void ClearPersistenceData();
    ENGINE_FIELDS(PlayerTransformData, Entries)
};

}  // namespace Lumbrix::Analytics
