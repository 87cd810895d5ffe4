#pragma once

#include "engine/core/MonoBehaviour.h"
#include "engine/tween/Sequence.h"

/// Endless attention pulse: after 0.3 s the scale grows to 1.2 in 0.3 s, then returns to 1 in 0.3 s.
class UIPulse : public engine::MonoBehaviour {
protected:
    void OnStarted() override;
    void OnDestroyed() override;

private:
    engine::Sequence _pulseSequence;
};
