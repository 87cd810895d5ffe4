/*
 * Declares one customer card: what it shows, which parts it drives and the state it keeps between
 * frames. Pointer events from the click zone and both side panels have their own subscription ids
 * here, and HoverData merges enters and exits into one hover state. The dynamic preview flag
 * decides whether UpdatePreview draws, and a tween held by the card can change that flag after a
 * delay. Setup fills a card for a customer and Cleanup undoes it, so cards can be used again for
 * other customers.
 */
#pragma once

#include <functional>
#include <memory>

#include "core/content/Character.h"
#include "core/content/CharacterResult.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipResources.h"
#include "engine/content/JsonMapper.h"
#include "engine/content/ObjectReferences.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/tween/Tween.h"
#include "vr_menus/picker/BaseSelectionPanel.h"
#include "vr_menus/picker/CharacterPreviewCamera.h"
#include "vr_menus/picker/PanelHoverData.h"

namespace engine {
class AudioSource;
class Renderer;
class RenderTexture;
class Text;
}  // namespace engine

namespace Voq {
class PointerEvents;
}

namespace Game {

class StandingCharacter;

/// One customer card of the creative-mode picker: a live preview of the customer rendered by the card's own
/// camera while pointed at (and delayBeforeHidePreview seconds after), skin and outfit side panels, and the
/// pick that hands the customer and the chosen look to the creative mode.
class CharacterSelectionPanel : public engine::MonoBehaviour {
public:
    static constexpr const char* MainTexProperty = "_MainTex";

    engine::Ref<Voq::PointerEvents> clickZone;
    engine::Ref<engine::Text> characterNameText;
    engine::Ref<engine::Text> buttonTittleText;
    std::shared_ptr<engine::AudioClip> hoverSound, selectSound;
    engine::Ref<engine::Renderer> characterPreviewRenderer;
    int previewTextureWidth = 512;
    float delayBeforeHidePreview = 0.5f;
    engine::Ref<engine::GameObject> selectionFxTemplate;
    engine::Ref<SkinColorSelectionPanel> skinColorSelectionPanel;
    engine::Ref<OutfitSelectionPanel> outfitSelectionPanel;
    std::shared_ptr<Game::Character> Character;
    engine::Ref<StandingCharacter> characterInstance;
    // Starts not hovered, so the first handled enter raises OnHoverEnter, while an exit that
    // arrives alone before it raises nothing.
    PanelHoverData HoverData{false};
    std::shared_ptr<CharacterResult> selectedCharacterResult;

    void Setup(const std::shared_ptr<Game::Character>& character, int panelIndex, int defaultSkinColorIndex);
    void SetVisible(bool isVisible, bool instant);
    void Cleanup();
    void SelectSkinColorByIndex(int index);
    void SelectOutfitByIndex(int index);
    engine::Color SelectedSkinColor() const;
    int SelectedOutfit() const;
    CharacterLookData GetCharacterLookData() const;
    void RenderPreview();
    // Draws only while the dynamic preview is on; calling RenderPreview directly skips this check.
    void UpdatePreview() {
        if (_isShowDynamicPreview) RenderPreview();
    }
    void SetCharacterVisible(bool visible);
    void SetCharNameVisible(bool visible);
    void ChangeIsShowDynamicPreview(bool newValue, float delay, std::function<void()> onComplete);
    // Kills the delayed change, if one is pending; the flag itself keeps its current value.
    void CancelChangeIsShowDynamicPreviewAction() { _changeIsShowDynamicPreviewAction.Kill(); }
    bool IsShowDynamicPreview() const { return _isShowDynamicPreview; }
    // Returns a reference to the card's own pointer, so a caller that must outlast the card or its
    // cleanup has to copy it. It is null until a texture has been made and again after cleanup.
    const std::shared_ptr<engine::RenderTexture>& PreviewTexture() const { return _previewTexture; }

    void OnFrame() override;
    void OnDestroyed() override;

    // Only these fields are mapped from content. Character, characterInstance, HoverData and
    // selectedCharacterResult are left out because they belong to the running card, not to its
    // authored setup.
    ENGINE_FIELDS(CharacterSelectionPanel, clickZone, characterNameText, buttonTittleText, hoverSound, selectSound,
                  characterPreviewRenderer, previewTextureWidth, delayBeforeHidePreview, selectionFxTemplate,
                  skinColorSelectionPanel, outfitSelectionPanel)

private:
    void Initialize();
    void ShowDynamicPanel();
    void HideDynamicPanel();
    void Pick();
    void ApplySelectedSkinColor();
    void ApplySelectedOutfit();
    void Play(const std::shared_ptr<engine::AudioClip>& clip);
    void Unsubscribe();

    engine::Ref<engine::AudioSource> _audioSource;
    engine::Ref<CharacterPreviewCamera> _previewCamera;
    std::shared_ptr<engine::RenderTexture> _previewTexture;
    bool _initialized = false;
    bool _isShowDynamicPreview = false;
    engine::Tween _changeIsShowDynamicPreviewAction;
    // Each id is what an event's Subscribe returned and is needed to unsubscribe from that same
    // event, so ids must not be shared or overwritten while their subscription lives.
    engine::SubscriptionId _zoneEnter = 0, _zoneExit = 0, _zoneClick = 0;
    engine::SubscriptionId _skinEnter = 0, _skinExit = 0, _outfitEnter = 0, _outfitExit = 0;
    engine::SubscriptionId _skinClicked = 0, _outfitClicked = 0, _hoverEnter = 0, _hoverExit = 0;
};

}  // namespace Game
