#pragma once

#include "engine/content/JsonMapper.h"
#include "engine/content/ObjectReferences.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"

namespace Game::Utils {

/// Blinks an object: shown for visibleTime, hidden for invisibleTime, for `cycles` rounds (-1 endless).
class TweenBlink : public engine::MonoBehaviour {
public:
    TweenBlink() = default;

    engine::Ref<engine::GameObject> target;  ///< the blinking object; this one when unset
    float visibleTime = 0.5f;                ///< seconds
    float invisibleTime = 0.5f;              ///< seconds
    int cycles = -1;

    ENGINE_FIELDS(TweenBlink, target, visibleTime, invisibleTime, cycles)

protected:
    void OnStarted() override;
};

}  // namespace Game::Utils
