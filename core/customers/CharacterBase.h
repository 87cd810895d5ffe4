#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/content/PropID.h"
#include "core/customers/ICharacterPropSlot.h"
#include "core/scoring/Hair.h"
#include "core/scoring/Skin.h"
#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/tween/Tween.h"

namespace engine {
class Material;
}

namespace Game {

class CharacterEyes;
class Hair;
class InteractableMesh;
class Scenario;
class Skin;

/// A customer in the salon (standing with the brief, or sitting in the chair): knows its paintable parts (hair, head,
/// arms, body), their skin colour and outfit, and loads a starting or a target look onto them.
class CharacterBase : public engine::MonoBehaviour {
public:
    enum class SkinType : int { Head = 0, RightArm = 1, LeftArm = 2 };
    enum class HairType : int { Hair = 0 };

    bool hasNoDreadSetup = true;  ///< the customer has no dread rig; the dread steps are skipped
    engine::Ref<Skin> bodySkin;   ///< carries the outfit material
    engine::Ref<Hair> headHair;   ///< a SculptableHair on the sitting customer
    engine::Ref<Skin> headSkin, rightArmSkin, leftArmSkin;

    ~CharacterBase() override;

    /// Props group of the customer's prop slots (sitting 1, standing 2).
    virtual int PropsGroup() const = 0;
    /// Caches the transform, initialises every present paintable part, then IsReady.
    virtual void Initialize();

    bool IsReady() const { return _isReady; }
    Skin* BodySkin() const { return bodySkin.Get(); }
    Skin* HeadSkin() const { return headSkin.Get(); }
    Hair* HeadHair() const { return headHair.Get(); }
    /// headHair, headSkin, rightArmSkin, leftArmSkin, bodySkin; absent ones are null.
    std::vector<InteractableMesh*> Interactables() const;
    bool HasNoDreadSetup() const { return hasNoDreadSetup; }
    /// The eyes among the children (null without).
    CharacterEyes* Eyes() const;
    Skin* GetSkinByType(SkinType type) const;
    Hair* GetHairByType(HairType type) const { return type == HairType::Hair ? headHair.Get() : nullptr; }
    void PlayEyesIdleAnimation();
    /// Activates or deactivates the customer; when shown also plays the eyes' idle animation.
    void SetVisible(bool visible);
    engine::Color SkinColor() const { return _skinColor; }
    /// Stores the colour and sets it on every present part.
    void SetSkinColor(const engine::Color& color);
    void ApplyCurrentSkinColor() { SetSkinColor(_skinColor); }
    /// Tweens the skin colour from the current one to finish over time seconds (a running tween stops first).
    void SmoothSetSkinColor(const engine::Color& finish, float time);
    void CancelSetSkinColorAction();
    /// The outfit material on the body skin (a missing resource name is logged and keeps the current one).
    void SetBodyMaterial(const std::string& materialName);
    /// The name of the outfit material set last (empty before).
    const std::string& BodyMaterialName() const { return _bodyMaterialName; }

    static void TransferBodyMaterial(CharacterBase& from, CharacterBase& to);
    static void TransferSkinColor(CharacterBase& from, CharacterBase& to) { to.SetSkinColor(from.SkinColor()); }
    /// The source hair's current height and colour textures into the target's hair (when it has one). Throws
    /// std::out_of_range for a hair type other than Hair.
    static void TransferHairTextures(HairType type, CharacterBase& from, CharacterBase& to);
    /// The source skin's tattoo textures into the target skin of the same type, when both exist.
    static void TransferTattooTextures(SkinType type, CharacterBase& from, CharacterBase& to);

    /// Head hair, outfit, skin colour, props and dreads of the scenario's starting look.
    void LoadFromStartingLook(const Scenario& scenario, bool isEditorMode, bool preferPreviewDreads,
                              bool exclusiveProps);
    /// The same with the effective target look.
    void LoadFromScenarioResultLook(const Scenario& scenario, bool isEditorMode, bool preferPreviewDreads,
                                    bool exclusiveProps);
    /// The props of props shown on every prop slot of the customer (the mask is kept).
    void ShowProps(PropID props, bool exclusiveView);
    /// For each prop slot of from, the props it holds shown on this customer's slots of the same kind.
    void TransferPropsFrom(CharacterBase& from);
    PropID ShownProps() const { return _shownProps; }
    /// The props are told the game is ready.
    void OnGameReady();
    bool GameReadyToldToProps() const { return _gameReady; }

    ENGINE_FIELDS(CharacterBase, hasNoDreadSetup, bodySkin, headHair, headSkin, rightArmSkin, leftArmSkin)

protected:
    void OnDestroyed() override;

private:
    /// Without a dread rig nothing; a customer that claims one needs its DreadCharacter (throws without).
    void SetUpDreads(bool hasDreadSet);
    /// Gives each prop slot below the customer its props group and the customer's name (once).
    void InitPropSlots();
    template <class F>
    void ForEachPropSlot(F&& f) const;

    engine::Color _skinColor{1, 1, 1, 1};
    engine::Tween _changeSkinColorAction;
    std::string _bodyMaterialName;
    PropID _shownProps = PropID::None;
    struct PropSlotEntry {
        engine::Ref<engine::Component> component;  // to know the slot still exists
        ICharacterPropSlot* slot = nullptr;
    };
    std::vector<PropSlotEntry> _propSlots;
    bool _propSlotsInitialized = false;
    bool _isReady = false;
    bool _gameReady = false;
};

}  // namespace Game
