#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dev_tools/tuning/AutoConfigEntryData.h"
#include "dev_tools/tuning/AutoConfigSettings.h"
#include "engine/events/ConcurrentEvent.h"

namespace DevTools::Tuning {

class IAutoConfigRepository;

/// The tuning values of the process: the entries declared by the "AutoConfigSettings" resource, read through the
/// preferences store (or the declared defaults while they are forced), saved, applied from text and reset. An
/// entry whose declared default does not read is left out, with a warning naming it.
/// Every operation initialises on first use; until the settings asset is found each call tries again.
/// Main thread only, except subscribing to and unsubscribing from OnChanged.
class AutoConfigManager {
public:
    /// Start of every preferences key.
    static constexpr std::string_view ConfigKeyPrefix = "palwen.autoconfig.";
    using EntryList = std::vector<std::shared_ptr<AutoConfigEntryData>>;

    /// The live entries, in group then entry order; the same list object for the life of the process, empty
    /// when the settings asset is missing or declares nothing.
    static const EntryList& GetConfigs();
    /// The entry's value read afresh through the active repository (the cached value is not consulted).
    static AutoConfigValue GetConfigValue(const AutoConfigEntryData& entry);
    /// Copies entry.Value into the live entry of the same key, writes it to the preferences store (also while
    /// defaults are forced) and raises OnChanged with entry. AutoConfigFormatError when the value does not
    /// convert to the entry's type; std::out_of_range for a type outside the known ones.
    static void SaveConfig(const AutoConfigEntryData& entry);
    /// Converts text by the type of the first entry with that key and saves it; a warning when no entry has the
    /// key. AutoConfigFormatError (nothing changed, nothing stored) when the text does not read.
    static void ApplyConfig(std::string_view key, std::string_view text);
    /// The value text converts to for the first entry with that key (set in entry), changing nothing; nothing, with
    /// a warning, when no entry has the key; the entry's current value when its enum type is unknown.
    /// AutoConfigFormatError when the text does not read.
    static std::optional<AutoConfigValue> ReadConfigText(std::string_view key, std::string_view text,
                                                         std::shared_ptr<AutoConfigEntryData>& entry);
    /// Deletes every entry's stored value and reads the declared defaults back into the cache.
    static void ResetAutoConfigs();
    /// Rebuilds the live list from the loaded settings asset (nothing without one); the list object stays.
    static void ResetCache();
    /// Forces (or stops forcing) the declared defaults for later reads; cached values stay.
    static void SetForceDefaultAutoConfigValues(bool force);
    /// Raised once per SaveConfig with the entry given to it.
    static engine::ConcurrentEvent<const AutoConfigEntryData&>& OnChanged();
    /// Raises OnChanged for each entry in order.
    static void FireChanged(const EntryList& entries);

    /// The preferences key of an entry of a group.
    static std::string MakeKey(std::string_view group, std::string_view description);
    /// Forgets the loaded asset and the initialised flag and empties the list (the list object stays), so the
    /// next call loads the asset again: for tests, and after the content root changes.
    static void Shutdown();

private:
    static void TryInit();
    static AutoConfigValue ReadValue(std::string_view key, const AutoConfigEntrySettings& settings);
    static IAutoConfigRepository& ActiveRepository();
    static void Store(const AutoConfigEntryData& entry);
};

}  // namespace DevTools::Tuning
