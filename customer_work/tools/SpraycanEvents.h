#pragma once

#include "customer_work/tools/ToolEventHooks.h"
#include "engine/audio/AudioSource.h"

namespace Game {

/// A spray can: particles and hiss from trigger down to trigger up or release.
class SpraycanEvents : public ToolEventHooks {
public:
    void SetAudio(bool play);

protected:
    void OnStarted() override;

private:
    engine::Ref<engine::AudioSource> audioSource;
};

}  // namespace Game
