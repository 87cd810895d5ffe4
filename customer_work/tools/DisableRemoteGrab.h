#pragma once

#include "engine/core/MonoBehaviour.h"

namespace Game {

/// A volume (on a trigger collider) inside which a headset hand cannot grab from afar: a hand's collider entering
/// switches that hand's remote grabbing off and clears its remote candidates; leaving switches it on again.
class DisableRemoteGrab : public engine::MonoBehaviour {
public:
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
};

}  // namespace Game
