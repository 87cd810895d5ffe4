/*
 * Holds what the tool components share: a subclass calls TakeEvents first, because Hook does
 * nothing without events, and destruction runs the stored removers.
 */
#include "customer_work/tools/ToolEventHooks.h"

namespace Game {

void ToolEventHooks::TakeEvents() {
    events = GetComponent<Voq::GrabbableSceneEvents>();
    particles = GetComponentInChildren<engine::ParticleSystem>();
}

void ToolEventHooks::TakeEvents(const engine::Ref<Voq::GrabbableSceneEvents>& authored) {
    events = authored ? authored : engine::Ref<Voq::GrabbableSceneEvents>(GetComponent<Voq::GrabbableSceneEvents>());
}

void ToolEventHooks::OnDestroyed() {
    // Listeners live in the events object, so if that went first there is nothing to remove.
    if (Voq::GrabbableSceneEvents* e = events.Get())
        for (auto& unhook : _unhook) unhook(*e);
    _unhook.clear();
}

void ToolEventHooks::SetParticles(bool play) {
    engine::ParticleSystem* p = particles.Get();
    if (!p) return;
    if (play)
        p->Play();
    else
        p->Stop();
}

}  // namespace Game
