#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/content/PropID.h"
#include "core/customers/CharacterPropsController.h"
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
class DreadSetData;
class IDreadCharacter;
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
    void SetIsReady(bool ready) { _isReady = ready; }
    Skin* BodySkin() const { return bodySkin.Get(); }
    void SetBodySkin(Skin* skin) { bodySkin = skin; }
    Skin* HeadSkin() const { return headSkin.Get(); }
    void SetHeadSkin(Skin* skin) { headSkin = skin; }
    Skin* RightArmSkin() const { return rightArmSkin.Get(); }
    void SetRightArmSkin(Skin* skin) { rightArmSkin = skin; }
    Skin* LeftArmSkin() const { return leftArmSkin.Get(); }
    void SetLeftArmSkin(Skin* skin) { leftArmSkin = skin; }
    Hair* HeadHair() const { return headHair.Get(); }
    void SetHeadHair(Hair* hair) { headHair = hair; }
    /// The customer's transform, cached by Initialize.
    engine::Transform* Transform() const { return _transform.Get(); }
    /// headHair, headSkin, rightArmSkin, leftArmSkin, bodySkin; absent ones are null.
    std::vector<InteractableMesh*> Interactables() const;
    bool HasNoDreadSetup() const { return hasNoDreadSetup; }
    /// The dread rig among the children (cached); throws std::runtime_error when there is none.
    IDreadCharacter& DreadCharacter();
    /// The same, or null when there is none (no exception).
    IDreadCharacter* FindDreadCharacter();
    /// The customer's prop slots.
    std::vector<ICharacterPropSlot*> PropSlots() const { return _propsController.PropSlots(); }
    CharacterPropsController& PropsController() { return _propsController; }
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
    /// Dreads of a look: none without a dread rig; otherwise a static preview (preferPreviewDreads or the editor)
    /// or live dreads, and outside the editor the hair under their roots cleared on a sculptable hair. A null set
    /// removes both forms. Throws when the customer claims a dread rig and has none.
    void SetUpDreads(const DreadSetData* dreadSet, bool preferPreviewDreads, bool isEditorMode);

    ENGINE_FIELDS(CharacterBase, hasNoDreadSetup, bodySkin, headHair, headSkin, rightArmSkin, leftArmSkin)

protected:
    void OnDestroyed() override;

private:
    engine::Color _skinColor{1, 1, 1, 1};
    engine::Tween _changeSkinColorAction;
    std::string _bodyMaterialName;
    PropID _shownProps = PropID::None;
    CharacterPropsController _propsController;
    engine::Ref<engine::Transform> _transform;
    engine::Ref<engine::Component> _dreadComponent;  // to know the cached rig still exists
    IDreadCharacter* _dreadCharacter = nullptr;
    bool _isReady = false;
    bool _gameReady = false;
};

}  // namespace Game
