/*
 * Keeps the live list of tuning entries built from the authored settings, and moves their values
 * between that cache, text input and the preferences. Most entry points call TryInit first, so the
 * settings load on first use. Reads go through ActiveRepository, which may be forced to the
 * defaults, while writes always go to the preferences. An edit passes through SaveConfig, which
 * updates the cache, stores the value and then raises the change event, in that order.
 */
#include "dev_tools/tuning/AutoConfigManager.h"

#include <stdexcept>

#include "dev_tools/tuning/AutoConfigTypeHelper.h"
#include "dev_tools/tuning/DefaultValuesAutoConfigRepository.h"
#include "dev_tools/tuning/PreferencesAutoConfigRepository.h"
#include "engine/io/Log.h"

namespace DevTools::Tuning {

namespace {

// The one state behind all the static methods. Entries are shared pointers, so a view may keep one
// after the list is rebuilt, though it is then no longer the live entry.
struct ManagerState {
    bool initialized = false;
    std::shared_ptr<AutoConfigSettings> settings;
    AutoConfigManager::EntryList entries;
    PreferencesAutoConfigRepository repository;
    DefaultValuesAutoConfigRepository defaultValuesRepository;
    engine::ConcurrentEvent<const AutoConfigEntryData&> onChanged;
};

// Built on the first call, so it is ready even when used while other static objects are being
// initialised.
ManagerState& State() {
    static ManagerState state;
    return state;
}

// An enum can hold a number outside its named values, and the switches on the type have no default
// case. A type of 5 throws here instead of passing through them unnoticed.
void CheckType(AutoConfigType type) {
    if (static_cast<int>(type) < 0 || static_cast<int>(type) > static_cast<int>(AutoConfigType::Enum))
        throw std::out_of_range("tuning entry type " + std::to_string(static_cast<int>(type)) + " is not one of 0..4");
}

}  // namespace

// Group "Enemy" and description "Speed" give the prefix followed by "Enemy.Speed". Both names are
// part of the key, so renaming either one leaves a saved value behind under the old key.
std::string AutoConfigManager::MakeKey(std::string_view group, std::string_view description) {
    std::string key(ConfigKeyPrefix);
    key += group;
    key += '.';
    key += description;
    return key;
}

// Returns without setting initialized when the settings are missing, so the next call tries, and
// warns, again. Callers must cope with an empty list and null settings after it.
void AutoConfigManager::TryInit() {
    ManagerState& state = State();
    if (state.initialized) return;
    if (!state.settings) {
        if (!engine::Resources::Exists(AutoConfigSettings::ResourceName)) {
            engine::Log::Warning("AutoConfigSettings not found. Create one with context menu 'AutoConfigSettings'");
            return;
        }
        state.settings = engine::Resources::Load<AutoConfigSettings>(AutoConfigSettings::ResourceName);
        if (!state.settings) {
            engine::Log::Warning("AutoConfigSettings not found. Create one with context menu 'AutoConfigSettings'");
            return;
        }
    }
    ResetCache();  // an entry whose default does not read is left out with a warning
    state.initialized = true;
}

// Builds new entry objects and reads each value through the active repository. Pointers handed out
// earlier stay valid but are no longer updated, which is why SaveConfig finds the live entry by
// key.
void AutoConfigManager::ResetCache() {
    ManagerState& state = State();
    if (!state.settings) return;
    state.entries.clear();
    for (const auto& group : state.settings->groups) {
        for (const auto& declaration : group.entries) {
            std::string key = MakeKey(group.name, declaration.description);
            AutoConfigValue value;
            try {
                value = ReadValue(key, declaration);
            } catch (const std::exception& e) {
                // One authored mistake must not hide the entries after it (the debug screen lists them all).
                engine::Log::Warning("Tuning entry '" + key + "' is skipped: " + e.what());
                continue;
            }
            state.entries.push_back(std::make_shared<AutoConfigEntryData>(
                    AutoConfigEntryData{declaration, group.name, std::move(key), std::move(value)}));
        }
    }
}

// Chosen anew for each read, so a change of forceDefaultValues takes effect at the next read
// without a reload.
IAutoConfigRepository& AutoConfigManager::ActiveRepository() {
    ManagerState& state = State();
    if (state.settings && state.settings->forceDefaultValues) return state.defaultValuesRepository;
    return state.repository;
}

// The default is converted before the repository is asked, so a default that does not read throws
// even when a saved value exists. ResetCache turns that into a warning and other callers receive
// the exception.
AutoConfigValue AutoConfigManager::ReadValue(std::string_view key, const AutoConfigEntrySettings& settings) {
    CheckType(settings.type);
    IAutoConfigRepository& repository = ActiveRepository();
    switch (settings.type) {
        case AutoConfigType::Int:
            return repository.GetIntOrDefault(key, AutoConfigTypeHelper::ToInt(settings.defaultValue));
        case AutoConfigType::Float:
            return repository.GetFloatOrDefault(key, AutoConfigTypeHelper::ToFloat(settings.defaultValue));
        case AutoConfigType::Bool:
            return repository.GetBoolOrDefault(key, AutoConfigTypeHelper::ToBool(settings.defaultValue));
        case AutoConfigType::String:
            return repository.GetStringOrDefault(key, settings.defaultValue);
        case AutoConfigType::Enum: {
            auto type = AutoConfigTypeHelper::GetEnumType(settings.enumType);
            if (!type) {
                engine::Log::Warning("Enum type '" + settings.enumType + "' not found. Return zero value");
                return 0;
            }
            // Enum values are kept as their integer, so they share the Int accessors here and in
            // Store.
            const int defaultValue = AutoConfigTypeHelper::ToEnum(*type, settings.defaultValue).value;
            return repository.GetIntOrDefault(key, defaultValue);
        }
    }
    return 0;
}

const AutoConfigManager::EntryList& AutoConfigManager::GetConfigs() {
    TryInit();
    return State().entries;
}

// Reads afresh and leaves the cached Value of the entry alone, so the two can differ after the
// force flag has been switched.
AutoConfigValue AutoConfigManager::GetConfigValue(const AutoConfigEntryData& entry) {
    TryInit();
    return ReadValue(entry.Key, entry.Settings);
}

void AutoConfigManager::Store(const AutoConfigEntryData& entry) {
    CheckType(entry.Settings.type);
    // Not ActiveRepository: an edit made while defaults are forced is still saved, and reads show
    // it once forcing ends.
    IAutoConfigRepository& repository = State().repository;
    switch (entry.Settings.type) {
        case AutoConfigType::Int:
        case AutoConfigType::Enum:
            repository.SetInt(entry.Key, AutoConfigTypeHelper::ToInt(entry.Value));
            break;
        case AutoConfigType::Float:
            repository.SetFloat(entry.Key, AutoConfigTypeHelper::ToFloat(entry.Value));
            break;
        case AutoConfigType::Bool:
            repository.SetBool(entry.Key, AutoConfigTypeHelper::ToBool(entry.Value));
            break;
        case AutoConfigType::String:
            repository.SetString(entry.Key, AutoConfigTypeHelper::ToString(entry.Value));
            break;
    }
}

// The cache is updated before the event, so a handler that reads GetConfigs already sees the new
// value. A failure in Store throws before the event, with the cache already changed.
void AutoConfigManager::SaveConfig(const AutoConfigEntryData& entry) {
    TryInit();
    // Copy first when the given entry is not the live one itself (it may even be that object).
    for (const auto& live : State().entries) {
        if (live->Key != entry.Key) continue;
        if (live.get() != &entry) live->Value = entry.Value;
        break;
    }
    Store(entry);
    State().onChanged.Invoke(entry);
}

// Finds the live entry and converts text to its type without changing anything. An unknown key
// gives a warning and no value; text that does not convert throws from the helper, with entry
// already set.
std::optional<AutoConfigValue> AutoConfigManager::ReadConfigText(std::string_view key, std::string_view text,
                                                                 std::shared_ptr<AutoConfigEntryData>& entry) {
    TryInit();
    entry.reset();
    for (const auto& live : State().entries)
        if (live->Key == key) {
            entry = live;
            break;
        }
    if (!entry) {
        engine::Log::Warning("Config '" + std::string(key) + "' not found");
        return std::nullopt;
    }
    const AutoConfigEntrySettings& settings = entry->Settings;
    CheckType(settings.type);
    switch (settings.type) {
        case AutoConfigType::Int:
            return AutoConfigTypeHelper::ToInt(text);
        case AutoConfigType::Float:
            return AutoConfigTypeHelper::ToFloat(text);
        case AutoConfigType::Bool:
            return AutoConfigTypeHelper::ToBool(text);
        case AutoConfigType::String:
            return std::string(text);
        case AutoConfigType::Enum:
            if (auto type = AutoConfigTypeHelper::GetEnumType(settings.enumType))
                return AutoConfigTypeHelper::ToEnum(*type, text);
            engine::Log::Warning("Enum type '" + settings.enumType + "' not found. Config value not applied.");
            // With the enum type unknown the text cannot be converted, so the current value is
            // handed back in its place.
            return entry->Value;
    }
    return std::nullopt;
}

// The conversion finishes before the assignment, so text that throws leaves the entry as it was.
void AutoConfigManager::ApplyConfig(std::string_view key, std::string_view text) {
    std::shared_ptr<AutoConfigEntryData> entry;
    auto value = ReadConfigText(key, text, entry);
    if (!value) return;
    entry->Value = std::move(*value);
    // This is the live object itself, so SaveConfig skips its copy and goes on to store and
    // notify.
    SaveConfig(*entry);
}

void AutoConfigManager::ResetAutoConfigs() {
    TryInit();
    ManagerState& state = State();
    // Deletes from the preferences even while defaults are forced. Only then are the values read
    // again, which now fall back to the authored defaults.
    for (const auto& entry : state.entries) state.repository.Delete(entry->Key);
    for (const auto& entry : state.entries) entry->Value = ReadValue(entry->Key, entry->Settings);
    // No change event is raised by a reset; FireChanged can announce a list of entries to the
    // handlers.
    engine::Log::Info("Reset Auto Configs: DONE");
}

// Loads the settings first, since the flag lives in them and has no effect without them. Cached
// values stay until ResetCache or ResetAutoConfigs reads them again, whereas GetConfigValue
// follows the flag at once.
void AutoConfigManager::SetForceDefaultAutoConfigValues(bool force) {
    TryInit();
    if (State().settings) State().settings->forceDefaultValues = force;
}

engine::ConcurrentEvent<const AutoConfigEntryData&>& AutoConfigManager::OnChanged() { return State().onChanged; }

// Announces the entries as they stand, without storing them; null pointers in the list are
// skipped.
void AutoConfigManager::FireChanged(const EntryList& entries) {
    for (const auto& entry : entries)
        if (entry) State().onChanged.Invoke(*entry);
}

// Drops the settings along with the flag, so the next TryInit loads the resource again rather than
// reusing the old object. Saved preferences are not touched.
void AutoConfigManager::Shutdown() {
    ManagerState& state = State();
    state.initialized = false;
    state.settings.reset();
    state.entries.clear();
}

}  // namespace DevTools::Tuning
