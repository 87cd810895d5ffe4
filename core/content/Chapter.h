#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/content/ChapterId.h"
#include "core/content/Character.h"
#include "core/content/Scenario.h"
#include "core/io/Loaders.h"
#include "engine/audio/AudioClip.h"
#include "engine/content/Resources.h"

namespace Game {

/// One chapter: its authored levels, customer types and rules, plus the run-time memory of the last draws.
class Chapter : public engine::DataAsset {
public:
    static constexpr std::string_view TypeName() { return "Chapter"; }

    std::vector<std::shared_ptr<Scenario>> scenarios;  ///< authored order; one-based position = level index
    std::shared_ptr<Game::Characters> characters;
    Game::ChapterId chapterId = Game::ChapterId::Barbershop;
    std::string sceneName;
    std::string analyticsId;
    std::string l10nNameKey;
    ResultType chapterResultType = ResultType::Hairstyle;
    int requiredStars = 0;  ///< total stars of all chapters that unlock it
    bool isSpecialEvent = false;
    std::string unlockIOKey;                       ///< tmp metadata flag marking it as just unlocked; empty: none
    float sandboxGlassesSpawnChange = 0.5f;        ///< chance that a generated look wears glasses
    float sandboxEarringsSpawnChange = 0.33f;      ///< chance that a generated look wears earrings
    std::shared_ptr<engine::AudioClip> finishSFX;  ///< played when the headset's bell ends a session; may be empty

    // Run-time memory of the last index drawn from each list; never saved.
    int lastExpectedResultIndex = -1;
    int lastCharacterIndex = -1;
    int lastHairHeightIndex = -1;
    int lastHairColorIndex = -1;
    int lastBodyMaterialIndex = -1;

    const std::vector<std::shared_ptr<Scenario>>& ScenarioList() const { return scenarios; }  ///< levels
    const std::shared_ptr<Game::Characters>& Characters() const { return characters; }        ///< customer types
    Game::ChapterId ChapterId() const { return chapterId; }                                   ///< id
    const std::string& SceneName() const { return sceneName; }                                ///< scene to load
    const std::string& AnalyticsId() const { return analyticsId; }                            ///< analytics name
    const std::string& L10nNameKey() const { return l10nNameKey; }                            ///< title key
    ResultType ChapterResultType() const { return chapterResultType; }                        ///< star rule
    int RequiredStars() const { return requiredStars; }                                       ///< unlock threshold
    bool IsSpecialEvent() const { return isSpecialEvent; }                                    ///< special event

    /// The chapter's user record (stars, environment); std::out_of_range naming "chapterId" for a bad id.
    IO::Loaders::UserData::UserChapterData& GetChapterUserData() const;
    /// The chapter's progress record (completed ids); the same error for a bad id.
    IO::Loaders::Progress::Chapter& GetChapterProgressData() const;
    /// This chapter's stars.
    int CollectedStarsInThisChapter() const { return GetChapterUserData().CollectedStars(); }
    /// Stars of all chapters.
    int TotalCollectedStars() const;
    /// TotalCollectedStars() >= requiredStars.
    bool IsUnlocked() const { return TotalCollectedStars() >= requiredStars; }
    /// The unlockIOKey flag of the tmp metadata.
    bool IsJustUnlocked() const;
    /// Sets that flag (only an existing key) and saves the metadata; nothing when unlockIOKey is empty.
    void SetJustUnlocked(bool flag) const;
    /// One-based position of the scenario, 0 when absent.
    int GetLevelIndex(const Scenario* scenario) const;
    /// Remembers the scenario's customer so the next sandbox customer differs.
    void SetLastActiveScenario(const Scenario& scenario);

    /// A generated endless level numbered scenarioIndex; null, with an error, when the chapter has no customers.
    std::shared_ptr<Scenario> GenerateSandboxScenario(int scenarioIndex);
    /// The creative-mode level of a picked customer and look.
    std::shared_ptr<Scenario> GenerateCreativeModeScenario(const std::shared_ptr<Character>& character,
                                                           const CharacterLookData& look);
    /// A copy of a drawn authored result with random outfit, skin, starting hair and props.
    std::shared_ptr<CharacterResult> GenerateRandomCharacterResult(const Character& character);
    /// The random result with the look's outfit, skin and hair.
    std::shared_ptr<CharacterResult> GenerateRandomCharacterResult(const Character& character,
                                                                   const CharacterLookData& look);
    /// A random look of the character.
    CharacterLookData GetRandomCharacterLookData(const Character& character);
    /// At most one glasses bit and one earring bit, by the spawn chances.
    PropID GenerateRandomProps() const;
    /// A uniformly drawn PropID member, the All… masks included.
    static PropID GetRandomProps();
    /// A sandbox skin tone, repeats allowed; transparent black without tones.
    static engine::Color32 GetRandomSkinColor(const Character& character);

    ENGINE_FIELDS(Chapter, scenarios, characters, chapterId, sceneName, analyticsId, l10nNameKey, chapterResultType,
                  requiredStars, isSpecialEvent, unlockIOKey, sandboxGlassesSpawnChange, sandboxEarringsSpawnChange,
                  finishSFX)
};

}  // namespace Game
