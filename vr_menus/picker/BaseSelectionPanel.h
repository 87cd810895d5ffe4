#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/content/Character.h"
#include "engine/content/JsonMapper.h"
#include "engine/content/MathFields.h"
#include "engine/content/ObjectReferences.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/math/Color32.h"
#include "engine/math/Vector3.h"
#include "vr_menus/picker/BaseSelectionButton.h"
#include "vr_menus/picker/PanelHoverData.h"
#include "vr_menus/picker/SelectionPanelAnimator.h"

namespace engine {
class Material;
}

namespace Voq {
class PointerEvents;
}

namespace Game {

/// A side panel of a customer card: makes, places and listens to a row of buttons, reports the clicked index and
/// gathers the hover of its click zone and buttons into one state per frame (DoUpdate).
class BaseSelectionPanel : public engine::MonoBehaviour {
public:
    engine::Ref<Voq::PointerEvents> clickZone;
    engine::Ref<engine::Transform> buttonsContainer;
    engine::Vector3 buttonsDirection{0, 1, 0};
    float nextButtonDistance = 0.12f;
    std::vector<engine::Ref<BaseSelectionButton>> buttons;
    PanelHoverData HoverData{false};
    engine::Event<int> onButtonClicked;
    int SelectedButtonIndex = 0;

    /// The template of a new button.
    virtual BaseSelectionButton* SelectButtonTemplate() const = 0;
    virtual void SetVisible(bool isVisible, bool instant);
    /// Forgets every hover event and state.
    virtual void Cleanup() { HoverData.Clear(); }

    /// Takes the container's buttons (inactive ones too), adds copies of the template or retires the last ones
    /// until there are `amount`, numbers and places them and hooks them.
    std::vector<engine::Ref<BaseSelectionButton>>& CreateButtons(int amount);
    void SubscribeToEvents();
    void UnsubscribeFromEvents();
    void AlignButtons();
    void SetButtonWithIndexSelected(int index);
    void DoUpdate() { HoverData.Handle(); }
    void DebugForceAlignAllButtons();

    void OnDestroyed() override { UnsubscribeFromEvents(); }

    ENGINE_FIELDS(BaseSelectionPanel, clickZone, buttonsContainer, buttonsDirection, nextButtonDistance)

private:
    SelectionPanelAnimator* Animator();
    struct ButtonHooks {
        engine::Ref<BaseSelectionButton> button;
        engine::SubscriptionId enter = 0, exit = 0, click = 0;
    };
    std::vector<ButtonHooks> _hooks;
    engine::SubscriptionId _zoneEnter = 0, _zoneExit = 0;
    engine::Ref<SelectionPanelAnimator> _animator;
};

/// The skin-tone side panel: up to five tones of the customer.
class SkinColorSelectionPanel : public BaseSelectionPanel {
public:
    static constexpr int MaxButtons = 5;

    engine::Ref<SkinColorButton> skinColorButtonTemplate;
    std::vector<engine::Color32> skinColors;

    BaseSelectionButton* SelectButtonTemplate() const override { return skinColorButtonTemplate.Get(); }
    void Setup(const Character& character);
    engine::Color SelectedColor() const;
    void SetColorIndexSelected(int i) { SetButtonWithIndexSelected(i); }

    ENGINE_FIELDS_WITH_BASE(SkinColorSelectionPanel, BaseSelectionPanel, skinColorButtonTemplate, skinColors)
};

/// The outfit side panel: up to five outfits of the customer, by material name.
class OutfitSelectionPanel : public BaseSelectionPanel {
public:
    static constexpr int MaxButtons = 5;

    engine::Ref<OutfitButton> outfitButtonTemplate;
    std::vector<std::string> availableOutfits;

    BaseSelectionButton* SelectButtonTemplate() const override { return outfitButtonTemplate.Get(); }
    void Setup(const Character& character);
    /// The selected outfit's material name; empty without outfits.
    std::string SelectedOutfit() const;
    void SetOutfitIndexSelected(int i) { SetButtonWithIndexSelected(i); }

    ENGINE_FIELDS_WITH_BASE(OutfitSelectionPanel, BaseSelectionPanel, outfitButtonTemplate, availableOutfits)
};

}  // namespace Game
