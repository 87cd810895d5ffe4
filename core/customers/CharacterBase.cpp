/*
 * Puts a scenario's look onto one customer: hair, outfit, skin colour, props and dreads are handed
 * in that order to whichever parts are present. Initialize has to run before props are shown or
 * moved, because it fills the slot list that the props controller works on. The skin colour,
 * outfit name and prop mask are kept here as well, so the static transfer functions and
 * TransferPropsFrom can hand them to another customer. Absent parts are skipped, while a dread rig
 * that is claimed but not found raises an exception.
 */
#include "core/customers/CharacterBase.h"

#include <stdexcept>

#include "core/content/Character.h"
#include "core/content/CharacterResult.h"
#include "core/content/Scenario.h"
#include "core/customers/CharacterEyes.h"
#include "core/customers/IDreadCharacter.h"
#include "core/scoring/Hair.h"
#include "core/scoring/SculptableHair.h"
#include "core/scoring/Skin.h"
#include "engine/render/MaterialResources.h"
#include "engine/core/GameObject.h"
#include "engine/io/Log.h"
#include "engine/math/Mathf.h"

namespace Game {

CharacterBase::~CharacterBase() = default;

void CharacterBase::Initialize() {
    _transform = GetTransform();
    for (InteractableMesh* part : Interactables())
        if (part) part->Init();
    _propsController.Init(*this);
    _isReady = true;
}

void CharacterBase::TransferPropsFrom(CharacterBase& from) {
    // The mask is taken over as a whole, while the slots receive what each source slot reports as
    // held. A kind of slot missing here therefore still counts in ShownProps.
    _shownProps = from.ShownProps();
    _propsController.TransferProps(from._propsController);
}

void CharacterBase::OnGameReady() {
    _gameReady = true;
    _propsController.OnGameReady();
}

IDreadCharacter* CharacterBase::FindDreadCharacter() {
    // The interface pointer alone cannot tell that its object was destroyed, so it is reused only
    // while the component reference still resolves. Otherwise the children are searched again.
    if (_dreadComponent && _dreadCharacter) return _dreadCharacter;
    _dreadCharacter = GetGameObject()->GetComponentInChildren<IDreadCharacter>(true);
    _dreadComponent = dynamic_cast<engine::Component*>(_dreadCharacter);
    // A rig that is not an engine component could not be watched for destruction, so it counts as
    // not found.
    if (!_dreadComponent) _dreadCharacter = nullptr;
    return _dreadCharacter;
}

IDreadCharacter& CharacterBase::DreadCharacter() {
    if (IDreadCharacter* dreads = FindDreadCharacter()) return *dreads;
    throw std::runtime_error("The " + GetGameObject()->Name() +
                             " character has no DreadCharacter object. Forgot to set it up?");
}

std::vector<InteractableMesh*> CharacterBase::Interactables() const {
    return {headHair.Get(), headSkin.Get(), rightArmSkin.Get(), leftArmSkin.Get(), bodySkin.Get()};
}

CharacterEyes* CharacterBase::Eyes() const { return GetGameObject()->GetComponentInChildren<CharacterEyes>(true); }

Skin* CharacterBase::GetSkinByType(SkinType type) const {
    switch (type) {
        case SkinType::Head:
            return headSkin.Get();
        case SkinType::RightArm:
            return rightArmSkin.Get();
        case SkinType::LeftArm:
            return leftArmSkin.Get();
    }
    // Reached only by a value outside the enum; the tattoo transfer treats the null like an absent
    // skin.
    return nullptr;
}

void CharacterBase::PlayEyesIdleAnimation() {
    if (auto* eyes = Eyes()) eyes->PlayIdleAnimation();
}

void CharacterBase::SetVisible(bool visible) {
    GetGameObject()->SetActive(visible);
    if (visible) PlayEyesIdleAnimation();
}

void CharacterBase::SetSkinColor(const engine::Color& color) {
    _skinColor = color;
    for (InteractableMesh* part : Interactables())
        if (part) part->SetSkinColor(color);
}

// Blends linearly from the colour held at the call. With red going from 0.2 to 0.6, a progress of
// 0.25 gives 0.2 + 0.4 * 0.25 = 0.3. Stopping the earlier tween first keeps two tweens from
// writing the colour in turn.
void CharacterBase::SmoothSetSkinColor(const engine::Color& finish, float time) {
    CancelSetSkinColorAction();
    // Copied because SetSkinColor overwrites _skinColor on every tween step; reading the member
    // inside the callback would move the starting point along.
    const engine::Color start = _skinColor;
    _changeSkinColorAction = engine::Tween::Value(0.0f, 1.0f, time, [this, start, finish](float p) {
                                 p = engine::Mathf::Clamp01(p);
                                 SetSkinColor(start + (finish - start) * p);
                             }).SetLink(this);
}

void CharacterBase::CancelSetSkinColorAction() { _changeSkinColorAction.Kill(); }

// The tween's callback captures this, so it must not run on after the customer is destroyed.
void CharacterBase::OnDestroyed() { CancelSetSkinColorAction(); }

void CharacterBase::SetBodyMaterial(const std::string& materialName) {
    if (materialName.empty()) return;
    auto material = engine::Resources::Load<engine::Material>(materialName);
    if (!material) return;  // logged by the loader
    // The name is stored even without a body skin, so TransferBodyMaterial can still pass the
    // outfit on. An empty name or a failed load returns earlier and leaves name and material as
    // they were.
    _bodyMaterialName = materialName;
    if (bodySkin) bodySkin->SetMaterial(material);
}

void CharacterBase::TransferBodyMaterial(CharacterBase& from, CharacterBase& to) {
    // A source whose outfit was never set passes an empty name, which leaves the target's outfit
    // unchanged.
    to.SetBodyMaterial(from.BodyMaterialName());
}

void CharacterBase::TransferHairTextures(HairType type, CharacterBase& from, CharacterBase& to) {
    if (type != HairType::Hair) throw std::out_of_range("hairType");
    Hair* source = from.GetHairByType(type);
    Hair* target = to.GetHairByType(type);
    if (!source || !target) return;
    target->UpdateHeightAndColorTexture(source->GetHeightTexture(), source->GetColorTexture());
}

void CharacterBase::TransferTattooTextures(SkinType type, CharacterBase& from, CharacterBase& to) {
    // SkinType has no value for bodySkin, so only head and arm tattoos can be moved this way.
    Skin* source = from.GetSkinByType(type);
    Skin* target = to.GetSkinByType(type);
    if (!source || !target) return;
    target->UpdateSkinTatooAndColorTexture(source->GetTattooTexture(), source->GetTattooPaintTexture());
}

void CharacterBase::LoadFromStartingLook(const Scenario& scenario, bool isEditorMode, bool preferPreviewDreads,
                                         bool exclusiveProps) {
    const auto& result = scenario.ExpectedResult();
    if (!result) return;
    // Hair comes before dreads because SetUpDreads may clear hair under the roots, and that has to
    // act on the newly loaded look.
    if (headHair) headHair->LoadFromStartingLook(result->startingLook);
    if (const auto& character = scenario.ScenarioCharacter())
        SetBodyMaterial(character->GetBodyMaterial(result->BodyMaterial()));
    SetSkinColor(result->SkinColor());
    ShowProps(result->startingLook.startingProps, exclusiveProps);
    // A look without dreads passes null, which removes dreads left over from an earlier look.
    SetUpDreads(result->startingLook.dreads ? &result->startingLook.dreads->data : nullptr, preferPreviewDreads,
                isEditorMode);
}

void CharacterBase::LoadFromScenarioResultLook(const Scenario& scenario, bool isEditorMode, bool preferPreviewDreads,
                                               bool exclusiveProps) {
    const auto& result = scenario.ExpectedResult();
    if (!result) return;
    // Hair, props and dreads come from the target item; outfit and skin colour come from the
    // result itself, as in the starting look.
    const ResultItem& target = result->TargetResult();
    if (headHair) headHair->LoadFromResultLook(target);
    if (const auto& character = scenario.ScenarioCharacter())
        SetBodyMaterial(character->GetBodyMaterial(result->BodyMaterial()));
    SetSkinColor(result->SkinColor());
    ShowProps(target.props, exclusiveProps);
    SetUpDreads(target.dreads ? &target.dreads->data : nullptr, preferPreviewDreads, isEditorMode);
}

void CharacterBase::ShowProps(PropID props, bool exclusiveView) {
    _shownProps = props;
    _propsController.ShowProps(props, exclusiveView);
}

void CharacterBase::SetUpDreads(const DreadSetData* dreadSet, bool preferPreviewDreads, bool isEditorMode) {
    // Checked before the rig is requested, since DreadCharacter throws when there is none.
    if (hasNoDreadSetup) return;
    IDreadCharacter& dreads = DreadCharacter();
    if (preferPreviewDreads || isEditorMode) {
        // Each branch removes the other form first, so switching between preview and live dreads
        // does not leave both on the customer.
        dreads.RemoveDreads();
        if (!dreadSet) {
            dreads.RemovePreview();
            return;
        }
        dreads.InitPreview(dreadSet);
    } else {
        dreads.RemovePreview();
        if (!dreadSet) {
            dreads.RemoveDreads();
            return;
        }
        dreads.CreateDreads(*dreadSet, false, nullptr);
    }
    // Both branches return on a null set, so dreadSet can be dereferenced from here on. A preview
    // outside the editor also gets this far and has the hair cleared.
    if (isEditorMode) return;
    if (auto* sculptable = dynamic_cast<SculptableHair*>(headHair.Get())) {
        dreads.ClearHairOnly(*dreadSet);
        sculptable->ForceExecutePaintCommands();
    }
}

}  // namespace Game
