/*
 * Turns sideways drags into rotation of the standing customer while the game is in its NewCustomer
 * state, and resets that rotation when the state becomes Results. Setup waits for the game manager
 * to be ready, then subscribes to drags and state changes; OnDestroyed ends both. The customer is
 * looked up anew for each event, so a change of customer needs no handling here.
 */
#include "mobile/ui/StandingCustomerRotator.h"

#include "core/customers/StandingCharacter.h"
#include "mobile/input/DragInputState.h"
#include "mobile/input/MobileController.h"
#include "mobile/input/MobileInputs.h"

namespace Game::Mobile {

// Defined here rather than in the header, where DragInputState is only declared: deleting through
// the unique_ptr needs the complete type.
StandingCustomerRotator::StandingCustomerRotator() = default;
StandingCustomerRotator::~StandingCustomerRotator() = default;

void StandingCustomerRotator::OnStarted() {
    GameManager* manager = GameManager::Instance();
    if (!manager) return;
    engine::Ref<StandingCustomerRotator> self(this);
    // The callback may run after this object is gone, so it goes through a reference instead of a
    // raw this.
    manager->RunWhenReady([self] {
        if (StandingCustomerRotator* rotator = self.Get()) rotator->Initialize();
    });
}

// The two subscriptions are independent: without a controller or inputs there is no dragging, but
// the reset on Results still works.
void StandingCustomerRotator::Initialize() {
    engine::Ref<StandingCustomerRotator> self(this);
    MobileController* controller = MobileController::Instance();
    if (MobileInputs* inputs = controller ? controller->Inputs() : nullptr) {
        _dragInputState = std::make_unique<DragInputState>(*inputs, true, false);
        _drag = _dragInputState->OnDrag().SubscribeScoped([self](engine::Vector2 delta) {
            if (StandingCustomerRotator* rotator = self.Get()) rotator->TryToRotate(delta);
        });
    }
    if (GameManager* manager = GameManager::Instance())
        _gameState = manager->OnGameStateChanged().SubscribeScoped([self](GameManager::State s) {
            if (s != GameManager::State::Results) return;
            if (StandingCustomerRotator* rotator = self.Get())
                if (CharacterRotation* rotation = rotator->StandingCharacterRotation()) rotation->ResetRotation();
        });
}

void StandingCustomerRotator::OnDestroyed() {
    // The drag subscription is released before the DragInputState that owns its event.
    _drag.Reset();
    _gameState.Reset();
    _dragInputState.reset();
}

CharacterRotation* StandingCustomerRotator::StandingCharacterRotation() const {
    GameManager* manager = GameManager::Instance();
    StandingCharacter* standing = manager ? manager->GetStandingCharacter() : nullptr;
    return standing ? standing->GetCharacterRotation() : nullptr;
}

bool StandingCustomerRotator::CanRotate() const {
    GameManager* manager = GameManager::Instance();
    return manager && manager->CurrentState() == GameManager::State::NewCustomer;
}

void StandingCustomerRotator::TryToRotate(engine::Vector2 delta) {
    if (!CanRotate()) return;
    // With the default speed, a drag of 200 units gives 200 x -0.325 = -65 degrees.
    if (CharacterRotation* rotation = StandingCharacterRotation()) rotation->Rotate(delta.x * rotationSpeed);
}

}  // namespace Game::Mobile
