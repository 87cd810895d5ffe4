#include "core/customers/CharacterBase.h"

#include <stdexcept>

#include "core/content/Character.h"
#include "core/content/CharacterResult.h"
#include "core/content/Scenario.h"
#include "core/customers/CharacterEyes.h"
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
    for (InteractableMesh* part : Interactables())
        if (part) part->Init();
    InitPropSlots();
    _isReady = true;
}

void CharacterBase::InitPropSlots() {
    if (_propSlotsInitialized) return;
    _propSlotsInitialized = true;
    for (ICharacterPropSlot* slot : GetGameObject()->GetComponentsInChildren<ICharacterPropSlot>(true)) {
        auto* component = dynamic_cast<engine::Component*>(slot);
        if (!component) continue;
        _propSlots.push_back({engine::Ref<engine::Component>(component), slot});
        slot->SetPropGroup(PropsGroup());
        slot->InitSlot(GetGameObject()->Name());
    }
}

template <class F>
void CharacterBase::ForEachPropSlot(F&& f) const {
    for (const auto& entry : _propSlots)
        if (entry.component) f(*entry.slot);
}

void CharacterBase::TransferPropsFrom(CharacterBase& from) {
    _shownProps = from.ShownProps();
    from.ForEachPropSlot([this](ICharacterPropSlot& source) {
        ForEachPropSlot([&source](ICharacterPropSlot& own) {
            if (own.SlotKind() == source.SlotKind()) own.ShowSlotProps(source.HeldProps(), false);
        });
    });
}

void CharacterBase::OnGameReady() {
    _gameReady = true;
    ForEachPropSlot([](ICharacterPropSlot& slot) { slot.OnSlotGameReady(); });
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

void CharacterBase::SmoothSetSkinColor(const engine::Color& finish, float time) {
    CancelSetSkinColorAction();
    const engine::Color start = _skinColor;
    _changeSkinColorAction = engine::Tween::Value(0.0f, 1.0f, time, [this, start, finish](float p) {
                                 p = engine::Mathf::Clamp01(p);
                                 SetSkinColor(start + (finish - start) * p);
                             }).SetLink(this);
}

void CharacterBase::CancelSetSkinColorAction() { _changeSkinColorAction.Kill(); }

void CharacterBase::OnDestroyed() { CancelSetSkinColorAction(); }

void CharacterBase::SetBodyMaterial(const std::string& materialName) {
    if (materialName.empty()) return;
    auto material = engine::Resources::Load<engine::Material>(materialName);
    if (!material) return;  // logged by the loader
    _bodyMaterialName = materialName;
    if (bodySkin) bodySkin->SetMaterial(material);
}

void CharacterBase::TransferBodyMaterial(CharacterBase& from, CharacterBase& to) {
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
    Skin* source = from.GetSkinByType(type);
    Skin* target = to.GetSkinByType(type);
    if (!source || !target) return;
    target->UpdateSkinTatooAndColorTexture(source->GetTattooTexture(), source->GetTattooPaintTexture());
}

void CharacterBase::LoadFromStartingLook(const Scenario& scenario, bool, bool, bool exclusiveProps) {
    const auto& result = scenario.ExpectedResult();
    if (!result) return;
    if (headHair) headHair->LoadFromStartingLook(result->startingLook);
    if (const auto& character = scenario.ScenarioCharacter())
        SetBodyMaterial(character->GetBodyMaterial(result->BodyMaterial()));
    SetSkinColor(result->SkinColor());
    ShowProps(result->startingLook.startingProps, exclusiveProps);
    SetUpDreads(false);
}

void CharacterBase::LoadFromScenarioResultLook(const Scenario& scenario, bool, bool, bool exclusiveProps) {
    const auto& result = scenario.ExpectedResult();
    if (!result) return;
    const ResultItem& target = result->TargetResult();
    if (headHair) headHair->LoadFromResultLook(target);
    if (const auto& character = scenario.ScenarioCharacter())
        SetBodyMaterial(character->GetBodyMaterial(result->BodyMaterial()));
    SetSkinColor(result->SkinColor());
    ShowProps(target.props, exclusiveProps);
    SetUpDreads(false);
}

void CharacterBase::ShowProps(PropID props, bool exclusiveView) {
    _shownProps = props;
    ForEachPropSlot([props, exclusiveView](ICharacterPropSlot& slot) { slot.ShowSlotProps(props, exclusiveView); });
}

void CharacterBase::SetUpDreads(bool) {
    if (hasNoDreadSetup) return;
    // The dread rig lives in the dreads subsystem; a customer that claims one without it is a set-up fault.
    throw std::runtime_error("The " + GetGameObject()->Name() +
                             " character has no DreadCharacter object. Forgot to set it up?");
}

}  // namespace Game
