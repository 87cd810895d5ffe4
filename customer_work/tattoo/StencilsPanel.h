#pragma once

#include <memory>
#include <vector>

#include "customer_work/tattoo/StencilSlot.h"
#include "customer_work/tattoo/TattooStencilsGroupPreset.h"

namespace Game {

/// The stencil selector's grid of slots, in display order.
class StencilsPanel : public engine::MonoBehaviour {
public:
    std::vector<engine::Ref<StencilSlot>> slots;
    engine::Event<StencilSlot&> onStencilSlotPressed;

    const std::vector<engine::Ref<StencilSlot>>& Slots() const { return slots; }
    /// One design per slot in order; slots past the last design are disabled.
    void ShowSlots(const std::vector<std::shared_ptr<TattooStencilPreset>>& stencils, bool instant);
    void ShowGroupConfig(const TattooStencilsGroupPreset& group, bool instant) { ShowSlots(group.stencils, instant); }
    void SelectSlot(int slotIndex);
    /// Every slot's icon is in place (disabled slots count as ready).
    bool AreAllIconsReady() const;

    ENGINE_FIELDS(StencilsPanel, slots)

protected:
    void OnStarted() override;
    void OnDestroyed() override;

private:
    std::vector<std::pair<engine::Ref<StencilSlot>, engine::SubscriptionId>> _listened;
};

}  // namespace Game
