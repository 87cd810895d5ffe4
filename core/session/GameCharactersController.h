#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/content/CharacterResult.h"
#include "engine/core/Ref.h"
#include "engine/routine/Coroutine.h"

namespace engine {
class GameObject;
class MonoBehaviour;
class Sprite;
class Texture;
class Transform;
}  // namespace engine

namespace Game {

class CharacterBase;
class Chapter;
class Character;
class CharacterResult;
class DreadSetData;
class Clipboard;
class Scenario;
class SculptableHair;
class SittingCharacter;
class StandingCharacter;

/// Creates, stages and removes the two customers of each session: the sitting one in the chair and the standing
/// one with the brief. Owned by GameManager; its routines run on GameManager.
class GameCharactersController {
public:
    /// Photographs a customer wearing its target look: one picture per camera point, in order; empty when the
    /// customer cannot be photographed (logged by the photographer).
    using Photographer = std::function<std::vector<std::shared_ptr<engine::Texture>>(engine::GameObject& customer)>;
    /// Where the pictures also go (the phone edition's new-customer screen and in-session panels).
    using PictureListener = std::function<void(const std::vector<std::shared_ptr<engine::Texture>>&)>;
    /// Told of every standing customer once it is set up and shown (the phone edition adds its greeting animator
    /// and turns the customer toward its player).
    using StandingCharacterListener = std::function<void(StandingCharacter&)>;

    GameCharactersController(engine::MonoBehaviour& routineHost, engine::Transform* sittingLocation,
                             engine::Transform* standingLocation);

    SittingCharacter* GetSittingCharacter() const { return _sitting.Get(); }
    StandingCharacter* GetStandingCharacter() const { return _standing.Get(); }
    /// The sitting customer's head hair when it is a SculptableHair.
    SculptableHair* CurrentActiveSculptableHair() const;

    /// A new customer arrives: both customers created, the brief prepared, the standing one shown.
    void SetupNewGame(const Chapter& chapter, const Scenario& scenario);
    /// Starts the session routine (the swap after the delay, the props ready one second later); its handle.
    engine::Coroutine OnStartGameSession(std::shared_ptr<Scenario> scenario, float delayBeforeShowCharacter);
    /// The worked look moves to the standing customer, who is shown; the sitting one hidden; the brief destroyed.
    void OnEndGameSession(const Scenario& currentScenario, int score);
    /// The creative-mode variant.
    void OnEndCreativeModeGameSession(const Scenario& currentScenario);
    /// Destroys both customers that exist.
    void Cleanup();
    /// The target look on photoCharacter, then its pictures; empty when it has no photo points.
    std::vector<std::shared_ptr<engine::Texture>> GetTargetTextures(SittingCharacter& photoCharacter,
                                                                    const Scenario& scenario);
    /// The look, props and dreads of one customer copied to another (creative: tattoos too).
    void TransferState(TargetResultType resultType, CharacterBase& from, CharacterBase& to, bool creative);
    /// Hair textures, then for tattoo or creative sessions the head, right-arm and left-arm tattoos, then the skin
    /// colour and the outfit.
    void TransferCharacterTextures(TargetResultType resultType, CharacterBase& from, CharacterBase& to, bool creative);
    /// from's live dreads as to's static preview (to's preview removed when from has none); nothing when either
    /// customer has no dread rig.
    void TransferCharacterDreads(CharacterBase& from, CharacterBase& to);
    /// The customer template of the chapter, instantiated under the sitting location (keeping its local
    /// placement) and initialised. Throws when the template is missing or holds no sitting customer.
    SittingCharacter* InstantiateSittingCharacter(const Character& character, const Chapter& chapter);
    /// The same at the standing location's world position, unrotated and without parent.
    StandingCharacter* InstantiateStandingCharacter(const Character& character, const Chapter& chapter);
    /// Destroys the standing customer's brief.
    void ClearClipboard(StandingCharacter& standing);
    /// The brief of a hairstyle level: the target pictures to the brief and to the picture listeners.
    void InitializeClipboardForHairstyle(SittingCharacter& photoCharacter, const Scenario& scenario,
                                         Clipboard* clipboard);
    /// The brief of a tattoo level: the target pictures with the first expected stencil's design to the brief only.
    void InitializeClipboardForTattoo(SittingCharacter& photoCharacter, const Scenario& scenario, Clipboard* clipboard);
    /// The design of the first stencil of names (stencil presets by resource name) that the content has, as a
    /// sprite of its whole tattooSprite texture; null when none has one. A name the content lacks, or a stencil
    /// without a design, is logged the first time and skipped.
    std::shared_ptr<engine::Sprite> TattooSprite(const std::vector<std::string>& names);
    /// Sandbox levels whose target carries dreads: the level's target gets its own copy of the dread set,
    /// recoloured from the target hair.
    void UpdateResultDreadColorFromHair(const Scenario& scenario, SittingCharacter& sitting);
    /// Starting looks with dreads: the hair under the dread roots is cleared on the sitting customer and the
    /// result handed to the standing customer's hair.
    void PrepareStartingDreadHairForStandingCharacter(SittingCharacter& sitting, StandingCharacter& standing,
                                                      const CharacterResult& expectedResult);

    /// Sets who takes the pictures (the scene's target-picture generator).
    void SetPhotographer(Photographer photographer) { _photographer = std::move(photographer); }
    /// Adds a listener of the brief's pictures.
    void AddPictureListener(PictureListener listener) { _pictureListeners.push_back(std::move(listener)); }
    /// Adds a listener of the standing customers that arrive.
    void AddStandingCharacterListener(StandingCharacterListener listener) {
        _standingListeners.push_back(std::move(listener));
    }

private:
    engine::Routine SessionRoutine(std::shared_ptr<Scenario> scenario, float delay);
    void InitializeClipboard(SittingCharacter& sitting, StandingCharacter& standing, const Scenario& scenario);

    engine::MonoBehaviour& _host;
    engine::Ref<engine::Transform> _sittingLocation, _standingLocation;
    engine::Ref<SittingCharacter> _sitting;
    engine::Ref<StandingCharacter> _standing;
    Photographer _photographer;
    std::vector<PictureListener> _pictureListeners;
    std::vector<StandingCharacterListener> _standingListeners;
    std::shared_ptr<const DreadSetData> _capturedDreads;  // shown as the standing customer's preview
    std::set<std::string> _reportedStencils;              // stencil names already logged as unusable
};

}  // namespace Game
