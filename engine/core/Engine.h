#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/IClock.h"

namespace engine {

class GameObject;
class Transform;
namespace detail {
class World;
}

/// Points of the frame where other facilities hook in. One frame runs: FrameStart; pending scene activations;
/// OnStarted; for each physics step: BeforePhysicsStep, OnPhysicsStep, PhysicsStep (the simulation),
/// AfterPhysicsStep (trigger and collision calls), routines waiting for the step; OnFrame; routines waiting for
/// frames, time or predicates; AfterUpdate; Tweens; OnLateFrame; AfterLateUpdate; OnBeforeRender; Render;
/// BeforeImmediateGui; OnImmediateGui; AfterImmediateGui; routines waiting for the end of the frame; EndOfFrame;
/// then destroys take effect and destroyed memory is released.
enum class FramePhase {
    FrameStart,
    BeforePhysicsStep,
    PhysicsStep,
    AfterPhysicsStep,
    AfterUpdate,
    Tweens,
    AfterLateUpdate,
    Render,
    BeforeImmediateGui,
    AfterImmediateGui,
    EndOfFrame,
};
inline constexpr int kFramePhaseCount = 11;

/// Token of a frame callback (never 0).
using FrameCallbackId = std::uint64_t;

/// The engine: objects, scenes, time, routines and the frame loop. Constructing one makes it current;
/// destroying it destroys every object (OnDisabled then OnDestroyed; active scene first, then the other loaded
/// scenes, then the persistent one, roots in order, each tree parent first), then its services in reverse order
/// of creation. One engine at a time, main thread only.
class Engine {
public:
    /// Starts an engine on clock (a RealClock when null). Throws std::runtime_error when one already exists.
    explicit Engine(std::unique_ptr<IClock> clock = nullptr);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// The running engine, or nullptr.
    static Engine* Current() { return _current; }

    /// Runs one frame with the time passed on the clock since the previous frame.
    void Step();
    /// Runs one frame of dt unscaled seconds (the clock is not consulted for the frame's delta).
    void Step(float dt);
    /// Runs n frames of dt seconds each.
    void RunFrames(int n, float dt);

    /// Calls callback at phase every frame (at PhysicsStep phases once per physics step), lower order first, then
    /// in order of registration. Exceptions are logged. Safe to call from inside callbacks.
    FrameCallbackId AddFrameCallback(FramePhase phase, std::function<void()> callback, int order = 0);
    /// Removes a callback; unknown ids are ignored. Safe inside callbacks (a removed one is not called again).
    void RemoveFrameCallback(FrameCallbackId id);

    /// Asks the application to quit: OnApplicationQuit goes to every component at the end of this frame.
    void Quit();
    /// True once Quit was called; the app's loop stops stepping.
    bool QuitRequested() const;
    /// Sends OnApplicationFocus(hasFocus) to every active component.
    void SetApplicationFocus(bool hasFocus);
    /// Sends OnApplicationPause(paused) to every active component.
    void SetApplicationPause(bool paused);

    /// The clock the engine reads.
    IClock& Clock() const { return *_clock; }
    /// Most physics steps one frame may run (16 by default); time beyond that is dropped.
    int MaxPhysicsStepsPerFrame() const;
    /// Sets the most physics steps per frame (at least 1).
    void SetMaxPhysicsStepsPerFrame(int steps);
    /// True while Step runs.
    bool InFrame() const;
    /// Phase being run (meaningful while InFrame()).
    FramePhase CurrentPhase() const;

    /// Per-engine service of type T (default-constructed on first use, destroyed after every object at teardown,
    /// in reverse order of creation). For facilities like the physics world or the tween runner.
    template <class T>
    T& Service();
    /// The service of type T if it was created, else nullptr.
    template <class T>
    T* FindService() const;

    /// Internal state, for engine facilities.
    detail::World& GetWorld() { return *_world; }

private:
    struct ServiceBase {
        virtual ~ServiceBase() = default;
    };
    template <class T>
    struct ServiceHolder final : ServiceBase {
        T value;
    };
    void* FindServiceRaw(std::type_index type) const;
    void AddServiceRaw(std::type_index type, std::unique_ptr<ServiceBase> holder, void* value);

    inline static Engine* _current = nullptr;
    std::unique_ptr<IClock> _clock;
    std::unique_ptr<detail::World> _world;
    std::vector<std::pair<std::type_index, std::pair<std::unique_ptr<ServiceBase>, void*>>> _services;
};

template <class T>
T& Engine::Service() {
    if (void* found = FindServiceRaw(typeid(T))) return *static_cast<T*>(found);
    auto holder = std::make_unique<ServiceHolder<T>>();
    T* value = &holder->value;
    AddServiceRaw(typeid(T), std::move(holder), value);
    return *value;
}

template <class T>
T* Engine::FindService() const {
    return static_cast<T*>(FindServiceRaw(typeid(T)));
}

}  // namespace engine
