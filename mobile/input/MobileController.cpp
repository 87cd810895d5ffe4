/*
 * Derives the phone's control state from the tool and prop holders and raises it on each hold
 * change, without storing it. Startup also hooks into arriving standing customers, while creation
 * and destruction register and withdraw the controller as the collider source for spring bones.
 * The static helpers go through the singleton instance and have a neutral answer without one:
 * SceneMode, null, or no tutorial running.
 */
#include "mobile/input/MobileController.h"

#include "core/customers/StandingCharacter.h"
#include "core/session/EnvironmentSwitcher.h"
#include "core/session/GameCharactersController.h"
#include "core/session/GameManager.h"
#include "core/shell/GlobalManager.h"
#include "customer_work/feedback/CommonAudioPlayer.h"
#include "mobile/input/IPhoneTutorials.h"
#include "mobile/input/MobileInputs.h"
#include "mobile/input/MobileHand.h"
#include "mobile/input/MobilePlayer.h"
#include "mobile/input/MobilePlayerHands.h"
#include "mobile/input/PokeBall.h"
#include "mobile/input/PokeController.h"
#include "mobile/tools/ActivePropHolder.h"
#include "mobile/tools/ActiveToolHolder.h"
#include "mobile/ui/MobileStandingCharacterAnimator.h"

namespace Game::Mobile {

ControlState MobileController::CurrentState() const {
    const MobilePlayer* p = player.Get();
    if (!p) return ControlState::SceneMode;
    // The tool holder is asked first, so EditMode wins if both holders report a hold.
    if (const ActiveToolHolder* tools = p->ToolHolder(); tools && tools->Hold()) return ControlState::EditMode;
    if (const ActivePropHolder* props = p->PropHolder(); props && props->Hold()) return ControlState::PropsMode;
    return ControlState::SceneMode;
}

void MobileController::OnStarted() {
    MobilePlayer* p = player.Get();
    // The player must be set before startup: without one, neither the customer hook nor the hold
    // subscriptions are made.
    if (!p) return;
    // Every standing customer that arrives waves while it waits and turns toward the phone player.
    if (GameManager* manager = GameManager::Instance()) {
        // The callbacks can run after this method has returned, so they capture Refs and check
        // both objects again when called.
        engine::Ref<MobileController> self(this);
        engine::Ref<GameManager> owner(manager);
        manager->RunWhenReady([self, owner] {
            GameCharactersController* characters = owner ? owner->GetGameCharactersController() : nullptr;
            if (!characters) return;
            characters->AddStandingCharacterListener([self](StandingCharacter& standing) {
                auto* waving = standing.GetGameObject()->GetComponent<MobileStandingCharacterAnimator>();
                // An animator already on the customer is reused, so announcing the same customer
                // twice does not add a second one.
                if (!waving) waving = standing.GetGameObject()->AddComponent<MobileStandingCharacterAnimator>();
                waving->Init(&standing);
                if (MobileController* controller = self.Get(); controller && controller->Player())
                    standing.SetRotationTarget(controller->Player()->GetTransform());
            });
        });
    }
    if (ActiveToolHolder* tools = p->ToolHolder())
        _toolHold = tools->OnHoldToolChanged().SubscribeScoped([this] { RaiseStateChanged(); });
    if (ActivePropHolder* props = p->PropHolder())
        _propHold = props->OnHoldPropChanged().SubscribeScoped([this] { RaiseStateChanged(); });
}

void MobileController::OnCreated() {
    Singleton::OnCreated();
    // Only the object that is the singleton instance after the base call registers, so a duplicate
    // does not take over as the source.
    if (Instance() == this) SpringBonesController::SetColliderSources(this);
}

void MobileController::OnDestroyed() {
    // Withdraws only its own registration: destroying a duplicate leaves the live source in place,
    // while destroying the registered controller leaves no pointer to it behind.
    if (SpringBonesController::ColliderSources() == this) SpringBonesController::SetColliderSources(nullptr);
    Singleton::OnDestroyed();
}

const HapticConfigsSet* MobileController::GetHapticConfigsSet() const {
    const GlobalManager* global = GlobalManager::Instance();
    // The cast gives null when the global manager's player is of another type, which callers see
    // just as they see missing configurations.
    const auto* audio = global ? dynamic_cast<const Game::CommonAudioPlayer*>(global->CommonAudioPlayer()) : nullptr;
    return audio ? audio->ConfigsSet() : nullptr;
}

const HapticConfigsSet* MobileController::HapticConfigsSetOrNull() {
    const MobileController* c = Instance();
    return c ? c->GetHapticConfigsSet() : nullptr;
}

void MobileController::AddPlayerHandColliders(SpringBones::ColliderList& list) {
    const MobilePlayer* p = player.Get();
    const MobilePlayerHands* hands = p ? p->Hands() : nullptr;
    if (!hands) return;
    // Appends to the caller's list without clearing it, so colliders already collected there stay.
    for (const MobileHand* hand : {hands->LeftHand(), hands->RightHand()})
        if (engine::SpringBoneCollider* collider = hand ? hand->SpringBonesCollider() : nullptr)
            list.emplace_back(collider);
}

SpringBones::ColliderList MobileController::PokeBallColliders() {
    SpringBones::ColliderList list;
    const MobilePlayer* p = player.Get();
    const MobilePlayerHands* hands = p ? p->Hands() : nullptr;
    PokeController* poke = hands ? hands->GetPokeController() : nullptr;
    if (!poke) return list;
    // An empty pool entry still adds a null, so list positions match pool indices: with ball 1
    // missing, ball 2 stays at position 2.
    for (const auto& ball : poke->BallsPool()) list.emplace_back(ball ? ball.Get()->SpringCollider() : nullptr);
    return list;
}

ControlState MobileController::CurrentStateOrScene() {
    const MobileController* c = Instance();
    return c ? c->CurrentState() : ControlState::SceneMode;
}

bool MobileController::RotateCameraTutorialActive() {
    const MobileController* c = Instance();
    return c && c->_tutorials && c->_tutorials->IsRotateCameraActive();
}

bool MobileController::PickToolTutorialActive() {
    const MobileController* c = Instance();
    return c && c->_tutorials && c->_tutorials->IsPickToolActive();
}

bool MobileController::PassesPickToolTutorial(const engine::GameObject* consumer) {
    if (!PickToolTutorialActive()) return true;
    // Instance() and the tutorials need no check here, because PickToolTutorialActive returned
    // true only after finding both. While the tutorial's tool is not ready the target is null and
    // every consumer is refused, a null one included.
    const engine::GameObject* tool = Instance()->_tutorials->PickToolTarget();
    return tool && consumer == tool;
}

}  // namespace Game::Mobile
