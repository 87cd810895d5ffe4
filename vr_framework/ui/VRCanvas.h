#pragma once

#include "engine/core/MonoBehaviour.h"

namespace Voq {

/// Registers its canvas with the headset UI module when it starts, so the pointer reaches it.
class VRCanvas : public engine::MonoBehaviour {
public:
    void OnStarted() override;
};

}  // namespace Voq
