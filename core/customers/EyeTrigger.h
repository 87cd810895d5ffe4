#pragma once

#include "core/customers/CharacterEyes.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
class Collider;
}

namespace Game {

/// A trigger in front of a customer's eyes: a spray (a collider tagged "ReactionCollider") that reaches it from the
/// front dazes the eyes, with tears.
class EyeTrigger final : public engine::MonoBehaviour {
public:
    static constexpr const char* ReactionTag = "ReactionCollider";

    /// The eyes among the parents, found when the trigger starts.
    CharacterEyes* Eyes() const { return _characterEyes.Get(); }
    /// True unless toOther points backwards from forward by more than 0.07 (dot product below -0.07).
    static bool PassesDirection(const engine::Vector3& forward, const engine::Vector3& toOther) {
        return engine::Vector3::Dot(forward, toOther) >= -0.07f;
    }

    void OnStarted() override;
    void OnTriggerEnter(engine::Collider& other) override { React(other); }
    void OnTriggerStay(engine::Collider& other) override { React(other); }

private:
    void React(engine::Collider& other);

    engine::Ref<CharacterEyes> _characterEyes;
};

}  // namespace Game
