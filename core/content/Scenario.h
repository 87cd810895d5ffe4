#pragma once

#include <memory>
#include <string>

#include "core/content/CharacterResult.h"
#include "core/content/ToolId.h"
#include "engine/content/Resources.h"

namespace Game {

class Character;
struct LevelConfig;

/// One level: a customer type with its expected result.
class Scenario : public engine::DataAsset {
public:
    static constexpr std::string_view TypeName() { return "Scenario"; }

    std::shared_ptr<Character> scenarioCharacter;
    std::shared_ptr<CharacterResult> expectedResult;
    std::string id;  ///< names the level in the remote level order and the completion list
    Game::BetterLookData betterLookData;
    ToolId tutorialTool;  ///< type None: no pick-tool tutorial

    const std::shared_ptr<Character>& ScenarioCharacter() const { return scenarioCharacter; }  ///< customer type
    void SetScenarioCharacter(std::shared_ptr<Character> value) { scenarioCharacter = std::move(value); }  ///< sets it
    const std::shared_ptr<CharacterResult>& ExpectedResult() const { return expectedResult; }  ///< the result
    void SetExpectedResult(std::shared_ptr<CharacterResult> value) { expectedResult = std::move(value); }  ///< sets it
    const std::string& ID() const { return id; }                                                           ///< level id
    void SetID(std::string value) { id = std::move(value); }                                               ///< sets it
    bool IsSandboxScenario() const { return _isSandbox; }                          ///< generated endless level
    void SetIsSandboxScenario(bool value) { _isSandbox = value; }                  ///< marks it
    int ScenarioIndex() const { return _scenarioIndex; }                           ///< level number; -1 until chosen
    void SetScenarioIndex(int value) { _scenarioIndex = value; }                   ///< sets it
    const Game::BetterLookData& BetterLookData() const { return betterLookData; }  ///< better-look offer
    const ToolId& TutorialTool() const { return tutorialTool; }                    ///< tutorial tool
    /// The level record of this scenario: its name, id and effective thresholds; betterLookProp "None".
    LevelConfig ToConfig() const;

    ENGINE_FIELDS(Scenario, scenarioCharacter, expectedResult, id, betterLookData, tutorialTool)

private:
    bool _isSandbox = false;
    int _scenarioIndex = -1;
};

}  // namespace Game
