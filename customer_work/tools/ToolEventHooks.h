#pragma once

#include <functional>
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"
#include "vr_framework/grab/GrabbableSceneEvents.h"

namespace Game {

/// Base of the tool components that react to their tool's scene events (spray bottle and can, trimmer): takes the
/// events and the tool's particle system, hooks handlers and removes them again when destroyed (while the events
/// still exist).
class ToolEventHooks : public engine::MonoBehaviour {
public:
    void SetParticles(bool play);

protected:
    void OnDestroyed() override;
    /// Takes the events and the particle system, for the subclass's hooks.
    void TakeEvents();
    /// Takes the authored events, or the object's own when none is authored (no particle system).
    void TakeEvents(const engine::Ref<Voq::GrabbableSceneEvents>& authored);
    template <class Event, class F>
    void Hook(Event Voq::GrabbableSceneEvents::*event, F handler);

    engine::Ref<Voq::GrabbableSceneEvents> events;
    engine::Ref<engine::ParticleSystem> particles;

private:
    std::vector<std::function<void(Voq::GrabbableSceneEvents&)>> _unhook;
};

template <class Event, class F>
void ToolEventHooks::Hook(Event Voq::GrabbableSceneEvents::*event, F handler) {
    Voq::GrabbableSceneEvents* e = events.Get();
    if (!e) return;
    const engine::SubscriptionId id = (e->*event).AddListener(std::move(handler));
    _unhook.push_back([event, id](Voq::GrabbableSceneEvents& owner) { (owner.*event).RemoveListener(id); });
}

}  // namespace Game
