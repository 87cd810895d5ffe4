/*
 * Exercises the tuning entries from a scene: creation logs each one, and UpdateConfigs writes
 * fixed values into two of them by position.
 */
#include "dev_tools/tuning/TestAutoConfigsManager.h"

#include "dev_tools/tuning/AutoConfigManager.h"
#include "engine/io/Log.h"

namespace DevTools::Tuning {

void TestAutoConfigsManager::OnCreated() {
    for (const auto& entry : AutoConfigManager::GetConfigs()) engine::Log::Info(entry->ToString(), this);
}

void TestAutoConfigsManager::UpdateConfigs() {
    const auto& entries = AutoConfigManager::GetConfigs();
    // The size test comes first, so short-circuiting keeps indexes 0 and 3 in range.
    if (entries.size() < 4 || entries[0]->Settings.type != AutoConfigType::Int ||
        entries[3]->Settings.type != AutoConfigType::Enum) {
        engine::Log::Warning(
                "TestAutoConfigsManager needs at least four tuning entries, the first an Int and the "
                "fourth an Enum",
                this);
        return;
    }
    entries[0]->Value = 144;
    AutoConfigManager::SaveConfig(*entries[0]);
    // An enum value carries the member's name and its integer, here 2.
    entries[3]->Value = AutoConfigEnumMember{"Value2", static_cast<int>(TestEnum::Value2)};
    AutoConfigManager::SaveConfig(*entries[3]);
}

}  // namespace DevTools::Tuning
