#pragma once

#include <cstdint>
#include <type_traits>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/routine/Coroutine.h"
#include "engine/routine/Routine.h"

namespace engine {

class Collider;
struct Collision;

class RoutineScheduler;
namespace detail {
struct RoutineState;
}  // namespace detail

/// Base of the game's components. Per-frame hooks are opt-in: a class that does not override one is never put
/// on that hook's list, so it costs nothing per frame. Hooks run in execution order (lower first, then order of
/// addition); see engine/core/ExecutionOrder.h. An exception from a hook is logged and the frame goes on.
class MonoBehaviour : public Behaviour {
public:
    ~MonoBehaviour() override;

    /// Each physics step (fixed time step), while active and enabled; Time::DeltaTime() is the fixed step.
    virtual void OnPhysicsStep() {}
    /// Once a frame, while active and enabled, after the physics steps.
    virtual void OnFrame() {}
    /// Once a frame after every OnFrame, routines and tweens.
    virtual void OnLateFrame() {}
    /// Once a frame before the render callbacks draw.
    virtual void OnBeforeRender() {}
    /// Once a frame after rendering, inside the debug GUI frame.
    virtual void OnImmediateGui() {}
    /// When the application quits (at the end of the frame that asked for it, or at engine teardown).
    virtual void OnApplicationQuit() {}
    /// When the application gains (true) or loses (false) focus.
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    /// When the application is paused (true) or resumed (false).
    virtual void OnApplicationPause(bool /*paused*/) {}
    /// When a child is added to or removed from this object's transform.
    virtual void OnTransformChildrenChanged() {}
    /// When this object's transform (or an ancestor's) gets a new parent.
    virtual void OnTransformParentChanged() {}
    /// A trigger collider began touching other (sent after the physics step).
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    /// A trigger contact with other persists.
    virtual void OnTriggerStay(Collider& /*other*/) {}
    /// A trigger contact with other ended.
    virtual void OnTriggerExit(Collider& /*other*/) {}
    /// A collision began.
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    /// A collision persists.
    virtual void OnCollisionStay(const Collision& /*collision*/) {}
    /// A collision ended.
    virtual void OnCollisionExit(const Collision& /*collision*/) {}

    /// Runs routine on this component up to its first wait. Empty handle (and a warning) when the object is not
    /// active in the hierarchy. The routine stops when the object is deactivated or destroyed, not when the
    /// component is only disabled.
    Coroutine StartCoroutine(Routine routine);
    /// Stops a routine hosted here; an empty or ended handle does nothing. Its frame is destroyed (RAII runs).
    void StopCoroutine(const Coroutine& routine);
    /// Stops every routine hosted here.
    void StopAllCoroutines();

protected:
    MonoBehaviour();

private:
    friend class detail::World;
    friend class RoutineScheduler;
    std::vector<detail::RoutineState*> _routines;  // live routines hosted here
};

namespace detail {

/// Per-frame hook lists a component can be on, in the order the frame runs them.
enum class HookKind : int { PhysicsStep, Frame, LateFrame, BeforeRender, ImmediateGui };
inline constexpr int kHookCount = 5;

/// Bit of a hook kind in a component's hook mask.
constexpr std::uint32_t HookBitOf(HookKind kind) { return 1u << static_cast<int>(kind); }

enum HookBit : std::uint32_t {
    kHookPhysicsStep = HookBitOf(HookKind::PhysicsStep),
    kHookFrame = HookBitOf(HookKind::Frame),
    kHookLateFrame = HookBitOf(HookKind::LateFrame),
    kHookBeforeRender = HookBitOf(HookKind::BeforeRender),
    kHookImmediateGui = HookBitOf(HookKind::ImmediateGui),
};

// A hook counts as overridden when &T::Hook is no longer MonoBehaviour's member, or when it is not accessible
// at all (an override declared protected or private).
#define ENGINE_DETAIL_OVERRIDES(Hook)                                                   \
    template <class T>                                                                  \
    constexpr bool Overrides##Hook() {                                                  \
        if constexpr (requires { &T::Hook; }) {                                         \
            return !std::is_same_v<decltype(&T::Hook), decltype(&MonoBehaviour::Hook)>; \
        } else {                                                                        \
            return true;                                                                \
        }                                                                               \
    }
ENGINE_DETAIL_OVERRIDES(OnPhysicsStep)
ENGINE_DETAIL_OVERRIDES(OnFrame)
ENGINE_DETAIL_OVERRIDES(OnLateFrame)
ENGINE_DETAIL_OVERRIDES(OnBeforeRender)
ENGINE_DETAIL_OVERRIDES(OnImmediateGui)
#undef ENGINE_DETAIL_OVERRIDES

/// The per-frame hooks class T overrides, decided at compile time.
template <class T>
constexpr std::uint32_t HookMaskOf() {
    if constexpr (!std::is_base_of_v<MonoBehaviour, T>) {
        return 0;
    } else {
        return (OverridesOnPhysicsStep<T>() ? kHookPhysicsStep : 0u) | (OverridesOnFrame<T>() ? kHookFrame : 0u) |
               (OverridesOnLateFrame<T>() ? kHookLateFrame : 0u) |
               (OverridesOnBeforeRender<T>() ? kHookBeforeRender : 0u) |
               (OverridesOnImmediateGui<T>() ? kHookImmediateGui : 0u);
    }
}

}  // namespace detail

}  // namespace engine

// Component look-ups need GameObject; including it here saves every user the extra include.
#include "engine/core/GameObject.h"
