#pragma once

#include <memory>
#include <vector>

#include "core/content/Chapter.h"
#include "core/content/Chapters.h"
#include "core/io/Loaders.h"

namespace Game {

struct LevelConfig;
struct LevelDesignConfig;

/// Chooses the level the next customer brings: the first level of the remote level order that the saved
/// completion list lacks, then endless sandbox levels. GlobalManager owns one and forwards its scenario calls.
class ScenarioSelector {
public:
    /// The chapter being played.
    const std::shared_ptr<Chapter>& CurrentChapter() const { return _currentChapter; }
    /// Sets the chapter to choose from.
    void SetCurrentChapter(std::shared_ptr<Chapter> chapter) { _currentChapter = std::move(chapter); }
    /// The level being played; null until the first choice.
    const std::shared_ptr<Scenario>& CurrentScenario() const { return _currentScenario; }

    /// Re-reads every save file, then chooses from the current chapter with the completion list of chapter.
    void LoadCorrectScenario(const Chapter& chapter, const LevelDesignConfig& levelDesign);
    /// The choice itself on a progress record (may be null) and a level list.
    void LoadCorrectScenario(const IO::Loaders::Progress::Chapter* progress, const LevelDesignConfig& levelDesign);
    /// The listed levels that name a scenario of the current chapter, in list order, with their overrides applied.
    std::vector<std::shared_ptr<Scenario>> SortCurrentChapterScenarios(const LevelDesignConfig& levelDesign);
    /// The first scenario whose id equals level.id exactly, or null.
    static std::shared_ptr<Scenario> FindScenario(const std::vector<std::shared_ptr<Scenario>>& scenarios,
                                                  const LevelConfig& level);
    /// Stores the case-insensitively parsed betterLookProp; Random, with a logged error, when it names nothing.
    static void ParseBetterLookData(const LevelConfig& level, BetterLookData& betterLookData);
    /// Makes the first entry current; nothing for an empty list.
    void LoadFirstScenario(const std::vector<std::shared_ptr<Scenario>>& ordered);
    /// Makes scenario current; an authored one gets its one-based authored position as index.
    void SetCurrentScenario(std::shared_ptr<Scenario> scenario, Chapter& parentChapter);
    /// Creative mode: a generated scenario of the picked customer and look.
    void SetCurrentScenario(const std::shared_ptr<Character>& character, const CharacterLookData& look);
    /// LoadCorrectScenario with the current chapter.
    void SwitchToNextScenario(const LevelDesignConfig& levelDesign);
    /// Appends the current scenario's id to its chapter's completion list when missing and writes the progress file.
    void SaveCompletion();
    /// Completed ids over the four chapters.
    static int CountCompletedScenarios();

private:
    std::shared_ptr<Chapter> _currentChapter;
    std::shared_ptr<Scenario> _currentScenario;
};

}  // namespace Game
