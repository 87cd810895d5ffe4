#pragma once

#include "engine/core/MonoBehaviour.h"
#include "engine/events/Event.h"

namespace engine {
class Collider;
}

namespace Game {

class CharacterBase;

/// A trigger volume that reports the customer it touches (a CharacterBase on the collider or above it).
class CharacterBodyTrigger : public engine::MonoBehaviour {
public:
    engine::Event<CharacterBase*, engine::Collider*> onCollision;
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace Game
