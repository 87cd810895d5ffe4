/*
 * Holds a new session back until a customer has been chosen. SetupNewGameSession shows the picker
 * and hides the begin text on the background sphere; PickCharacter reverses both and hands the
 * choice on to the scenarios, the game manager and analytics. AutoPickCharacter only chooses at
 * random and then takes the same path. The picker, the sphere and both global managers may be
 * absent, and each of those steps is then skipped.
 */
#include "core/session/CreativeModeManager.h"

#include "core/analytics/GameplayEventSenders.h"
#include "core/content/Chapter.h"
#include "core/content/Character.h"
#include "core/session/GameManager.h"
#include "core/shell/GlobalManager.h"
#include "engine/core/GameObject.h"
#include "engine/io/Log.h"
#include "engine/math/Random.h"

namespace Game {

ICharacterSelection* CreativeModeManager::CharacterSelection() const {
    return GetGameObject()->GetComponentInChildren<ICharacterSelection>(true);
}

void CreativeModeManager::SetupNewGameSession() {
    _pickerShown = true;
    if (ICharacterSelection* picker = CharacterSelection()) picker->SetVisible(true);
    if (BackgroundSphere* sphere = _backgroundSphere.Value()) sphere->SetSessionBeginTextVisible(false);
}

void CreativeModeManager::PickCharacter(const std::shared_ptr<Character>& character,
                                        const CharacterLookData& startingLook) {
    if (!character) {
        engine::Log::Warning("CreativeModeManager: no customer was picked", this);
        return;
    }
    // The scenario is stored before the game manager sets up the customer, so the pick is already
    // the current one by then.
    if (GlobalManager* global = GlobalManager::Instance())
        global->Scenarios().SetCurrentScenario(character, startingLook);
    _pickerShown = false;
    if (ICharacterSelection* picker = CharacterSelection()) picker->SetVisible(false);
    if (BackgroundSphere* sphere = _backgroundSphere.Value()) sphere->SetSessionBeginTextVisible(true);
    if (GameManager* manager = GameManager::Instance()) manager->SetupNewGameSessionCharacter();
    Lumbrix::Analytics::PickCustomerAnalytics::TrackEvent(*character, startingLook);
}

void CreativeModeManager::AutoPickCharacter() {
    GlobalManager* global = GlobalManager::Instance();
    const auto chapter = global ? global->CurrentChapter() : nullptr;
    if (!chapter || !chapter->Characters() || chapter->Characters()->AllCharacters().empty()) {
        engine::Log::Warning("CreativeModeManager: the current chapter has no customers to pick from", this);
        return;
    }
    const auto& characters = chapter->Characters()->AllCharacters();
    // The check above ensures at least one customer, so the range is not empty and the draw gives
    // a usable index.
    const auto character =
            characters[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(characters.size())))];
    PickCharacter(character, chapter->GetRandomCharacterLookData(*character));
}

}  // namespace Game
