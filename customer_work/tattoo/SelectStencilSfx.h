#pragma once

#include "customer_work/tattoo/StencilsPanel.h"
#include "engine/audio/AudioSource.h"

namespace Game {

/// The click of a pressed stencil slot, played where the slot is.
class SelectStencilSfx : public engine::MonoBehaviour {
public:
    engine::Ref<StencilsPanel> stencilsPanel;
    engine::Ref<engine::AudioSource> audioSource;

    ENGINE_FIELDS(SelectStencilSfx, stencilsPanel, audioSource)

protected:
    void OnStarted() override;
    void OnDestroyed() override;

private:
    engine::Ref<StencilsPanel> _listened;
    engine::SubscriptionId _id = 0;
};

/// Moves the audio source to a pressed control and plays it.
void PlayClickAt(engine::AudioSource* audioSource, engine::Vector3 position);

}  // namespace Game
