/*
 * Builds and runs the row of choices beside a customer card. Setup in a derived panel copies the
 * customer's list and calls CreateButtons, which gathers, adds or retires buttons, numbers and
 * places them, and hooks their events. Hover from the buttons and from the click zone ends up in
 * one HoverData, while a click leaves as onButtonClicked with the button's index. A click selects
 * nothing by itself: SetButtonWithIndexSelected has to be called with the index, and the chosen
 * tone or outfit is then derived from SelectedButtonIndex.
 */
#include "vr_menus/picker/BaseSelectionPanel.h"

#include <algorithm>

#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialResources.h"
#include "vr_framework/ui/PointerEvents.h"

namespace Game {

SelectionPanelAnimator* BaseSelectionPanel::Animator() {
    // The lookup is repeated on later calls for as long as no animator has been found.
    if (!_animator) _animator = GetComponent<SelectionPanelAnimator>();
    return _animator.Get();
}

void BaseSelectionPanel::SetVisible(bool isVisible, bool instant) {
    if (SelectionPanelAnimator* animator = Animator()) animator->SetPanelVisible(isVisible, instant);
}

std::vector<engine::Ref<BaseSelectionButton>>& BaseSelectionPanel::CreateButtons(int amount) {
    UnsubscribeFromEvents();
    buttons.clear();
    engine::Transform* container = buttonsContainer.Get();
    if (container)
        for (int i = 0; i < container->ChildCount(); ++i)
            if (auto* b = container->GetChild(i)->GetComponent<BaseSelectionButton>()) buttons.emplace_back(b);
    BaseSelectionButton* templ = SelectButtonTemplate();
    // Without a template or container the row stays shorter than asked, so callers go by
    // buttons.size() and not by the amount they passed.
    while (static_cast<int>(buttons.size()) < amount && templ && container) {
        BaseSelectionButton* copy = engine::Object::Instantiate(templ, container);
        if (!copy) break;  // a template whose button type cannot be copied
        buttons.emplace_back(copy);
    }
    // Surplus buttons go from the end, so the rest keep their positions. The lower bound of 0
    // matters for a negative amount: with -1 an empty list would still count as too long and
    // pop_back would run on it.
    while (static_cast<int>(buttons.size()) > std::max(amount, 0)) {
        if (BaseSelectionButton* last = buttons.back().Get()) last->GetGameObject()->SetActive(false);
        buttons.pop_back();
    }
    for (std::size_t i = 0; i < buttons.size(); ++i)
        if (BaseSelectionButton* b = buttons[i].Get()) b->Initialize(static_cast<int>(i));
    AlignButtons();
    SubscribeToEvents();
    return buttons;
}

void BaseSelectionPanel::SubscribeToEvents() {
    UnsubscribeFromEvents();
    for (const auto& ref : buttons) {
        BaseSelectionButton* b = ref.Get();
        if (!b) continue;
        ButtonHooks hooks{ref};
        hooks.enter = b->onHoverEnter.Subscribe([this](BaseSelectionButton*) { HoverData.AddHoverEnterEvent(); });
        hooks.exit = b->onHoverExit.Subscribe([this](BaseSelectionButton*) { HoverData.AddHoverExitEvent(); });
        hooks.click = b->onClick.Subscribe(
                [this](BaseSelectionButton* clicked) { onButtonClicked.Invoke(clicked->ButtonIndex); });
        // The record keeps its own reference to the button, so it can be unhooked even after
        // `buttons` has been rebuilt or shortened.
        _hooks.push_back(hooks);
    }
    if (Voq::PointerEvents* zone = clickZone.Get()) {
        _zoneEnter = zone->OnPointerEnterEvent.AddListener(
                [this](engine::PointerEventData*) { HoverData.AddHoverEnterEvent(); });
        _zoneExit = zone->OnPointerExitEvent.AddListener(
                [this](engine::PointerEventData*) { HoverData.AddHoverExitEvent(); });
    }
}

void BaseSelectionPanel::UnsubscribeFromEvents() {
    for (const ButtonHooks& hooks : _hooks) {
        if (BaseSelectionButton* b = hooks.button.Get()) {
            b->onHoverEnter.Unsubscribe(hooks.enter);
            b->onHoverExit.Unsubscribe(hooks.exit);
            b->onClick.Unsubscribe(hooks.click);
        }
    }
    _hooks.clear();
    if (Voq::PointerEvents* zone = clickZone.Get()) {
        zone->OnPointerEnterEvent.RemoveListener(_zoneEnter);
        zone->OnPointerExitEvent.RemoveListener(_zoneExit);
    }
    _zoneEnter = _zoneExit = 0;
}

void BaseSelectionPanel::AlignButtons() {
    engine::Transform* container = buttonsContainer.Get();
    if (!container) return;
    for (std::size_t i = 0; i < buttons.size(); ++i)
        if (BaseSelectionButton* b = buttons[i].Get())
            b->GetTransform()->SetPosition(container->Position() +
                                           buttonsDirection * (nextButtonDistance * static_cast<float>(i)));
}

void BaseSelectionPanel::SetButtonWithIndexSelected(int index) {
    // The index is stored unchecked. One that matches no button clears every checkmark, and the
    // readers below deal with the range themselves.
    SelectedButtonIndex = index;
    for (std::size_t i = 0; i < buttons.size(); ++i)
        if (BaseSelectionButton* b = buttons[i].Get()) b->SetSelected(static_cast<int>(i) == index);
}

void BaseSelectionPanel::DebugForceAlignAllButtons() {
    buttons.clear();
    if (engine::Transform* container = buttonsContainer.Get())
        for (auto* b : container->GetComponentsInChildren<BaseSelectionButton>(true)) buttons.emplace_back(b);
    AlignButtons();
    // The list was borrowed for the alignment and is left empty, so selecting marks nothing until
    // CreateButtons fills it again.
    buttons.clear();
}

void SkinColorSelectionPanel::Setup(const Character& character) {
    skinColors = character.creativeCharMenuSkinTones;
    CreateButtons(std::min(static_cast<int>(skinColors.size()), MaxButtons));
    // The index into skinColors stays in range because CreateButtons leaves no more buttons than
    // the smaller of the list size and MaxButtons.
    for (std::size_t i = 0; i < buttons.size(); ++i)
        if (auto* b = dynamic_cast<SkinColorButton*>(buttons[i].Get())) b->Setup(skinColors[i]);
}

// The picker hands out tone indices 1 to 4; a customer with fewer tones gets its last one.
engine::Color SkinColorSelectionPanel::SelectedColor() const {
    // This return also protects the clamp: with no tones `last` would be -1, an upper bound below
    // the lower one, which std::clamp does not allow. With three tones, index 4 is clamped to 2.
    if (skinColors.empty()) return engine::Color::White();
    const int last = static_cast<int>(skinColors.size()) - 1;
    return skinColors[static_cast<std::size_t>(std::clamp(SelectedButtonIndex, 0, last))];
}

void OutfitSelectionPanel::Setup(const Character& character) {
    availableOutfits = character.bodyMaterials;
    CreateButtons(std::min(static_cast<int>(availableOutfits.size()), MaxButtons));
    for (std::size_t i = 0; i < buttons.size(); ++i)
        if (auto* b = dynamic_cast<OutfitButton*>(buttons[i].Get()))
            b->Setup(engine::Resources::Load<engine::Material>(availableOutfits[i]));
}

std::string OutfitSelectionPanel::SelectedOutfit() const {
    // Unlike the skin tone, an index outside the list is not clamped but gives an empty name.
    if (SelectedButtonIndex < 0 || SelectedButtonIndex >= static_cast<int>(availableOutfits.size())) return {};
    return availableOutfits[static_cast<std::size_t>(SelectedButtonIndex)];
}

}  // namespace Game
