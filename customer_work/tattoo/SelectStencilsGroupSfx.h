#pragma once

#include "customer_work/tattoo/SelectStencilSfx.h"
#include "customer_work/tattoo/StencilsSelector.h"

namespace Game {

/// The click of a pressed group tab, played where the tab is (also for the tab already selected).
class SelectStencilsGroupSfx : public engine::MonoBehaviour {
public:
    engine::Ref<StencilsSelector> stencilsSelector;
    engine::Ref<engine::AudioSource> audioSource;

    ENGINE_FIELDS(SelectStencilsGroupSfx, stencilsSelector, audioSource)

protected:
    void OnStarted() override;
    void OnDestroyed() override;

private:
    engine::Ref<StencilsSelector> _listened;
    engine::SubscriptionId _id = 0;
};

}  // namespace Game
