/*
 * Chooses the level to play in the current chapter and records finished ones. The remote level
 * list gives the order and the thresholds, saved progress tells which levels are done, and a
 * generated sandbox level follows once the list runs out. The automatic choices end in
 * SetCurrentScenario, which also tells the chapter what was last active. Progress has to be loaded
 * before completion is saved or counted.
 */
#include "core/content/ScenarioSelector.h"

#include <algorithm>
#include <cctype>

#include "core/shell/HairGameConfig.h"
#include "engine/io/Log.h"

namespace Game {

namespace {
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // tolower is undefined for negative values other than EOF, hence the casts to
               // unsigned char.
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}
}  // namespace

void ScenarioSelector::LoadCorrectScenario(const Chapter& chapter, const LevelDesignConfig& levelDesign) {
    // Must come first, since the next line dereferences progress. The chapter passed in only
    // selects the progress record; the scenarios come from _currentChapter.
    IO::Loaders::Load();
    LoadCorrectScenario(&IO::Loaders::progress->ResolveChapterData(chapter.chapterId), levelDesign);
}

void ScenarioSelector::LoadCorrectScenario(const IO::Loaders::Progress::Chapter* progress,
                                           const LevelDesignConfig& levelDesign) {
    if (!_currentChapter) {
        engine::Log::Error("No current chapter to choose a scenario from");
        return;
    }
    // Sorting also applies the remote thresholds and props to the scenarios, so it runs even when
    // a sandbox level is chosen in the end.
    const auto ordered = SortCurrentChapterScenarios(levelDesign);
    const bool anyCompleted = progress && !progress->completedScenarios.empty();
    if (ordered.empty())
        engine::Log::Warning("The remote level list names no scenario of chapter " + _currentChapter->Name() +
                             "; playing sandbox levels");
    if (anyCompleted) {
        const auto& done = progress->completedScenarios;
        // Takes the first listed level not yet done, whatever was finished after it: with A, B, C
        // listed and A and C done, B is next.
        for (const auto& scenario : ordered) {
            if (std::find(done.begin(), done.end(), scenario->id) == done.end()) {
                SetCurrentScenario(scenario, *_currentChapter);
                return;
            }
        }
    } else if (!ordered.empty()) {
        LoadFirstScenario(ordered);
        return;
    }
    // Every listed level is done, or there is nothing listed: an empty choice would leave the session with no
    // customer, so a sandbox level follows instead.
    const int count = progress ? static_cast<int>(progress->completedScenarios.size()) : 0;
    // The number counts all completed ids, listed or not: five done gives sandbox level 6, and no
    // progress gives 1. If nothing is generated, the current scenario stays as it was.
    if (auto sandbox = _currentChapter->GenerateSandboxScenario(count + 1))
        SetCurrentScenario(std::move(sandbox), *_currentChapter);
}

std::vector<std::shared_ptr<Scenario>> ScenarioSelector::SortCurrentChapterScenarios(
        const LevelDesignConfig& levelDesign) {
    std::vector<std::shared_ptr<Scenario>> ordered;
    if (!_currentChapter) return ordered;
    // The result follows the remote order, and chapter scenarios missing from the list are left
    // out. An id listed twice appears twice, with the later entry's thresholds in force for both.
    for (const auto& level : levelDesign.levels) {
        auto scenario = FindScenario(_currentChapter->scenarios, level);
        if (!scenario) continue;
        if (scenario->expectedResult) scenario->expectedResult->OverrideTargetResult(level);
        ParseBetterLookData(level, scenario->betterLookData);
        ordered.push_back(std::move(scenario));
    }
    return ordered;
}

std::shared_ptr<Scenario> ScenarioSelector::FindScenario(const std::vector<std::shared_ptr<Scenario>>& scenarios,
                                                         const LevelConfig& level) {
    for (const auto& scenario : scenarios)
        if (scenario && scenario->id == level.id) return scenario;
    return nullptr;
}

void ScenarioSelector::ParseBetterLookData(const LevelConfig& level, BetterLookData& betterLookData) {
    for (const auto& entry : engine::EnumNames<BetterLookPropId>::All()) {
        // Case is ignored, so "crown" selects Crown; a name that matches no entry is logged and
        // falls back to Random.
        if (EqualsIgnoreCase(entry.name, level.betterLookProp)) {
            betterLookData.propId = entry.value;
            return;
        }
    }
    engine::Log::Error("Can't parse BetterLookPropId from string value '" + level.betterLookProp + "'");
    betterLookData.propId = BetterLookPropId::Random;
}

void ScenarioSelector::LoadFirstScenario(const std::vector<std::shared_ptr<Scenario>>& ordered) {
    if (ordered.empty() || !_currentChapter) return;
    SetCurrentScenario(ordered.front(), *_currentChapter);
}

void ScenarioSelector::SetCurrentScenario(std::shared_ptr<Scenario> scenario, Chapter& parentChapter) {
    if (!scenario) return;
    parentChapter.SetLastActiveScenario(*scenario);
    // Only authored levels take their number from the chapter's list; a sandbox level keeps the
    // one it already has. This has to happen before the pointer is moved from below.
    if (!scenario->IsSandboxScenario()) scenario->SetScenarioIndex(parentChapter.GetLevelIndex(scenario.get()));
    _currentScenario = std::move(scenario);
}

void ScenarioSelector::SetCurrentScenario(const std::shared_ptr<Character>& character, const CharacterLookData& look) {
    if (!_currentChapter) return;
    // Builds a new scenario on each call and leaves its index untouched here.
    auto scenario = _currentChapter->GenerateCreativeModeScenario(character, look);
    _currentChapter->SetLastActiveScenario(*scenario);
    _currentScenario = std::move(scenario);
}

void ScenarioSelector::SwitchToNextScenario(const LevelDesignConfig& levelDesign) {
    // Moves on only if SaveCompletion ran first; otherwise the unfinished level is still the first
    // one not done and is chosen again.
    if (_currentChapter) LoadCorrectScenario(*_currentChapter, levelDesign);
}

void ScenarioSelector::SaveCompletion() {
    if (!_currentChapter || !_currentScenario) return;
    auto& record = IO::Loaders::progress->ResolveChapterData(_currentChapter->chapterId);
    auto& done = record.completedScenarios;
    // Each id is stored once, so replaying a level does not raise the count that numbers sandbox
    // levels. Progress is saved either way.
    if (std::find(done.begin(), done.end(), _currentScenario->id) == done.end()) done.push_back(_currentScenario->id);
    IO::Loaders::SaveProgression();
}

int ScenarioSelector::CountCompletedScenarios() { return IO::Loaders::progress->CountCompletedScenarios(); }

}  // namespace Game
