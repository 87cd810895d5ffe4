#pragma once

#include "engine/core/MonoBehaviour.h"

namespace Game::Mobile {

/// A developer button that opens the store's in-app review flow.
class DebugRateUsButton final : public engine::MonoBehaviour {
public:
    /// Asks the services kit for the review flow; before the kit has started it logs a warning instead.
    void OnClick();

    void OnStarted() override;
};

}  // namespace Game::Mobile
