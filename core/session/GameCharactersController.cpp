/*
 * Carries a customer through a session as a pair: a sitting one that is worked on and a standing
 * one that presents the brief and the outcome. SetupNewGame replaces any earlier pair, has the
 * sitting customer photographed in the target look when the level has a brief, and puts the
 * standing one in the starting look. The session routine later swaps their visibility, and the
 * end-of-session calls copy the worked look to the standing customer before swapping again. Setup
 * has to come first, since the later steps do nothing unless the customers they need exist.
 */
#include "core/session/GameCharactersController.h"

#include <stdexcept>

#include "core/content/Chapter.h"
#include "core/content/Character.h"
#include "core/content/Scenario.h"
#include "core/customers/Clipboard.h"
#include "core/customers/IDreadCharacter.h"
#include "core/customers/SittingCharacter.h"
#include "core/customers/StandingCharacter.h"
#include "core/scoring/SculptableHair.h"
#include "core/scoring/Skin.h"
#include "core/scoring/TattooStencilPreset.h"
#include "core/session/GameManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/content/Resources.h"
#include "engine/io/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/routine/Wait.h"

namespace Game {

namespace {

// Common path for both kinds of customer: T selects the component to look for, and instantiate
// decides the placement. A copy without that component is destroyed before the throw, so an
// unsuitable template leaves no stray object in the scene. Initialize runs before the pointer is
// handed out, so callers get a customer that is ready to be dressed.
template <class T>
T* Spawn(const engine::Ref<engine::GameObject>& templ, const char* what, const Character& character,
         const std::function<engine::GameObject*(const engine::GameObject&)>& instantiate) {
    if (!templ) throw std::runtime_error("Character " + character.Name() + " has no " + what + " customer template");
    engine::GameObject* object = instantiate(*templ);
    T* customer = object ? object->GetComponent<T>() : nullptr;
    if (!customer) {
        engine::Object::Destroy(object);
        throw std::runtime_error("The " + std::string(what) + " template of " + character.Name() + " has no " +
                                 (std::is_same_v<T, SittingCharacter> ? "SittingCharacter" : "StandingCharacter"));
    }
    customer->Initialize();
    return customer;
}

}  // namespace

GameCharactersController::GameCharactersController(engine::MonoBehaviour& routineHost,
                                                   engine::Transform* sittingLocation,
                                                   engine::Transform* standingLocation)
    : _host(routineHost), _sittingLocation(sittingLocation), _standingLocation(standingLocation) {}

SculptableHair* GameCharactersController::CurrentActiveSculptableHair() const {
    return _sitting ? _sitting->GetSculptableHair() : nullptr;
}

SittingCharacter* GameCharactersController::InstantiateSittingCharacter(const Character& character,
                                                                        const Chapter& chapter) {
    engine::Transform* parent = _sittingLocation.Get();
    return Spawn<SittingCharacter>(
            character.GetSittingCharacterTemplate(chapter.ChapterId()), "sitting", character,
            [parent](const engine::GameObject& t) { return engine::Object::Instantiate(&t, parent, false); });
}

StandingCharacter* GameCharactersController::InstantiateStandingCharacter(const Character& character,
                                                                          const Chapter& chapter) {
    const engine::Vector3 at = _standingLocation ? _standingLocation->Position() : engine::Vector3::Zero();
    return Spawn<StandingCharacter>(character.GetStandingCharacterTemplate(chapter.ChapterId()), "standing", character,
                                    [at](const engine::GameObject& t) {
                                        return engine::Object::Instantiate(&t, at, engine::Quaternion::Identity());
                                    });
}

void GameCharactersController::SetupNewGame(const Chapter& chapter, const Scenario& scenario) {
    engine::Log::Info("Setting up character for scenario: " + scenario.ID());
    // Set up again without a cleanup (a second new-customer call): the earlier pair would stay in the salon.
    Cleanup();
    const auto& character = scenario.ScenarioCharacter();
    if (!character) throw std::runtime_error("Scenario " + scenario.ID() + " has no customer");
    // Each customer is stored as soon as it exists: if creating the standing one throws, the
    // sitting one is still referenced and the next Cleanup removes it.
    _sitting = InstantiateSittingCharacter(*character, chapter);
    _standing = InstantiateStandingCharacter(*character, chapter);
    const auto& expected = scenario.ExpectedResult();
    if (scenario.IsSandboxScenario()) {
        // Done before the brief is prepared, because it replaces the scenario's target dreads, and
        // the pictures are taken from the look that the scenario then holds.
        UpdateResultDreadColorFromHair(scenario, *_sitting);
        if (expected && expected->startingLook.dreads)
            engine::Log::Error(
                    "Sandbox scenarios dreads in starting look are not properly supported and should be avoided. "
                    "Scenario ID: " +
                    scenario.ID());
    }
    const bool creative = GameManager::IsCreativeMode();
    if (creative || chapter.IsSpecialEvent())
        ClearClipboard(*_standing);
    else
        InitializeClipboard(*_sitting, *_standing, scenario);
    _standing->LoadFromStartingLook(scenario, false, true, false);
    // Must follow the standing customer's own starting look, whose hair height and colour it
    // replaces with textures prepared on the sitting customer. It must also follow the brief,
    // which dresses the sitting customer in the target look.
    if (expected) PrepareStartingDreadHairForStandingCharacter(*_sitting, *_standing, *expected);
    _sitting->SetVisible(false);
    if (!creative) {
        _standing->SetVisible(true);
        _standing->ShowClipboard();
    }
    _standing->ShowSpawnFx();
    for (auto& listener : _standingListeners)
        if (_standing) listener(*_standing);
}

void GameCharactersController::ClearClipboard(StandingCharacter& standing) {
    if (auto* clipboard = standing.GetClipboard()) clipboard->Destroy();
}

void GameCharactersController::InitializeClipboard(SittingCharacter& sitting, StandingCharacter& standing,
                                                   const Scenario& scenario) {
    Clipboard* clipboard = standing.GetClipboard();
    const auto& result = scenario.ExpectedResult();
    // A scenario without an expected result is handled as a hairstyle level, here and in
    // OnEndGameSession.
    const TargetResultType type = result ? result->TargetResultType() : TargetResultType::Hairstyle;
    switch (type) {
        case TargetResultType::Hairstyle:
            InitializeClipboardForHairstyle(sitting, scenario, clipboard);
            break;
        case TargetResultType::Tattoo:
            InitializeClipboardForTattoo(sitting, scenario, clipboard);
            break;
        default:
            throw std::out_of_range("TargetResultType " + std::to_string(static_cast<int>(type)));
    }
    if (clipboard) clipboard->Init();
}

void GameCharactersController::InitializeClipboardForHairstyle(SittingCharacter& photoCharacter,
                                                               const Scenario& scenario, Clipboard* clipboard) {
    auto textures = GetTargetTextures(photoCharacter, scenario);
    if (textures.empty()) {
        engine::Log::Error("InitializeClipboard TargetTextures are null or empty");
        return;
    }
    // Listeners come before the clipboard because the next line moves the list away. They are told
    // even when the customer has no clipboard.
    for (auto& listener : _pictureListeners) listener(textures);
    if (clipboard) clipboard->SetResultTextures(std::move(textures));
}

void GameCharactersController::InitializeClipboardForTattoo(SittingCharacter& photoCharacter, const Scenario& scenario,
                                                            Clipboard* clipboard) {
    const auto& result = scenario.ExpectedResult();
    if (!result || result->tattooTargetResult.expectedTattoos.empty()) {
        engine::Log::Error("InitializeClipboard expectedTattoos are null or empty");
        return;
    }
    auto textures = GetTargetTextures(photoCharacter, scenario);
    if (textures.empty()) {
        engine::Log::Error("InitializeClipboard TargetTextures are null or empty");
        return;
    }
    if (clipboard)
        clipboard->SetResultTextures(std::move(textures), TattooSprite(result->tattooTargetResult.expectedTattoos));
}

// Returns at the first usable name and looks no further. With names A and B where A is missing,
// the first call logs A, records it and builds the sprite from B; later calls pass over A
// silently. The record outlives Cleanup, so a rejected name is not tried again for as long as this
// controller exists.
std::shared_ptr<engine::Sprite> GameCharactersController::TattooSprite(const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        if (_reportedStencils.contains(name)) continue;
        // Looked up before loading, so that a missing stencil is reported here, once, rather than by every load.
        const char* problem = "is not in the content";
        std::shared_ptr<engine::Texture2D> design;
        if (engine::Resources::Find(name, {".json"})) {
            const auto preset = engine::Resources::Load<TattooStencilPreset>(name);
            // Each stage narrows the reason given in the log: not found, found but unreadable, or
            // read but without a texture. The wording is used only when design stays null.
            problem = preset ? "has no tattooSprite" : "cannot be read";
            if (preset) design = preset->tattooSprite;
        }
        if (!design) {
            engine::Log::Error("InitializeClipboard tattoo stencil \"" + name + "\" " + problem +
                               "; the brief skips it");
            _reportedStencils.insert(name);
            continue;
        }
        const engine::Rect whole(0, 0, static_cast<float>(design->Width()), static_cast<float>(design->Height()));
        return std::make_shared<engine::Sprite>(design, whole, engine::Vector2(0.5f, 0.5f), 100.0f, name);
    }
    return nullptr;
}

void GameCharactersController::UpdateResultDreadColorFromHair(const Scenario& scenario, SittingCharacter& sitting) {
    const auto& result = scenario.ExpectedResult();
    if (!result || !result->TargetResult().dreads) return;
    ResultItem& target = result->TargetResult();
    // The hair has to wear the target look first, as it is the source from which the dread colours
    // are taken further down.
    if (Hair* hair = sitting.HeadHair()) {
        hair->TryToActivatePaintableTexture();
        hair->LoadFromResultLook(target);
    }
    // The level's own copy: the authored asset keeps its colours for the next level drawn from it.
    target.dreads = DreadSetDataAsset::DeepClone(target.dreads);
    if (sitting.HasNoDreadSetup()) return;
    sitting.DreadCharacter().UpdateDreadColorFromHair(target.dreads->data);
}

// Uses the sitting customer as a workbench: its hair takes the starting look, loses the hair under
// the dreads, and the resulting height and colour textures go to the standing customer. The
// session routine dresses the sitting one again, so nothing done here has to be undone.
void GameCharactersController::PrepareStartingDreadHairForStandingCharacter(SittingCharacter& sitting,
                                                                            StandingCharacter& standing,
                                                                            const CharacterResult& expectedResult) {
    const auto& dreads = expectedResult.startingLook.dreads;
    if (!dreads) return;
    sitting.ActivatePaintableTextures();
    Hair* hair = sitting.HeadHair();
    if (hair) hair->LoadFromStartingLook(expectedResult.startingLook);
    if (!sitting.HasNoDreadSetup()) sitting.DreadCharacter().ClearHairOnly(dreads->data);
    // Carries out the pending paint work now, so that the textures read below already include the
    // clearing.
    if (auto* sculptable = sitting.GetSculptableHair()) sculptable->ForceExecutePaintCommands();
    if (hair)
        if (Hair* target = standing.HeadHair())
            target->UpdateHeightAndColorTexture(hair->GetHeightTexture(), hair->GetColorTexture());
}

std::vector<std::shared_ptr<engine::Texture>> GameCharactersController::GetTargetTextures(
        SittingCharacter& photoCharacter, const Scenario& scenario) {
    // The look goes on before the photographer is checked, so the sitting customer wears the
    // target look after this call even when no pictures come back. Setup then hides it, and the
    // session routine replaces the look with the starting one.
    photoCharacter.LoadFromScenarioResultLook(scenario, false, true, false);
    if (!_photographer) {
        engine::Log::Warning("No target-picture generator in the scene; the brief shows no pictures");
        return {};
    }
    return _photographer(*photoCharacter.GetGameObject());
}

engine::Coroutine GameCharactersController::OnStartGameSession(std::shared_ptr<Scenario> scenario,
                                                               float delayBeforeShowCharacter) {
    return _host.StartCoroutine(SessionRoutine(std::move(scenario), delayBeforeShowCharacter));
}

// The scenario is taken by value so that the coroutine shares its ownership across the waits; with
// a reference, the object could be gone on resuming.
engine::Routine GameCharactersController::SessionRoutine(std::shared_ptr<Scenario> scenario, float delay) {
    // A delay of zero or less still waits one frame, so the swap never happens within the call
    // that starts the session.
    if (delay > 0.0f)
        co_await engine::Wait::Seconds(delay);
    else
        co_await engine::Wait::NextFrame();
    // Cleanup may have emptied the references during the wait, so they are tested after resuming;
    // the last step tests again for the same reason.
    if (!_sitting || !scenario) co_return;
    if (_standing) _standing->SetVisible(false);
    _sitting->SetVisible(true);
    _sitting->ActivatePaintableTextures();
    _sitting->LoadFromStartingLook(*scenario, false, false, true);
    _sitting->SetupChairGrabbables();
    // Only sculptable hair receives the desired result; with another hair type, or a scenario
    // without an expected result, the session goes on without it.
    if (auto* hair = CurrentActiveSculptableHair(); hair && scenario->ExpectedResult())
        hair->AssignDesiredResult(*scenario->ExpectedResult());
    co_await engine::Wait::Seconds(1.0f);
    if (_sitting) _sitting->OnGameReady();
}

void GameCharactersController::TransferState(TargetResultType resultType, CharacterBase& from, CharacterBase& to,
                                             bool creative) {
    TransferCharacterTextures(resultType, from, to, creative);
    to.TransferPropsFrom(from);
    TransferCharacterDreads(from, to);
}

void GameCharactersController::TransferCharacterTextures(TargetResultType resultType, CharacterBase& from,
                                                         CharacterBase& to, bool creative) {
    CharacterBase::TransferHairTextures(CharacterBase::HairType::Hair, from, to);
    // The creative flag is needed in addition to the type, because OnEndCreativeModeGameSession
    // passes Hairstyle as the type and still has the tattoos carried over.
    if (resultType == TargetResultType::Tattoo || creative)
        for (auto type :
             {CharacterBase::SkinType::Head, CharacterBase::SkinType::RightArm, CharacterBase::SkinType::LeftArm})
            CharacterBase::TransferTattooTextures(type, from, to);
    CharacterBase::TransferSkinColor(from, to);
    CharacterBase::TransferBodyMaterial(from, to);
}

void GameCharactersController::TransferCharacterDreads(CharacterBase& from, CharacterBase& to) {
    if (from.HasNoDreadSetup() || to.HasNoDreadSetup()) return;
    IDreadCharacter* source = from.FindDreadCharacter();
    IDreadCharacter* target = to.FindDreadCharacter();
    if (!source || !target) return;
    if (!source->CheckHasDreads()) {
        target->RemovePreview();
        return;
    }
    // The preview keeps showing the set it was given: hold the captured set for the customer's life.
    _capturedDreads = DreadSetData::Capture(*source);
    target->InitPreview(_capturedDreads.get());
}

void GameCharactersController::OnEndGameSession(const Scenario& currentScenario, int) {
    if (!_sitting || !_standing) return;
    const auto& result = currentScenario.ExpectedResult();
    TransferState(result ? result->TargetResultType() : TargetResultType::Hairstyle, *_sitting, *_standing, false);
    _sitting->SetVisible(false);
    if (auto* clipboard = _standing->GetClipboard()) clipboard->Destroy();
    _standing->SetVisible(true);
    _standing->PlayEyesIdleAnimation();
}

// No brief is destroyed here, because SetupNewGame has already cleared it in creative mode.
void GameCharactersController::OnEndCreativeModeGameSession(const Scenario&) {
    if (!_sitting || !_standing) return;
    TransferState(TargetResultType::Hairstyle, *_sitting, *_standing, true);
    _sitting->SetVisible(false);
    _standing->SetVisible(true);
    _standing->PlayEyesIdleAnimation();
    _standing->ShowStandupCreativeMode();
}

void GameCharactersController::Cleanup() {
    if (_sitting) engine::Object::Destroy(_sitting->GetGameObject());
    if (_standing) engine::Object::Destroy(_standing->GetGameObject());
    // Emptied at once, so that a waiting session routine finds no customer when it resumes,
    // whenever the objects themselves go.
    _sitting.Reset();
    _standing.Reset();
    // Released after the customers, since the standing one's preview was given a bare pointer to
    // this set.
    _capturedDreads.reset();
}

}  // namespace Game
