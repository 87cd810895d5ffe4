/*
 * Runs one customer card: a preview customer rendered to a texture, two side panels for skin tone
 * and outfit, and the click that picks the customer. Setup fills the card and leaves a still
 * image; hovering switches to rendering every frame and opens the side panels, and leaving
 * reverses this after a delay. Hover of the zone and both side panels is merged in the card's
 * HoverData, which OnFrame evaluates. Cleanup releases the customer and texture and runs before
 * each new Setup, on hiding and on destruction.
 */
#include "vr_menus/picker/CharacterSelectionPanel.h"

#include "core/customers/Clipboard.h"
#include "core/customers/StandingCharacter.h"
#include "core/customers/TextureHelper.h"
#include "core/scoring/Hair.h"
#include "core/session/CreativeModeManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/io/Log.h"
#include "engine/math/Random.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Text.h"
#include "vr_framework/ui/PointerEvents.h"
#include "vr_menus/widgets/ButtonFeedbacksConfig.h"

namespace Game {

void CharacterSelectionPanel::Initialize() {
    // Setup calls this each time the card is reused, and hooking again would make every hover and
    // click count twice.
    if (_initialized) return;
    _initialized = true;
    _audioSource = GetComponent<engine::AudioSource>();
    _previewCamera = GetComponentInChildren<CharacterPreviewCamera>(true);
    if (Voq::PointerEvents* zone = clickZone.Get()) {
        _zoneEnter = zone->OnPointerEnterEvent.AddListener(
                [this](engine::PointerEventData*) { HoverData.AddHoverEnterEvent(); });
        _zoneExit = zone->OnPointerExitEvent.AddListener(
                [this](engine::PointerEventData*) { HoverData.AddHoverExitEvent(); });
        _zoneClick = zone->OnPointerClickEvent.AddListener([this](engine::PointerEventData*) { Pick(); });
    }
    if (SkinColorSelectionPanel* skin = skinColorSelectionPanel.Get()) {
        // Side-panel hover is forwarded to the card, so moving from the zone onto a tone or outfit
        // button still counts as pointing at the card.
        _skinEnter = skin->HoverData.OnHoverEnter.Subscribe([this] { HoverData.AddHoverEnterEvent(); });
        _skinExit = skin->HoverData.OnHoverExit.Subscribe([this] { HoverData.AddHoverExitEvent(); });
        _skinClicked = skin->onButtonClicked.Subscribe([this](int i) { SelectSkinColorByIndex(i); });
    }
    if (OutfitSelectionPanel* outfit = outfitSelectionPanel.Get()) {
        _outfitEnter = outfit->HoverData.OnHoverEnter.Subscribe([this] { HoverData.AddHoverEnterEvent(); });
        _outfitExit = outfit->HoverData.OnHoverExit.Subscribe([this] { HoverData.AddHoverExitEvent(); });
        _outfitClicked = outfit->onButtonClicked.Subscribe([this](int i) { SelectOutfitByIndex(i); });
    }
    // The merged hover state, not the zone alone, opens and closes the card.
    _hoverEnter = HoverData.OnHoverEnter.Subscribe([this] { ShowDynamicPanel(); });
    _hoverExit = HoverData.OnHoverExit.Subscribe([this] { HideDynamicPanel(); });
}

void CharacterSelectionPanel::Unsubscribe() {
    if (Voq::PointerEvents* zone = clickZone.Get()) {
        zone->OnPointerEnterEvent.RemoveListener(_zoneEnter);
        zone->OnPointerExitEvent.RemoveListener(_zoneExit);
        zone->OnPointerClickEvent.RemoveListener(_zoneClick);
    }
    if (SkinColorSelectionPanel* skin = skinColorSelectionPanel.Get()) {
        skin->HoverData.OnHoverEnter.Unsubscribe(_skinEnter);
        skin->HoverData.OnHoverExit.Unsubscribe(_skinExit);
        skin->onButtonClicked.Unsubscribe(_skinClicked);
    }
    if (OutfitSelectionPanel* outfit = outfitSelectionPanel.Get()) {
        outfit->HoverData.OnHoverEnter.Unsubscribe(_outfitEnter);
        outfit->HoverData.OnHoverExit.Unsubscribe(_outfitExit);
        outfit->onButtonClicked.Unsubscribe(_outfitClicked);
    }
}

void CharacterSelectionPanel::OnDestroyed() {
    // The hooks exist only after Initialize, whereas Cleanup copes with a card that was never set
    // up.
    if (_initialized) Unsubscribe();
    Cleanup();
}

void CharacterSelectionPanel::Setup(const std::shared_ptr<Game::Character>& character, int panelIndex,
                                    int defaultSkinColorIndex) {
    Initialize();
    // The previous customer, texture and pending hide must go before new ones are stored, as the
    // fields below are overwritten. With a null character the card stays in this emptied state.
    Cleanup();
    if (!character) return;
    GetGameObject()->SetName("CharacterSelectionPanel-" + character->characterName);
    if (engine::Text* name = characterNameText.Get()) name->SetText(character->characterName);
    SetCharNameVisible(true);
    Character = character;
    CharacterPreviewCamera* camera = _previewCamera.Get();
    if (camera) camera->SetPosition(panelIndex);
    engine::GameObject* preview =
            camera ? camera->InstantiateCharacter(character->standingCharacterTattoo.Get()) : nullptr;
    // Without a camera, a template or the component this stays empty, and the later steps skip the
    // customer while the side panels are still filled.
    characterInstance = preview ? preview->GetComponent<StandingCharacter>() : nullptr;
    int index = 0;
    // The drawn result is kept because GetCharacterLookData reads the same starting look that the
    // preview's hair is loaded from, so the pick matches what the card shows.
    selectedCharacterResult = character->GetRandomCharResultItem(-1, ResultType::Creative, index);
    if (StandingCharacter* instance = characterInstance.Get()) {
        preview->SetName(character->characterName + " (Preview)");
        instance->Initialize();
        if (selectedCharacterResult)
            if (Hair* hair = instance->HeadHair()) hair->LoadFromStartingLook(selectedCharacterResult->startingLook);
        if (Clipboard* clipboard = instance->GetClipboard()) clipboard->SetVisible(false);
        instance->PlayIdleAnimation();
    }
    if (SkinColorSelectionPanel* skin = skinColorSelectionPanel.Get()) {
        skin->Setup(*character);
        skin->SetVisible(false, true);
    }
    if (OutfitSelectionPanel* outfit = outfitSelectionPanel.Get()) {
        outfit->Setup(*character);
        outfit->SetVisible(false, true);
    }
    if (engine::Renderer* quad = characterPreviewRenderer.Get()) {
        const engine::Vector3 scale = quad->GetTransform()->LocalScale();
        // The quad's proportions set the first texture size: a scale of (0.5, 1) with
        // previewTextureWidth 512 gives 256 by 512. A zero height falls back to 1 instead of
        // dividing by it.
        const float aspect = scale.y != 0.0f ? scale.x / scale.y : 1.0f;
        _previewTexture =
                TextureHelper::GetRenderTexture(static_cast<int>(static_cast<float>(previewTextureWidth) * aspect),
                                                previewTextureWidth, 1, engine::RenderTextureFormat::ARGB32, 4);
        if (std::shared_ptr<engine::Material> material = quad->GetMaterial())
            material->SetTexture(MainTexProperty, _previewTexture);
    }
    // Selection comes after the side panels are filled, since the tone and outfit are looked up in
    // their lists.
    SelectSkinColorByIndex(defaultSkinColorIndex);
    // The draw stays within the customer's outfits (at most the five buttons a side panel shows).
    const int outfits = std::min(static_cast<int>(character->bodyMaterials.size()), OutfitSelectionPanel::MaxButtons);
    SelectOutfitByIndex(outfits > 0 ? engine::Random::Range(0, outfits) : 0);
    // The still is taken while the customer is active and already dressed. Hiding the customer
    // afterwards leaves the image in the texture, and the card shows it until it is hovered.
    RenderPreview();
    SetCharacterVisible(false);
}

void CharacterSelectionPanel::SetVisible(bool isVisible, bool /*instant*/) {
    GetGameObject()->SetActive(isVisible);
    // Hiding gives up the customer and the texture, so showing the card again needs a new Setup to
    // have a preview.
    if (!isVisible) Cleanup();
}

void CharacterSelectionPanel::Cleanup() {
    if (StandingCharacter* instance = characterInstance.Get()) engine::Object::Destroy(instance->GetGameObject());
    characterInstance = nullptr;
    // The camera lets go of the texture before it is released below, so it does not keep a target
    // that may be handed to another user.
    if (CharacterPreviewCamera* camera = _previewCamera.Get()) camera->Cleanup();
    if (_previewTexture) {
        engine::RenderTexture::ReleaseTemporary(_previewTexture);
        _previewTexture.reset();
    }
    if (SkinColorSelectionPanel* skin = skinColorSelectionPanel.Get()) skin->Cleanup();
    if (OutfitSelectionPanel* outfit = outfitSelectionPanel.Get()) outfit->Cleanup();
    // A delayed hide left over from this customer would otherwise fire later and hide the one that
    // a following Setup creates.
    CancelChangeIsShowDynamicPreviewAction();
    _isShowDynamicPreview = false;
    HoverData.Clear();
}

void CharacterSelectionPanel::SelectSkinColorByIndex(int index) {
    // Serves both the default from Setup and clicks in the side panel, so the checkmark and the
    // customer change together.
    if (SkinColorSelectionPanel* skin = skinColorSelectionPanel.Get()) skin->SetButtonWithIndexSelected(index);
    ApplySelectedSkinColor();
}

void CharacterSelectionPanel::ApplySelectedSkinColor() {
    if (StandingCharacter* instance = characterInstance.Get()) instance->SetSkinColor(SelectedSkinColor());
}

void CharacterSelectionPanel::SelectOutfitByIndex(int index) {
    if (OutfitSelectionPanel* outfit = outfitSelectionPanel.Get()) outfit->SetButtonWithIndexSelected(index);
    ApplySelectedOutfit();
}

void CharacterSelectionPanel::ApplySelectedOutfit() {
    OutfitSelectionPanel* outfit = outfitSelectionPanel.Get();
    if (StandingCharacter* instance = characterInstance.Get(); instance && outfit)
        instance->SetBodyMaterial(outfit->SelectedOutfit());
    // The tone is set again after the body material, so that it also applies to the outfit just
    // put on.
    ApplySelectedSkinColor();
}

engine::Color CharacterSelectionPanel::SelectedSkinColor() const {
    const SkinColorSelectionPanel* skin = skinColorSelectionPanel.Get();
    return skin ? skin->SelectedColor() : engine::Color::White();
}

int CharacterSelectionPanel::SelectedOutfit() const {
    const OutfitSelectionPanel* outfit = outfitSelectionPanel.Get();
    // This is the index and not the material name, because the look data stores the body material
    // as a number.
    return outfit ? outfit->SelectedButtonIndex : 0;
}

CharacterLookData CharacterSelectionPanel::GetCharacterLookData() const {
    CharacterLookData look;
    look.BodyMaterial = SelectedOutfit();
    // Without a drawn result the hair fields keep the defaults of CharacterLookData.
    if (selectedCharacterResult) {
        look.HairHeight = selectedCharacterResult->startingLook.heightTexture;
        look.HairColor = selectedCharacterResult->startingLook.colorTexture;
    }
    look.SkinColor = SelectedSkinColor();
    return look;
}

void CharacterSelectionPanel::RenderPreview() {
    // Before Setup and after Cleanup there is no texture, and the request is dropped.
    if (CharacterPreviewCamera* camera = _previewCamera.Get(); camera && _previewTexture)
        camera->RenderCameraToTexture(_previewTexture);
}

void CharacterSelectionPanel::SetCharacterVisible(bool visible) {
    StandingCharacter* instance = characterInstance.Get();
    if (!instance) return;
    // The customer is put back on the preview point before being activated, so each showing starts
    // from the same place.
    if (visible)
        if (CharacterPreviewCamera* camera = _previewCamera.Get())
            camera->PlaceCharacterToPreviewPoint(instance->GetGameObject());
    instance->GetGameObject()->SetActive(visible);
}

void CharacterSelectionPanel::SetCharNameVisible(bool visible) {
    if (engine::Text* name = characterNameText.Get()) name->GetGameObject()->SetActive(visible);
    // The title takes the opposite state, so the name and the title replace each other.
    if (engine::Text* title = buttonTittleText.Get()) title->GetGameObject()->SetActive(!visible);
}

void CharacterSelectionPanel::ChangeIsShowDynamicPreview(bool newValue, float delay, std::function<void()> onComplete) {
    // The newest request wins. If the pointer returns during the hide delay, the pending hide is
    // cancelled here and the customer does not vanish while being pointed at.
    CancelChangeIsShowDynamicPreviewAction();
    auto apply = [this, newValue, onComplete = std::move(onComplete)] {
        _isShowDynamicPreview = newValue;
        if (onComplete) onComplete();
    };
    // Without a delay the change is made before this call returns, so the caller's next lines
    // already see the new state.
    if (delay > 0.0f)
        _changeIsShowDynamicPreviewAction = engine::Tween::DelayedCall(delay, apply).SetLink(GetGameObject());
    else
        apply();
}

void CharacterSelectionPanel::OnFrame() {
    // Side panels go first because their handling adds events to the card's HoverData. When the
    // pointer moves from the zone to a side button, the card's exit and the forwarded enter are
    // then judged together and the card stays open; handled the other way round, it would see the
    // exit alone and close.
    if (SkinColorSelectionPanel* skin = skinColorSelectionPanel.Get()) skin->HoverData.Handle();
    if (OutfitSelectionPanel* outfit = outfitSelectionPanel.Get()) outfit->HoverData.Handle();
    HoverData.Handle();
    if (_isShowDynamicPreview) RenderPreview();
}

void CharacterSelectionPanel::ShowDynamicPanel() {
    ChangeIsShowDynamicPreview(true, 0.0f, nullptr);
    SetCharNameVisible(false);
    // The customer is activated before the preview animation is started on it.
    SetCharacterVisible(true);
    if (StandingCharacter* instance = characterInstance.Get()) instance->PlayPreviewAnimation();
    if (SkinColorSelectionPanel* skin = skinColorSelectionPanel.Get()) skin->SetVisible(true, false);
    if (OutfitSelectionPanel* outfit = outfitSelectionPanel.Get()) outfit->SetVisible(true, false);
    Play(hoverSound);
}

void CharacterSelectionPanel::HideDynamicPanel() {
    // Rendering goes on until the delay ends, so the change to the idle animation is still
    // visible; then the customer is hidden and the last image remains in the texture.
    ChangeIsShowDynamicPreview(false, delayBeforeHidePreview, [this] { SetCharacterVisible(false); });
    if (StandingCharacter* instance = characterInstance.Get()) instance->PlayIdleAnimation();
    if (SkinColorSelectionPanel* skin = skinColorSelectionPanel.Get()) skin->SetVisible(false, false);
    if (OutfitSelectionPanel* outfit = outfitSelectionPanel.Get()) outfit->SetVisible(false, false);
    Play(selectSound);
    SetCharNameVisible(true);
}

void CharacterSelectionPanel::Pick() {
    CreativeModeManager* creative = CreativeModeManager::Instance();
    if (!creative) {
        engine::Log::Error("Creative Mode is not running", this);
        // Leaves before the effect is created, so the effect appears only after a pick has been
        // passed on.
        return;
    }
    creative->PickCharacter(Character, GetCharacterLookData());
    if (engine::GameObject* fx = selectionFxTemplate.Get())
        engine::Object::Instantiate(fx, GetTransform()->Position(), engine::Quaternion::Identity());
}

void CharacterSelectionPanel::Play(const std::shared_ptr<engine::AudioClip>& clip) {
    ButtonFeedbacksConfig::Play(_audioSource.Get(), clip);
}

}  // namespace Game
