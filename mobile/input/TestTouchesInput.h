#pragma once

#include "engine/core/MonoBehaviour.h"
#include "engine/events/Event.h"

namespace Game::Mobile {

/// Logs every finger's down, up and move with its index, for diagnosing touch screens.
class TestTouchesInput final : public engine::MonoBehaviour {
public:
    void OnStarted() override;

private:
    engine::ScopedSubscription _down, _up, _move;
};

}  // namespace Game::Mobile
