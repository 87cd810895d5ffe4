#pragma once

namespace Game {

class CharacterResult;
class SculptableHair;

/// What the hair rules read of the paintable hair, as of its last finished evaluation.
struct HairMatch {
    float height = 0.0f;  ///< height match 0..1
    float color = 0.0f;   ///< colour match 0..1
    float bald = 0.0f;    ///< bald match 0..1
    bool isEvaluatingColor = false;
    bool heightModified = false;
    bool colorModified = false;

    /// The hair's current figures (all zero and false without hair).
    static HairMatch Of(const SculptableHair* hair);
};

/// The hair rules of the star scoring. Every comparison is strict; one star needs more than 0.2.
class HairstyleScoreCalculator {
public:
    /// 0 to 3 stars for the hair against the effective target's thresholds.
    int CalculateScore(const CharacterResult& expectedResult, const SculptableHair* hair) const;
    /// The same from the figures.
    int CalculateScore(const CharacterResult& expectedResult, const HairMatch& hair) const;
    /// Neither the height nor the colour was changed.
    bool TryhardAchievementCheck(const HairMatch& hair) const { return !hair.heightModified && !hair.colorModified; }
    /// The same for the hair's current figures.
    bool TryhardAchievementCheck(const SculptableHair* hair) const {
        return TryhardAchievementCheck(HairMatch::Of(hair));
    }
    /// The bald match beats the authored bald height's three-star threshold.
    bool BaldEagleAchievementCheck(const CharacterResult& expectedResult, const HairMatch& hair) const;
    /// The same for the hair's current figures.
    bool BaldEagleAchievementCheck(const CharacterResult& expectedResult, const SculptableHair* hair) const {
        return BaldEagleAchievementCheck(expectedResult, HairMatch::Of(hair));
    }
};

}  // namespace Game
