#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/content/ToolId.h"
#include "engine/content/JsonMapper.h"
#include "engine/content/Resources.h"

namespace engine {
class Texture2D;
}

namespace Game {

class GameTool;
struct ProgressionConfig;
struct ProgressionUnlockEntry;

/// One tool that stars can unlock: its variant and the icon the unlock screen and the claim popup show.
class ToolConfig : public engine::DataAsset {
public:
    static constexpr std::string_view TypeName() { return "ToolConfig"; }
    ToolId toolId;
    std::shared_ptr<engine::Texture2D> toolIcon;
    /// "{asset name}, toolId: {tool id}".
    std::string ToString() const;
    ENGINE_FIELDS(ToolConfig, toolId, toolIcon)
};

/// The authored list of unlockable tools.
class UnlockToolsRegistry : public engine::DataAsset {
public:
    static constexpr std::string_view TypeName() { return "UnlockToolsRegistry"; }
    std::vector<std::shared_ptr<ToolConfig>> tools;
    const std::vector<std::shared_ptr<ToolConfig>>& Tools() const { return tools; }
    ENGINE_FIELDS(UnlockToolsRegistry, tools)
};

/// One row of the run-time unlock table: the registry tool and the chapter stars at which it becomes claimable.
/// Entries are compared by identity (the table hands out shared pointers).
class UnlockEntry {
public:
    std::shared_ptr<ToolConfig> tool;  ///< null when the registry has no match
    int totalStarsToUnlock = 0;

    ToolType GetToolType() const { return tool ? tool->toolId.toolType : ToolType::None; }
    /// "{tool}, stars: {n}".
    std::string ToString() const;

    /// The entry of one remote record: the LAST registry tool whose id IsSame the record's (the whole registry is
    /// walked). Throws std::invalid_argument for a kind or variant name that is no member of its enumeration (or a
    /// variant kind without its variant), std::out_of_range naming "toolType" for a kind value outside the list.
    static std::shared_ptr<UnlockEntry> Parse(const ProgressionUnlockEntry& record,
                                              const UnlockToolsRegistry* registry);
    /// A tool id of that kind with the variant parsed from parts[1] for the four kinds with variants (names ignore
    /// case; a decimal number naming a member is accepted).
    static ToolId CreateTmpToolId(ToolType type, const std::vector<std::string>& parts);
};

/// The run-time unlock table built from the remote progression list, in the remote order (nothing sorts it).
class UnlocksConfig {
public:
    std::vector<std::shared_ptr<UnlockEntry>> unlocks;
    const std::vector<std::shared_ptr<UnlockEntry>>& Unlocks() const { return unlocks; }

    /// One entry per remote record, in order. A record that does not parse, or whose tool the registry lacks, is
    /// skipped with a logged warning so that the other records still work.
    static std::shared_ptr<UnlocksConfig> Parse(const ProgressionConfig& progression,
                                                const UnlockToolsRegistry* registry);
    static std::vector<std::shared_ptr<UnlockEntry>> Parse(const std::vector<ProgressionUnlockEntry>& records,
                                                           const UnlockToolsRegistry* registry);

    /// The first entry, in table order, whose tool the scene tool matches (GameTool::IsSame); null when none.
    std::shared_ptr<UnlockEntry> FindUnlockEntry(GameTool& tool) const;
    bool IsUnlockable(GameTool& tool) const { return FindUnlockEntry(tool) != nullptr; }
};

}  // namespace Game
