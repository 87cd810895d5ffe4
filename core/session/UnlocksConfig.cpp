/*
 * Turns the remote list of tool unlocks into a table of registry tools with star thresholds, and
 * looks scene tools up in that table. A record's text id is split at hyphens: the first part names
 * the tool kind and, for kinds with variants, the second names the variant. The id built from them
 * is then matched against the registry. Parsing one record throws on bad text, and the list parser
 * catches this per record, so a bad row costs only itself. Rows keep the remote order, which also
 * decides which row a lookup finds first.
 */
#include "core/session/UnlocksConfig.h"

#include <cctype>
#include <charconv>
#include <stdexcept>

#include "core/session/GameTool.h"
#include "core/shell/HairGameConfig.h"
#include "engine/io/Log.h"

namespace Game {

namespace {

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // The casts to unsigned char are needed because std::tolower has undefined behaviour for
    // negative char values.
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// A member of E by its name in any letter case, or by its decimal value.
template <class E>
E ParseMember(std::string_view text, const char* what) {
    for (const auto& entry : engine::EnumNames<E>::All())
        if (SameIgnoringCase(entry.name, text)) return entry.value;
    int value = 0;
    // from_chars stops at the first character it cannot use, so the end pointer must also reach
    // the end of the text: "2x" yields 2 but is refused.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error == std::errc() && end == text.data() + text.size() && !text.empty()) {
        // The number has to equal the value of a listed member, so no value outside the
        // enumeration is returned.
        for (const auto& entry : engine::EnumNames<E>::All())
            if (static_cast<int>(entry.value) == value) return entry.value;
    }
    throw std::invalid_argument(std::string("'") + std::string(text) + "' is no " + what);
}

// Returns at least one part even for empty text, so parts[0] can be read without a check. "A-B"
// gives "A" and "B", and "A-" gives "A" and an empty string.
std::vector<std::string> SplitAtHyphens(const std::string& text) {
    std::vector<std::string> parts(1);
    for (char c : text) {
        if (c == '-')
            parts.emplace_back();
        else
            parts.back() += c;
    }
    return parts;
}

}  // namespace

std::string ToolConfig::ToString() const { return Name() + ", toolId: " + toolId.ToString(); }

std::string UnlockEntry::ToString() const {
    return (tool ? tool->ToString() : std::string("none")) + ", stars: " + std::to_string(totalStarsToUnlock);
}

ToolId UnlockEntry::CreateTmpToolId(ToolType type, const std::vector<std::string>& parts) {
    ToolId id;
    id.toolType = type;
    // Called only in the cases that have variants, so a plain kind needs no second part. The size
    // check keeps parts[1] from being read past the end.
    auto variant = [&]() -> const std::string& {
        if (parts.size() < 2) throw std::invalid_argument("a " + id.ToString() + " needs its variant after a '-'");
        return parts[1];
    };
    switch (type) {
        case ToolType::None:
        case ToolType::Razor:
        case ToolType::Brush:
        case ToolType::Comb:
        case ToolType::HairDryer:
        case ToolType::Scissors:
        case ToolType::Flamethrower:
            return id;
        case ToolType::ColorSpray:
            id.sprayColor = ParseMember<SprayColor>(variant(), "SprayColor");
            return id;
        case ToolType::DecalCan:
            id.decalType = ParseMember<DecalType>(variant(), "DecalType");
            return id;
        case ToolType::Grower:
            id.growerType = ParseMember<GrowerType>(variant(), "GrowerType");
            return id;
        case ToolType::Trimmer:
            id.trimmerType = ParseMember<TrimmerType>(variant(), "TrimmerType");
            return id;
    }
    throw std::out_of_range("toolType");
}

std::shared_ptr<UnlockEntry> UnlockEntry::Parse(const ProgressionUnlockEntry& record,
                                                const UnlockToolsRegistry* registry) {
    const std::vector<std::string> parts = SplitAtHyphens(record.toolId);
    const ToolId id = CreateTmpToolId(ParseMember<ToolType>(parts[0], "ToolType"), parts);
    auto entry = std::make_shared<UnlockEntry>();
    entry->totalStarsToUnlock = record.starsToUnlock;
    // Without a registry, or without a match, the tool stays null and the entry is still returned;
    // the list parser drops such entries.
    if (registry)
        for (const auto& config : registry->tools)
            if (config && config->toolId.IsSame(id)) entry->tool = config;  // the last match wins
    return entry;
}

std::vector<std::shared_ptr<UnlockEntry>> UnlocksConfig::Parse(const std::vector<ProgressionUnlockEntry>& records,
                                                               const UnlockToolsRegistry* registry) {
    std::vector<std::shared_ptr<UnlockEntry>> entries;
    entries.reserve(records.size());
    for (const ProgressionUnlockEntry& record : records) {
        // The try block sits inside the loop so that a throwing record is logged and the next one
        // is still parsed.
        try {
            auto entry = UnlockEntry::Parse(record, registry);
            if (!entry->tool) {
                engine::Log::Warning("Unlocks: no registry tool matches " + record.ToString() + "; skipped");
                continue;
            }
            entries.push_back(std::move(entry));
        } catch (const std::exception& e) {
            engine::Log::Warning("Unlocks: " + record.ToString() + " is invalid (" + e.what() + "); skipped");
        }
    }
    return entries;
}

std::shared_ptr<UnlocksConfig> UnlocksConfig::Parse(const ProgressionConfig& progression,
                                                    const UnlockToolsRegistry* registry) {
    auto config = std::make_shared<UnlocksConfig>();
    config->unlocks = Parse(progression.unlocks, registry);
    return config;
}

std::shared_ptr<UnlockEntry> UnlocksConfig::FindUnlockEntry(GameTool& tool) const {
    for (const auto& entry : unlocks) {
        if (!entry->tool) continue;
        try {
            if (tool.IsSame(entry->tool->toolId)) return entry;
        } catch (const std::exception& e) {
            // An exception ends the whole search instead of moving on to the next entry, so the
            // tool counts as not unlockable.
            engine::Log::Warning("Unlocks: " + tool.ToString() + " cannot be matched (" + e.what() + ")");
            return nullptr;
        }
    }
    return nullptr;
}

}  // namespace Game
