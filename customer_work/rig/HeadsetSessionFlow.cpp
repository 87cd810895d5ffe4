/*
 * Runs the salon's rounds as coroutines around GameManager's state. Run waits for readiness,
 * subscribes to the state and score events and sets up the first session; a new customer leads to
 * StartWhenSeated, and a score to NextCustomer, which closes the loop. Every delayed step checks
 * the state again after its wait, as it may have changed meanwhile.
 */
#include "customer_work/rig/HeadsetSessionFlow.h"

#include <string>

#include "core/session/GameManager.h"
#include "engine/core/Behaviour.h"
#include "engine/routine/Wait.h"
#include "engine/ui/Text.h"

namespace Game {

void HeadsetSessionFlow::OnStarted() { StartCoroutine(Run()); }

engine::Routine HeadsetSessionFlow::Run() {
    co_await engine::Wait::Until([] { return GameManager::Instance() && GameManager::Instance()->IsReady(); });
    GameManager* manager = GameManager::Instance();
    // Subscribed before the first session is set up below, so that its NewCustomer state is not
    // missed.
    _stateChanged = manager->OnGameStateChanged().SubscribeScoped([this](GameManager::State state) {
        if (state == GameManager::State::NewCustomer) {
            // In the creative chapter the player picks the customer on the picker's cards, which starts the
            // session; no customer sits down until then.
            if (GameManager::IsCreativeMode()) {
                Show("PICK A CUSTOMER", -1);
                return;
            }
            Show("A NEW CUSTOMER", -1);
            StartCoroutine(StartWhenSeated());
        } else if (state == GameManager::State::Session) {
            Show("WORK TOWARD THE BRIEF, THEN HOLD THE BELL", -1);
            for (const auto& ref : sessionButtons)
                if (engine::Behaviour* button = ref.Get()) {
                    button->SetEnabled(false);
                    button->SetEnabled(true);
                }
        }
    });
    _scoreReady = manager->OnSessionScoreReady().SubscribeScoped([this](int stars) {
        _lastStars = stars;
        Show(stars == 1 ? "1 STAR" : (std::to_string(stars) + " STARS").c_str(), stars);
        StartCoroutine(NextCustomer());
    });
    co_await engine::Wait::Seconds(firstCustomerDelay);
    // A session set up by other means during the delay has left the Lobby state and is not set up
    // twice.
    if (GameManager* current = GameManager::Instance(); current && current->CurrentState() == GameManager::State::Lobby)
        current->SetupNewGameSession();
}

engine::Routine HeadsetSessionFlow::StartWhenSeated() {
    co_await engine::Wait::Seconds(sessionStartDelay);
    // The player may have taken the brief already, which starts the session itself.
    if (GameManager::CanStartGame()) GameManager::Instance()->StartGameSession(0.5f);
}

engine::Routine HeadsetSessionFlow::NextCustomer() {
    co_await engine::Wait::Seconds(nextCustomerDelay);
    if (GameManager* manager = GameManager::Instance(); manager && manager->CurrentState() == GameManager::State::Results)
        manager->SetupNextGameSession();
}

void HeadsetSessionFlow::Show(const char* caption, int stars) {
    if (captionText) captionText->SetText(caption);
    if (!starsText) return;
    std::string row;
    // A count of 2 gives two filled stars and a hollow one; a negative count gives an empty row,
    // which clears the last result.
    for (int i = 0; i < 3 && stars >= 0; ++i) row += i < stars ? "\u2605" : "\u2606";
    starsText->SetText(row);
}

}  // namespace Game
