/*
 * Flattens a scenario into a level record, the same kind of record whose thresholds can override a
 * result's target.
 */
#include "core/content/Scenario.h"

#include "core/shell/HairGameConfig.h"

namespace Game {

LevelConfig Scenario::ToConfig() const {
    LevelConfig level;
    level.name = Name();
    level.id = id;
    if (expectedResult) {
        // Reads the override if one was applied; without an expected result the record keeps its
        // default thresholds.
        const ResultItem& target = expectedResult->TargetResult();
        level.height2Stars = target.height.twoStarTreshold;
        level.height3Stars = target.height.threeStarTreshold;
        level.color2Stars = target.color.twoStarTreshold;
        level.color3Stars = target.color.threeStarTreshold;
    }
    // PropId() ignores the stored propId, so a scenario holding Crown still writes "None".
    level.betterLookProp =
            std::string(engine::EnumNames<BetterLookPropId>::Name(betterLookData.PropId()).value_or("None"));
    return level;
}

}  // namespace Game
