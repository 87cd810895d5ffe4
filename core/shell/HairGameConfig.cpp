/*
 * Converts the reward operation between stored text and enum, checks that text in both segment
 * lists, and formats an unlock entry. RefusalReason applies the same Parse as Operation, so a
 * record it accepts holds no segment on which Operation throws.
 */
#include "core/shell/HairGameConfig.h"

#include <stdexcept>

namespace Game {

SectionRewardOperation SectionReward::Operation() const {
    if (auto parsed = engine::EnumNames<SectionRewardOperation>::Parse(operation)) return *parsed;
    throw std::invalid_argument("Requested value '" + operation + "' was not found in SectionRewardOperation");
}

void SectionReward::SetOperation(SectionRewardOperation op) {
    // A value without a member name is stored as "Add", which Operation can read back.
    operation = std::string(engine::EnumNames<SectionRewardOperation>::Name(op).value_or("Add"));
}

std::string RewardMultiplierConfig::RefusalReason() const {
    for (const auto* list : {&sections, &zeroStarsSections}) {
        for (const SectionReward& section : *list) {
            if (!engine::EnumNames<SectionRewardOperation>::Parse(section.operation))
                return "unknown reward operation '" + section.operation + "'";
        }
    }
    return {};
}

std::string ProgressionUnlockEntry::ToString() const {
    return "toolId: " + toolId + ", starsToUnlock: " + std::to_string(starsToUnlock);
}

}  // namespace Game
