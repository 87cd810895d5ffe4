/*
 * Owns the clock, the world and the services, and drives frames by passing a time delta to the
 * world. Construction resets the shared time state before the world is built, and destruction
 * undoes this in a fixed order: objects, services, world, then the globals. Most other methods
 * simply forward to the world.
 */
#include "engine/core/Engine.h"

#include <stdexcept>

#include "engine/math/Mathf.h"

#include "engine/core/RealClock.h"
#include "engine/core/Time.h"
#include "engine/core/detail/TimeState.h"
#include "engine/core/detail/World.h"

namespace engine {

Engine::Engine(std::unique_ptr<IClock> clock) : _clock(clock ? std::move(clock) : std::make_unique<RealClock>()) {
    // Checked before the shared time state is touched, so a failed second construction leaves the
    // running engine's time intact.
    if (_current) throw std::runtime_error("an Engine is already running; destroy it before creating another");
    detail::TimeState& t = detail::TimeState::Get();
    t = detail::TimeState{};
    t.clock = _clock.get();
    t.clockStart = t.lastClock = _clock->MonotonicSeconds();
    _current = this;
    // Smoothing helpers that take no delta time use the frame's.
    Mathf::SetDefaultDeltaTimeSource(&Time::DeltaTime);
    _world = std::make_unique<detail::World>(*this);
}

Engine::~Engine() {
    _world->Teardown();
    while (!_services.empty()) {
        // The entry leaves the list before its service is destroyed, so a lookup made from that
        // destructor cannot find the dying service. The world still exists at this point.
        auto holder = std::move(_services.back().second.first);
        _services.pop_back();
        holder.reset();
    }
    _world.reset();
    detail::TimeState::Get() = detail::TimeState{};
    Mathf::SetDefaultDeltaTimeSource(nullptr);
    _current = nullptr;
}

void Engine::Step() {
    detail::TimeState& t = detail::TimeState::Get();
    const double now = _clock->MonotonicSeconds();
    const double dt = now - t.lastClock;
    // A clock that steps back gives a zero delta: 5.0 then 4.9 yields 0, not -0.1.
    Step(static_cast<float>(dt > 0.0 ? dt : 0.0));
}

void Engine::Step(float dt) {
    if (_world->inFrame) throw std::logic_error("Engine::Step was called from inside a frame");
    _world->RunFrame(dt);
}

void Engine::RunFrames(int n, float dt) {
    for (int i = 0; i < n; ++i) Step(dt);
}

FrameCallbackId Engine::AddFrameCallback(FramePhase phase, std::function<void()> callback, int order) {
    return _world->AddFrameCallback(phase, std::move(callback), order);
}

void Engine::RemoveFrameCallback(FrameCallbackId id) {
    if (_world) _world->RemoveFrameCallback(id);
}

void Engine::Quit() { _world->RequestQuit(); }

bool Engine::QuitRequested() const { return _world->QuitRequested(); }

void Engine::SetApplicationFocus(bool hasFocus) { _world->BroadcastFocus(hasFocus); }

void Engine::SetApplicationPause(bool paused) { _world->BroadcastPause(paused); }

int Engine::MaxPhysicsStepsPerFrame() const { return _world->maxPhysicsSteps; }

// Values below 1 become 1, so 0 or -3 still allows one step per frame.
void Engine::SetMaxPhysicsStepsPerFrame(int steps) { _world->maxPhysicsSteps = steps < 1 ? 1 : steps; }

bool Engine::InFrame() const { return _world->inFrame; }

FramePhase Engine::CurrentPhase() const { return _world->phase; }

void* Engine::FindServiceRaw(std::type_index type) const {
    for (const auto& [key, entry] : _services) {
        if (key == type) return entry.second;
    }
    return nullptr;
}

void Engine::AddServiceRaw(std::type_index type, std::unique_ptr<ServiceBase> holder, void* value) {
    // The value lives inside the heap-allocated holder, so its raw pointer stays valid when the
    // vector grows.
    _services.emplace_back(type, std::make_pair(std::move(holder), value));
}

}  // namespace engine
