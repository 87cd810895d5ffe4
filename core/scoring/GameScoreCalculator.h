#pragma once

#include <functional>

#include "core/scoring/HairstyleScoreCalculator.h"
#include "engine/events/Event.h"

namespace Game {

class Chapter;
class CharacterBase;
class CharacterResult;
class Scenario;
class SculptableHair;
class TattooScoreCalculator;

/// Where the score steps report achievements (by the value of GlobalManager's achievement enumeration). Without
/// one the achievement steps are skipped.
class IAchievementHub {
public:
    virtual ~IAchievementHub() = default;
    /// The achievement can still be earned.
    virtual bool IsAchievable(int achievement) const = 0;
    /// Unlocks it.
    virtual void UnlockAchievement(int achievement) = 0;
    /// Adds one to a counted achievement.
    virtual void AddCountAchievement(int achievement) = 0;
};

/// Turns a finished session into 0 to 3 stars by the chapter's result type, and keeps the chapter's saved star
/// total. Owned by the session.
class GameScoreCalculator {
public:
    static constexpr int MaxScore = 3;
    /// Achievement values the score steps touch.
    static constexpr int TryHardAchievementId = 16;    // ACHIEVEMENT_17
    static constexpr int BaldEagleAchievementId = 21;  // ACHIEVEMENT_22
    /// The dread comparison of a customer for a scenario (the dreads subsystem provides it).
    using DreadScore = std::function<int(CharacterBase* character, const Scenario& scenario)>;

    GameScoreCalculator() = default;
    /// Gives the scene's stencil recorder.
    void Initialize(TattooScoreCalculator* tattooScoreCalculator) { _tattoo = tattooScoreCalculator; }
    /// Sets the achievement hub (null: none).
    void SetAchievementHub(IAchievementHub* hub) { _achievements = hub; }
    /// Sets the dread comparison used for dread chapters (none: 0 stars with a warning).
    void SetDreadScore(DreadScore score) { _dreadScore = std::move(score); }
    /// The dread comparison of every calculator that has none of its own (the dreads subsystem installs it).
    static void SetDefaultDreadScore(DreadScore score);

    /// 0 to 3 stars; character is the sitting customer, hair its paintable hair (either may be null). Throws
    /// std::out_of_range for a result type outside 0 to 3.
    int CalculateScore(const Chapter& chapter, const Scenario& scenario, const CharacterResult& expectedResult,
                       CharacterBase* character, const SculptableHair* hair);
    /// Adds addScore to the current chapter's saved total (never below 0), writes the user file and raises
    /// OnGameScoreUpdated; nothing without a current chapter record.
    void AddScore(int addScore);
    /// score is 3.
    static bool IsMaxScore(int score) { return score == MaxScore; }
    /// Clears the stencils recorded this session.
    void Reset();
    /// Unlocks the try-hard achievement when both hold and it is still achievable.
    void TryHardAchievement(bool hair, bool tattoo);
    /// Adds one to the bald-eagle achievement when bald holds and it is still achievable.
    void BaldEagleAchievement(bool bald);

    HairstyleScoreCalculator& GetHairstyleScoreCalculator() { return _hairstyle; }
    TattooScoreCalculator* GetTattooScoreCalculator() const { return _tattoo; }
    /// Raised after every addition to the saved total.
    engine::Event<>& OnGameScoreUpdated() { return _onGameScoreUpdated; }

private:
    HairstyleScoreCalculator _hairstyle;
    TattooScoreCalculator* _tattoo = nullptr;
    IAchievementHub* _achievements = nullptr;
    DreadScore _dreadScore;
    engine::Event<> _onGameScoreUpdated;
};

}  // namespace Game
