/*
 * Keeps a list of collapsible slots cloned from a template and lets opening one close the others.
 * Each slot reports clicks, expansion and size changes through callbacks set in CreateSlot; the
 * accordion answers by toggling slots, telling its listeners and asking for a new layout. Layout
 * is put off by one frame through a coroutine.
 */
#include "dev_tools/tuning/UiAccordion.h"

#include "engine/routine/Wait.h"

namespace DevTools::Tuning {

UiAccordionSlot* UiAccordion::Find(std::string_view slotId) const {
    // Null entries are skipped. CreateSlot does not refuse a repeated id, so with duplicates the
    // oldest slot wins.
    for (const auto& slot : _slots)
        if (slot && slot->SlotId() == slotId) return slot.Get();
    return nullptr;
}

UiAccordionSlot* UiAccordion::CreateSlot(std::string_view slotId) {
    if (!SlotTemplate) return nullptr;
    engine::Transform* parent =
            SlotsContainer ? SlotsContainer->GetGameObject()->GetTransform() : GetGameObject()->GetTransform();
    UiAccordionSlot* slot = engine::Object::Instantiate(SlotTemplate.Get(), parent);
    slot->GetGameObject()->SetActive(true);
    slot->Setup(
            std::string(slotId), [this](UiAccordionSlot& s) { OnSlotClicked(s); },
            [this](UiAccordionSlot& s) {
                // A copy: a listener may add or clear listeners.
                auto listeners = _expandListeners;
                for (const auto& listener : listeners) listener(s);
            },
            [this](UiAccordionSlot&) { ForceUpdateLayout(SlotsContainer.Get()); });
    // Collapse, unlike Expand, runs no expand callback, so listeners hear nothing of a new slot
    // until it is opened.
    slot->Collapse();
    _slots.emplace_back(slot);
    return slot;
}

void UiAccordion::AddSlotContent(std::string_view slotId, engine::GameObject* content) {
    UiAccordionSlot* slot = Find(slotId);
    if (!slot) slot = CreateSlot(slotId);
    if (slot) slot->AddContent(content);
}

bool UiAccordion::TryExpandSlotById(std::string_view slotId) {
    UiAccordionSlot* slot = Find(slotId);
    if (!slot) return false;
    ExpandSlot(*slot);
    return true;
}

void UiAccordion::ExpandFirstSlot() {
    for (const auto& slot : _slots)
        if (slot) {
            ExpandSlot(*slot);
            return;
        }
}

void UiAccordion::ExpandSlot(UiAccordionSlot& slot) {
    // The others collapse before this slot expands, so a listener called from Expand already finds
    // them marked collapsed.
    for (const auto& other : _slots)
        if (other && other.Get() != &slot && !other->Collapsed()) other->Collapse();
    slot.Expand();
    ForceUpdateLayout(SlotsContainer.Get());
}

void UiAccordion::OnSlotClicked(UiAccordionSlot& slot) {
    // A click on the open slot closes it, which can leave no slot expanded.
    if (slot.Collapsed()) {
        for (const auto& other : _slots)
            if (other && other.Get() != &slot && !other->Collapsed()) other->Collapse();
        slot.Expand();
    } else {
        slot.Collapse();
    }
    ForceUpdateLayout(SlotsContainer.Get());
}

void UiAccordion::Clear() {
    for (const auto& slot : _slots)
        if (slot) engine::Object::Destroy(slot->GetGameObject());
    _slots.clear();
    _expandListeners.clear();
}

void UiAccordion::ForceUpdateLayout(engine::LayoutGroup* layout) {
    if (!layout || !layout->GetGameObject()->ActiveInHierarchy() || !GetGameObject()->ActiveInHierarchy()) return;
    engine::Ref<engine::LayoutGroup> target = layout;
    // The group is a parameter and not a capture: parameters are copied into the coroutine frame,
    // while captures live in the lambda object, which is gone once this statement ends. The group
    // is tested again after the wait because it may have disappeared meanwhile.
    StartCoroutine([](engine::Ref<engine::LayoutGroup> group) -> engine::Routine {
        co_await engine::Wait::NextFrame();
        if (group) group->SetLayout();
    }(target));
}

void UiAccordion::ForceUpdateLayouts(const std::vector<engine::LayoutGroup*>& layouts) {
    for (auto* layout : layouts) ForceUpdateLayout(layout);
}

}  // namespace DevTools::Tuning
