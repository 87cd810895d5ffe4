#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/ManualClock.h"
#include "engine/io/Log.h"

namespace engine::test {

/// Test fixture with a fresh engine on a manual clock and a log capture. Step advances the clock by dt and runs
/// one frame of exactly dt, so frame counts and times follow from the arguments.
class EngineFixture : public ::testing::Test {
protected:
    EngineFixture() {
        auto clock = std::make_unique<engine::ManualClock>();
        _clock = clock.get();
        _engine = std::make_unique<engine::Engine>(std::move(clock));
    }
    ~EngineFixture() override { _engine.reset(); }

    /// Runs n frames of dt seconds.
    void Step(int n = 1, float dt = 1.0f / 30.0f) {
        for (int i = 0; i < n; ++i) {
            _clock->Advance(dt);
            _engine->Step(dt);
        }
    }
    /// The engine under test.
    engine::Engine& GetEngine() { return *_engine; }
    /// The engine's clock.
    engine::ManualClock& GetClock() { return *_clock; }
    /// Every log entry of the test so far.
    engine::CapturingLogSink& Logs() { return _log; }

private:
    engine::CapturingLogSink _log;  // declared first so it also sees the engine's teardown
    engine::ManualClock* _clock = nullptr;
    std::unique_ptr<engine::Engine> _engine;
};

}  // namespace engine::test
