#pragma once

#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"

#include <vector>

namespace engine {
class Text;
}

namespace Game {

/// The headset salon's round of customers, which the phone edition runs from its screens: once the session core
/// is ready it calls the first customer in; a waiting customer's session starts after `sessionStartDelay` unless
/// the player took the brief first (in the creative chapter the picker's pick starts it); when the bell ends a
/// session the board shows the stars, and after
/// `nextCustomerDelay` the next customer comes; its session re-arms the bell.
class HeadsetSessionFlow final : public engine::MonoBehaviour {
public:
    engine::Ref<engine::Text> starsText;    ///< the stars of the last session
    engine::Ref<engine::Text> captionText;  ///< what the player is to do now
    float firstCustomerDelay = 1.0f;        ///< seconds from ready to the first customer
    float sessionStartDelay = 2.0f;         ///< seconds a customer waits before sitting down
    float nextCustomerDelay = 6.0f;         ///< seconds the stars show before the next customer
    /// The hold-to-act buttons (the bell, the menu button): the bell switches itself and the other off when it
    /// ends a session, so each session's start enables them afresh, which re-arms them.
    std::vector<engine::Ref<engine::Behaviour>> sessionButtons;

    /// Stars of the last ended session; -1 before the first.
    int LastStars() const { return _lastStars; }

    void OnStarted() override;

    ENGINE_FIELDS(HeadsetSessionFlow, starsText, captionText, firstCustomerDelay, sessionStartDelay,
                  nextCustomerDelay, sessionButtons)

private:
    engine::Routine Run();
    engine::Routine StartWhenSeated();
    engine::Routine NextCustomer();
    void Show(const char* caption, int stars);

    int _lastStars = -1;
    engine::ScopedSubscription _stateChanged, _scoreReady;
};

}  // namespace Game
