#pragma once

#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/math/Vector3.h"

namespace Voq {
class Grabber;
}

namespace Game {

class GameManager;
class Hand;
class HandInteractionPainter;

/// Switches the painters of a hand on only while a session runs, the hand holds nothing and it is within 0.1 m of
/// the sitting customer's head; checked 20 times a second and on every game-state change, grab and release.
class HandInteractionPaintersController : public engine::MonoBehaviour {
public:
    static constexpr float UPDATE_INTERVAL = 0.05f;                  ///< seconds
    static constexpr float MAX_ACTIVE_SQR_DISTANCE_TO_HEAD = 0.01f;  ///< square metres

    /// The world position of this object.
    engine::Vector3 HandPos() const;
    /// Whether the painters are on (true until the first evaluation says otherwise).
    bool IsActive() const { return _isActive; }
    /// Re-evaluates now; released counts the hand as empty (its grabber is letting go).
    void UpdatePainters(bool released);

    void OnEnabled() override;
    void OnFrame() override;
    void OnDestroyed() override;

private:
    bool NearHead(const GameManager& manager) const;

    bool _setUp = false;
    engine::Ref<Hand> _hand;
    std::vector<engine::Ref<HandInteractionPainter>> _interactionPainters;
    bool _isActive = true;
    float _updateTimer = 0.0f;
    engine::Ref<GameManager> _manager;
    engine::SubscriptionId _stateListener = 0;
    engine::Ref<Voq::Grabber> _grabber;
    engine::SubscriptionId _grabListener = 0, _releaseListener = 0;
};

}  // namespace Game
