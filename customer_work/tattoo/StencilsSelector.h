#pragma once

#include <memory>
#include <vector>

#include "customer_work/tattoo/StencilsGroupButton.h"
#include "customer_work/tattoo/StencilsPanel.h"
#include "engine/content/EventFields.h"
#include "engine/events/SerializedEvent.h"

namespace Game {

class BatchTattooButtonsController;
class BatchTattooStencilsPanelController;

/// The stencil selector panel: bookmark tabs choose a group of designs, the panel's slots show it, and a pressed
/// slot raises OnStencilPresetSelected with its design (the printer prints it).
class StencilsSelector : public engine::MonoBehaviour {
public:
    std::vector<engine::Ref<StencilsGroupButton>> groupButtons;
    engine::Ref<StencilsPanel> stencilsPanel;
    std::vector<engine::Ref<engine::SpriteRenderer>> batchWithButtonsSprites;
    engine::SerializedEvent<std::shared_ptr<TattooStencilPreset>> onStencilPresetSelected;
    engine::SerializedEvent<StencilsGroupButton*> onStencilsGroupSelected;

    engine::SerializedEvent<std::shared_ptr<TattooStencilPreset>>& OnStencilPresetSelected() {
        return onStencilPresetSelected;
    }
    engine::SerializedEvent<StencilsGroupButton*>& OnStencilsGroupSelected() { return onStencilsGroupSelected; }
    int SelectedTabIndex() const { return _selectedTabIndex; }
    StencilsGroupButton* SelectedGroup() const;
    /// Wraps the index (below 0: the last tab; past the last: the first); a new group is shown on the panel.
    void SelectStencilsGroup(int groupIndex, bool instant);
    /// Whether the panel's icons of the last group change are all in place (the panel is then settled).
    bool IsPanelSettled() const { return !_waitUntilStencilsPanelReadyAction.IsRunning(); }
    /// The batches of the tabs (from start) and of the panel (from its first batching); null before.
    BatchTattooButtonsController* ButtonsBatch() const { return _batchTattooButtons.get(); }
    BatchTattooStencilsPanelController* PanelBatch() const { return _batchTattooStencilsPanel.get(); }

    StencilsSelector();
    ~StencilsSelector() override;

    ENGINE_FIELDS(StencilsSelector, groupButtons, stencilsPanel, batchWithButtonsSprites, onStencilPresetSelected,
                  onStencilsGroupSelected)

protected:
    void OnStarted() override;
    void OnDestroyed() override;

private:
    void OnGroupButtonPressed(StencilsGroupButton& button);
    engine::Routine WaitUntilStencilsPanelReady();
    void BatchStencilsPanel();

    int _selectedTabIndex = -1;
    engine::Coroutine _waitUntilStencilsPanelReadyAction;
    std::vector<std::pair<engine::Ref<StencilsGroupButton>, engine::SubscriptionId>> _tabListeners;
    engine::Ref<StencilsPanel> _listenedPanel;
    engine::SubscriptionId _slotListener = 0;
    std::unique_ptr<BatchTattooButtonsController> _batchTattooButtons;
    std::unique_ptr<BatchTattooStencilsPanelController> _batchTattooStencilsPanel;
};

}  // namespace Game
