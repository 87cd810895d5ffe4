/*
 * Keeps sample counts by scene and cell, and mirrors them as JSON in the preferences. AddData
 * finds or creates the scene, then the cell, and saves after each sample, so a killed process
 * loses no counted sample.
 */
#include "core/analytics/PlayerTransformData.h"

#include <iostream>

#include "engine/io/PlayerPrefs.h"

namespace Lumbrix::Analytics {

// Linear search; the returned reference is good only until the next cell is added, since push_back
// may move the vector's elements.
OctantData& PlayerTransformDataEntry::FindOrCreateOctantData(int x, int y, int z) {
    for (auto& octant : octants)
        if (octant.IsSameOctant(x, y, z)) return octant;
    octants.push_back({x, y, z, 0});
    return octants.back();
}

PlayerTransformDataEntry& PlayerTransformData::FindOrCreateEntry(const std::string& targetScene) {
    for (auto& entry : Entries)
        if (entry.scene == targetScene) return entry;
    Entries.emplace_back(targetScene);
    return Entries.back();
}

void PlayerTransformData::AddData(int x, int y, int z, const std::string& scene) {
    FindOrCreateEntry(scene).AddData(x, y, z);
    SaveData();
}

std::string PlayerTransformData::ToJson() const { return engine::ToJson(*this); }

void PlayerTransformData::SaveData() const { engine::PlayerPrefs::SetString(DataKey, ToJson()); }

void PlayerTransformData::Cleanup() {
    Entries.clear();
    ClearPersistenceData();
}

void PlayerTransformData::ClearPersistenceData() { engine::PlayerPrefs::DeleteKey(DataKey); }

void PlayerTransformData::ReadData() {
    // Without a stored copy the table in memory is emptied as well, so old counts do not linger.
    if (!engine::PlayerPrefs::HasKey(DataKey)) Cleanup();
    const auto text = engine::PlayerPrefs::GetString(DataKey);
    if (text.empty()) return;
    // Parsed into a separate table so that a failure halfway leaves no partial entries behind.
    PlayerTransformData stored;
    if (!engine::FromJson(text, stored)) {
        std::cerr << "PlayerTransformData: the stored table is unreadable and was discarded\n";
        Cleanup();
        return;
    }
    Entries = std::move(stored.Entries);
}

}  // namespace Lumbrix::Analytics
