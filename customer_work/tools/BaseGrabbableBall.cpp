/*
 * Runs the shared life of a shelf ball. Start-up finds the components, turns the body trigger off,
 * subscribes and then follows the session's state. Grab and release events switch the trigger,
 * whose touches reach the virtual OnCollision; the state checker's visibility reports reach
 * OnSetVisible. Derived balls supply IsActive and override the empty hooks.
 */
#include "customer_work/tools/BaseGrabbableBall.h"

namespace Game {

void BaseGrabbableBall::PostInitialize() {
    _grabStateChecker = GetComponent<GrabStateChecker>();
    _sceneEvents = GetComponent<Voq::GrabbableSceneEvents>();
    _characterBodyTrigger = GetComponentInChildren<CharacterBodyTrigger>(true);
    // Off before any event arrives, so a ball that has not been released yet cannot change a
    // customer it touches.
    SetTriggerActive(false);
    SubscribeToEvents();
    FollowGameState();
}

std::shared_ptr<Character> BaseGrabbableBall::CurrentCharacter() {
    GameManager* manager = GameManager::Instance();
    return manager ? manager->CurrentCharacter() : nullptr;
}

void BaseGrabbableBall::SubscribeToEvents() {
    engine::Ref<BaseGrabbableBall> self(this);
    if (Voq::GrabbableSceneEvents* events = _sceneEvents.Get()) {
        _grab = events->onGrab.AddListener([self](Voq::Grabber*) {
            if (auto* b = self.Get()) b->SetTriggerActive(false);
        });
        _release = events->onRelease.AddListener([self] {
            if (auto* b = self.Get()) b->SetTriggerActive(true);
        });
    }
    // These handlers capture this directly because the subscriptions are members and end with the
    // ball; the grab listeners above are plain ids, removed in OnDestroyed.
    if (CharacterBodyTrigger* trigger = _characterBodyTrigger.Get())
        _collision = trigger->onCollision.SubscribeScoped(
                [this](CharacterBase* character, engine::Collider* collider) { OnCollision(character, collider); });
    if (GrabStateChecker* checker = _grabStateChecker.Get())
        _visible = checker->onSetVisible.SubscribeScoped([this](bool visible) { OnSetVisible(visible); });
}

void BaseGrabbableBall::FollowGameState() {
    GameManager* manager = GameManager::Instance();
    if (!manager) return;
    _gameState = manager->OnGameStateChanged().SubscribeScoped([this](GameManager::State s) { OnGameStateChanged(s); });
    // The subscription reports only later changes, so the current state is applied by hand for a
    // ball that starts mid-session. Without a manager the hook is not called at all.
    OnGameStateChanged(manager->CurrentState());
}

void BaseGrabbableBall::OnGameStateChanged(GameManager::State) {}

void BaseGrabbableBall::OnDestroyed() {
    if (Voq::GrabbableSceneEvents* events = _sceneEvents.Get()) {
        events->onGrab.RemoveListener(_grab);
        events->onRelease.RemoveListener(_release);
    }
}

void BaseGrabbableBall::OnCollision(CharacterBase*, engine::Collider*) {}

// Only ever hides: when something shows a ball that has no palette entry, the ball is switched off
// again. A false argument does nothing.
void BaseGrabbableBall::OnSetVisible(bool visible) {
    if (visible && !IsActive()) GetGameObject()->SetActive(false);
}

void BaseGrabbableBall::ForceTeleportBack() {
    if (GrabStateChecker* checker = _grabStateChecker.Get()) checker->TeleportItem();
}

void BaseGrabbableBall::SetRelatedObjectsVisible(bool visible) {
    for (auto& o : relatedObjects)
        if (engine::GameObject* related = o.Get()) related->SetActive(visible);
}

void BaseGrabbableBall::SetTriggerActive(bool active) {
    if (CharacterBodyTrigger* trigger = _characterBodyTrigger.Get()) trigger->GetGameObject()->SetActive(active);
}

}  // namespace Game
