#pragma once

#include "engine/content/JsonMapper.h"
#include "engine/content/ObjectReferences.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Collider;
}

namespace Game {

class Hand;

/// Marks the collider of its object as part of a hand; buttons and keys ask the hand whether a collider is its.
class HandCollider : public engine::MonoBehaviour {
public:
    engine::Ref<Hand> thisHand;

    /// The collider of this object, found when first enabled.
    engine::Collider* Collider() const;

    void OnEnabled() override;

    ENGINE_FIELDS(HandCollider, thisHand)

private:
    engine::Ref<engine::Collider> _collider;
    bool _found = false;
};

}  // namespace Game
