/*
 * Connects the tabs to the panel: a pressed tab becomes a group index, the panel shows that
 * group's designs, and the panel is batched once its icons are in place. An instant change batches
 * within the same call, while an animated one waits in a coroutine that a newer change stops. Slot
 * presses bypass this path and raise their design directly.
 */
#include "customer_work/tattoo/StencilsSelector.h"

#include "customer_work/tattoo/BatchTattooButtonsController.h"
#include "customer_work/tattoo/BatchTattooStencilsPanelController.h"
#include "engine/routine/Wait.h"

namespace Game {

// Defined here, where the batch controllers are complete types, because the unique_ptr members
// cannot destroy types that are only forward-declared.
StencilsSelector::StencilsSelector() = default;
StencilsSelector::~StencilsSelector() = default;

void StencilsSelector::OnStarted() {
    engine::Ref<StencilsSelector> self(this);
    for (std::size_t i = 0; i < groupButtons.size(); ++i) {
        StencilsGroupButton* tab = groupButtons[i].Get();
        if (!tab) continue;
        tab->Initialize(static_cast<int>(i));
        _tabListeners.emplace_back(tab, tab->onPressed.Subscribe([self](StencilsGroupButton& pressed) {
            if (auto* s = self.Get()) s->OnGroupButtonPressed(pressed);
        }));
    }
    // Built after the loop, when Initialize has already given the tabs their icon sprites.
    _batchTattooButtons = std::make_unique<BatchTattooButtonsController>(groupButtons, batchWithButtonsSprites);
    if (StencilsPanel* panel = stencilsPanel.Get()) {
        _listenedPanel = panel;
        _slotListener = panel->onStencilSlotPressed.Subscribe([self](StencilSlot& slot) {
            if (auto* s = self.Get()) s->onStencilPresetSelected.Invoke(slot.StencilPreset());
        });
    }
    // The selected index starts at -1, so this first selection is not dropped as a repeat.
    SelectStencilsGroup(0, true);
}

void StencilsSelector::OnDestroyed() {
    for (auto& [tab, id] : _tabListeners)
        if (StencilsGroupButton* t = tab.Get()) t->onPressed.Unsubscribe(id);
    _tabListeners.clear();
    if (StencilsPanel* panel = _listenedPanel.Get()) panel->onStencilSlotPressed.Unsubscribe(_slotListener);
    StopCoroutine(_waitUntilStencilsPanelReadyAction);
    if (_batchTattooButtons) _batchTattooButtons->OnDestroyed();
    if (_batchTattooStencilsPanel) _batchTattooStencilsPanel->OnDestroyed();
}

StencilsGroupButton* StencilsSelector::SelectedGroup() const {
    // Covers -1 before the first selection and an index left too large by a shortened list.
    if (_selectedTabIndex < 0 || _selectedTabIndex >= static_cast<int>(groupButtons.size())) return nullptr;
    return groupButtons[static_cast<std::size_t>(_selectedTabIndex)].Get();
}

void StencilsSelector::SelectStencilsGroup(int groupIndex, bool instant) {
    const int count = static_cast<int>(groupButtons.size());
    if (count == 0) return;
    // With 4 tabs, -1 becomes 3 and 4 becomes 0. This is no remainder: -3 also becomes 3.
    if (groupIndex < 0) groupIndex = count - 1;
    if (groupIndex >= count) groupIndex = 0;
    // Selecting the current group again leaves its slots alone, so they do not shrink and regrow.
    if (groupIndex == _selectedTabIndex) return;
    _selectedTabIndex = groupIndex;
    for (int i = 0; i < count; ++i)
        if (StencilsGroupButton* tab = groupButtons[static_cast<std::size_t>(i)].Get())
            tab->SetSelected(i == groupIndex);
    StencilsGroupButton* selected = SelectedGroup();
    StencilsPanel* panel = stencilsPanel.Get();
    if (panel && selected && selected->StencilsGroupPreset())
        panel->ShowSlots(selected->StencilsGroupPreset()->stencils, instant);
    // A wait left from an earlier change would otherwise batch the panel a second time.
    StopCoroutine(_waitUntilStencilsPanelReadyAction);
    _waitUntilStencilsPanelReadyAction = {};
    if (instant)
        BatchStencilsPanel();
    else
        _waitUntilStencilsPanelReadyAction = StartCoroutine(WaitUntilStencilsPanelReady());
}

engine::Routine StencilsSelector::WaitUntilStencilsPanelReady() {
    while (stencilsPanel && !stencilsPanel->AreAllIconsReady()) co_await engine::Wait::NextFrame();
    _waitUntilStencilsPanelReadyAction = {};
    BatchStencilsPanel();
}

void StencilsSelector::BatchStencilsPanel() {
    StencilsPanel* panel = stencilsPanel.Get();
    if (!panel) return;
    // Created at the first batching and reused, so later group changes only update it.
    if (!_batchTattooStencilsPanel) _batchTattooStencilsPanel = std::make_unique<BatchTattooStencilsPanelController>(*panel);
    _batchTattooStencilsPanel->OnUpdateActiveGroup();
}

void StencilsSelector::OnGroupButtonPressed(StencilsGroupButton& button) {
    for (std::size_t i = 0; i < groupButtons.size(); ++i)
        if (groupButtons[i].Get() == &button) {
            SelectStencilsGroup(static_cast<int>(i), false);
            break;
        }
    // Raised even when the tab was already selected, and after the switch, so listeners read the
    // new SelectedTabIndex.
    onStencilsGroupSelected.Invoke(&button);
}

}  // namespace Game
