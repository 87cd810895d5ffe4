/*
 * Turns the match figures of the hair into 0 to 3 stars. HairMatch::Of copies the figures out of
 * the hair first, so the rules work on plain values and can be run without a hair object.
 */
#include "core/scoring/HairstyleScoreCalculator.h"

#include "core/content/CharacterResult.h"
#include "core/scoring/SculptableHair.h"

namespace Game {

HairMatch HairMatch::Of(const SculptableHair* hair) {
    HairMatch m;
    // No hair therefore scores 0 yet counts as unmodified.
    if (!hair) return m;
    m.height = hair->HeightTextureMatchTargetPercentage();
    m.color = hair->ColorTextureMatchTargetPercentage();
    m.bald = hair->BaldTextureMatchTargetPercentage();
    m.isEvaluatingColor = hair->IsEvaluatingColor();
    m.heightModified = hair->HeightModified();
    m.colorModified = hair->ColorModified();
    return m;
}

int HairstyleScoreCalculator::CalculateScore(const CharacterResult& expectedResult, const SculptableHair* hair) const {
    return CalculateScore(expectedResult, HairMatch::Of(hair));
}

int HairstyleScoreCalculator::CalculateScore(const CharacterResult& expectedResult, const HairMatch& hair) const {
    const ResultItem& target = expectedResult.TargetResult();
    // The one-star limit is shared by all targets, while the other two come from the target.
    const float one = ResultTexture::oneStarTreshold;
    const float h2 = target.height.TwoStarThreshold(), h3 = target.height.ThreeStarThreshold();
    if (hair.isEvaluatingColor) {
        const float c2 = target.color.TwoStarThreshold(), c3 = target.color.ThreeStarThreshold();
        // A change to either texture is enough, but both matches must pass: height 0.9 with colour
        // 0.1 scores 0.
        const bool modified = hair.heightModified || hair.colorModified;
        // Three stars need no change, so hair that already matches its target gets full marks
        // untouched.
        if (hair.height > h3 && hair.color > c3) return 3;
        if (modified && hair.height > h2 && hair.color > c2) return 2;
        if (modified && hair.height > one && hair.color > one) return 1;
        return 0;
    }
    // Without colour evaluation the colour match and colour change are both ignored.
    if (hair.height > h3) return 3;
    if (hair.heightModified && hair.height > h2) return 2;
    if (hair.heightModified && hair.height > one) return 1;
    return 0;
}

bool HairstyleScoreCalculator::BaldEagleAchievementCheck(const CharacterResult& expectedResult,
                                                         const HairMatch& hair) const {
    return hair.bald > expectedResult.baldResult.height.ThreeStarThreshold();
}

}  // namespace Game
