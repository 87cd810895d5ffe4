#pragma once

#include <vector>

#include "engine/content/JsonMapper.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"

namespace Game {

/// The squinting eyes shown while a customer is dazed, with the tears they shed.
class SquintingEyes final : public engine::MonoBehaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> eyes;
    std::vector<engine::Ref<engine::ParticleSystem>> tears;
    int emitTearsAmount = 10;
    float minEmitTearDelay = 0.01f;
    float maxEmitTearDelay = 0.2f;
    float delayBeforeEmitNextTears = 0.15f;

    /// Every eye object on or off.
    void SetActive(bool active);
    /// At most once per delayBeforeEmitNextTears of game time: emitTearsAmount tears from each tear effect, each
    /// after its own random delay.
    void EmitTears();
    void EmitTearsWithDelay(engine::ParticleSystem& tearFx);
    /// Tear bursts started so far.
    int Bursts() const { return _bursts; }

    ENGINE_FIELDS(SquintingEyes, eyes, tears, emitTearsAmount, minEmitTearDelay, maxEmitTearDelay,
                  delayBeforeEmitNextTears)

private:
    float _nextEmission = -1.0f;
    int _bursts = 0;
};

}  // namespace Game
