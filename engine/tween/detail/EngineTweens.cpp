#include "engine/tween/detail/EngineTweens.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace engine::detail {

EngineTweens::EngineTweens() {
    // The service lives exactly as long as the engine, so the callback never outlives it.
    if (Engine* engine = Engine::Current())
        engine->AddFrameCallback(FramePhase::Tweens,
                                 [this] { _manager.Step(Time::DeltaTime(), Time::UnscaledDeltaTime()); });
}

}  // namespace engine::detail
