#pragma once

#include <memory>

#include "core/session/GameManager.h"
#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/events/Event.h"
#include "engine/math/Vector2.h"

namespace Game {
class CharacterRotation;
}

namespace Game::Mobile {

class DragInputState;

/// Lets the player turn the waiting customer by dragging sideways on the new-customer card; the customer faces
/// forward again when the result is shown.
class StandingCustomerRotator : public engine::MonoBehaviour {
public:
    /// Degrees per unit of horizontal drag (1/200 inch); a drag to the right turns the customer clockwise from
    /// above.
    float rotationSpeed = -0.325f;

    StandingCustomerRotator();
    ~StandingCustomerRotator() override;

    /// The current standing customer's rotation (null without one).
    CharacterRotation* StandingCharacterRotation() const;
    /// The game is on the new-customer card.
    bool CanRotate() const;
    /// Turns the customer by delta.x times rotationSpeed; the vertical part is ignored.
    void TryToRotate(engine::Vector2 delta);

    void OnStarted() override;
    void OnDestroyed() override;

    ENGINE_FIELDS(StandingCustomerRotator, rotationSpeed)

private:
    void Initialize();

    std::unique_ptr<DragInputState> _dragInputState;
    engine::ScopedSubscription _drag, _gameState;
};

}  // namespace Game::Mobile
