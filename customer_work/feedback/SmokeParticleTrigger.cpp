/*
 * Starts the character's head smoke when particles hit an object other than the one named
 * CenterEyeAnchor. The effect is looked up by name at the first such hit and then kept.
 */
#include "customer_work/feedback/SmokeParticleTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/io/Log.h"

namespace Game {

void SmokeParticleTrigger::OnParticleCollision(engine::GameObject& other) {
    if (other.Name() == "CenterEyeAnchor") return;
    if (!_headSmoke) {
        engine::GameObject* smoke = engine::GameObject::Find("Head_Smoke");
        if (smoke) _headSmoke = smoke->GetComponent<engine::ParticleSystem>();
        // A failed lookup is not remembered, so later hits search and warn again.
        if (!_headSmoke) {
            engine::Log::Warning("Cannot find \"Head_Smoke\" particle effect on the character.", this);
            return;
        }
    }
    if (!_headSmoke->IsEmitting()) _headSmoke->Play();
}

}  // namespace Game
