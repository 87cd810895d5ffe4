#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "dev_tools/tuning/UiAccordionSlot.h"
#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/LayoutGroup.h"

namespace DevTools::Tuning {

/// A list of collapsible sections made from a slot template; at most one section stays expanded after a click.
class UiAccordion : public engine::MonoBehaviour {
public:
    using ExpandListener = std::function<void(UiAccordionSlot&)>;

    engine::Ref<UiAccordionSlot> SlotTemplate;        ///< authored
    engine::Ref<engine::LayoutGroup> SlotsContainer;  ///< authored: parent and layout of the sections

    /// Gives content to the section with that id, made at the end of the list when missing.
    void AddSlotContent(std::string_view slotId, engine::GameObject* content);
    /// A new section at the end of the list.
    UiAccordionSlot* CreateSlot(std::string_view slotId);
    /// Expands the section with that id; false when there is none.
    bool TryExpandSlotById(std::string_view slotId);
    /// Expands the first section, if any.
    void ExpandFirstSlot();
    /// Expands the section (also when already expanded) and collapses every other.
    void ExpandSlot(UiAccordionSlot& slot);
    /// Called with each section that expands, in the order added.
    void AddSlotExpandListener(ExpandListener listener) { _expandListeners.push_back(std::move(listener)); }
    /// Forgets the expand listeners.
    void ClearSlotExpandListeners() { _expandListeners.clear(); }
    /// Destroys every section, empties the list and forgets the expand listeners.
    void Clear();
    /// One frame from now, lays out the group again (only when it exists and is active).
    void ForceUpdateLayout(engine::LayoutGroup* layout);
    /// ForceUpdateLayout for each.
    void ForceUpdateLayouts(const std::vector<engine::LayoutGroup*>& layouts);

    /// The sections in creation order.
    const std::vector<engine::Ref<UiAccordionSlot>>& Slots() const { return _slots; }

    ENGINE_FIELDS(UiAccordion, SlotTemplate, SlotsContainer)

private:
    UiAccordionSlot* Find(std::string_view slotId) const;
    void OnSlotClicked(UiAccordionSlot& slot);

    std::vector<engine::Ref<UiAccordionSlot>> _slots;
    std::vector<ExpandListener> _expandListeners;
};

}  // namespace DevTools::Tuning
