/*
 * Maps the repository calls onto PlayerPrefs: int, float and string reads pass the caller's
 * default straight through, and a change is followed by Save. Bools travel as ints, so SetBool
 * relies on SetInt for both the write and the Save.
 */
#include "dev_tools/tuning/PreferencesAutoConfigRepository.h"

#include "engine/io/PlayerPrefs.h"

namespace DevTools::Tuning {

using engine::PlayerPrefs;

int PreferencesAutoConfigRepository::GetIntOrDefault(std::string_view key, int defaultValue) {
    return PlayerPrefs::GetInt(key, defaultValue);
}

void PreferencesAutoConfigRepository::SetInt(std::string_view key, int value) {
    PlayerPrefs::SetInt(key, value);
    PlayerPrefs::Save();
}

float PreferencesAutoConfigRepository::GetFloatOrDefault(std::string_view key, float defaultValue) {
    return PlayerPrefs::GetFloat(key, defaultValue);
}

void PreferencesAutoConfigRepository::SetFloat(std::string_view key, float value) {
    PlayerPrefs::SetFloat(key, value);
    PlayerPrefs::Save();
}

bool PreferencesAutoConfigRepository::GetBoolOrDefault(std::string_view key, bool defaultValue) {
    // The key test tells a missing flag from a stored 0: without it, an absent flag whose default
    // is true would read as false.
    if (!PlayerPrefs::HasKey(key)) return defaultValue;
    return PlayerPrefs::GetInt(key, 0) == 1;
}

// Writes the 1 that GetBoolOrDefault compares with, or 0 for false.
void PreferencesAutoConfigRepository::SetBool(std::string_view key, bool value) { SetInt(key, value ? 1 : 0); }

std::string PreferencesAutoConfigRepository::GetStringOrDefault(std::string_view key, std::string_view defaultValue) {
    return PlayerPrefs::GetString(key, defaultValue);
}

void PreferencesAutoConfigRepository::SetString(std::string_view key, std::string_view value) {
    PlayerPrefs::SetString(key, value);
    PlayerPrefs::Save();
}

void PreferencesAutoConfigRepository::Delete(std::string_view key) {
    PlayerPrefs::DeleteKey(key);
    PlayerPrefs::Save();
}

}  // namespace DevTools::Tuning
