#pragma once

#include "engine/core/MonoBehaviour.h"

namespace Game {

/// Marks a scene branch for static batching. The engine draws each renderer on its own and has no static batching
/// to hand the branch to, so starting does nothing; this is where the branch would be combined once it has.
class TestBatching final : public engine::MonoBehaviour {
public:
    void OnStarted() override {}
};

}  // namespace Game
