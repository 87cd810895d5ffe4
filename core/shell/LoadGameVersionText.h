#pragma once

#include "engine/core/MonoBehaviour.h"

namespace Game {

/// Shows "v" and the application version on the text component of its object.
class LoadGameVersionText final : public engine::MonoBehaviour {
public:
    void OnStarted() override;
};

}  // namespace Game
