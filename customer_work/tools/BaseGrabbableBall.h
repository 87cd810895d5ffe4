#pragma once

#include <vector>

#include "core/session/GameManager.h"
#include "customer_work/fixtures/IInfiniteScrollerToolController.h"
#include "customer_work/tools/CharacterBodyTrigger.h"
#include "customer_work/tools/GrabStateChecker.h"
#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "vr_framework/grab/GrabbableSceneEvents.h"

namespace Game {

class CharacterBase;

/// A ball on the shelves that changes the customer when it touches them after being let go (colour or outfit).
/// Its body trigger is off while held and on after a release; a touch calls OnCollision. A ball without an entry
/// in the current customer's palette never shows, nor do its related objects.
class BaseGrabbableBall : public engine::MonoBehaviour, public IInfiniteScrollerToolController {
public:
    std::vector<engine::Ref<engine::GameObject>> relatedObjects;  ///< shown only while the ball is usable

    void Initialize() override {}
    void PrepareForScroll() override {}
    void CleanupAfterScroll() override {}
    void SetVisible(bool isVisible) override { OnSetVisible(isVisible); }
    /// Whether the ball has an entry in the current palette.
    virtual bool IsActive() = 0;

    /// Puts the ball back through its tool state.
    void ForceTeleportBack();
    void SetRelatedObjectsVisible(bool visible);
    void SetTriggerActive(bool active);

    ENGINE_FIELDS(BaseGrabbableBall, relatedObjects)

protected:
    void OnStarted() override { PostInitialize(); }
    void OnDestroyed() override;
    virtual void PostInitialize();
    virtual void SubscribeToEvents();
    virtual void OnCollision(CharacterBase* character, engine::Collider* collider);
    void OnSetVisible(bool visible);
    /// Colour and outfit balls: listen to the session's states and apply the current one.
    void FollowGameState();
    virtual void OnGameStateChanged(GameManager::State state);

    engine::Ref<GrabStateChecker> _grabStateChecker;
    engine::Ref<Voq::GrabbableSceneEvents> _sceneEvents;
    engine::Ref<CharacterBodyTrigger> _characterBodyTrigger;

private:
    engine::SubscriptionId _grab = 0, _release = 0;
    engine::ScopedSubscription _collision, _visible, _gameState;
};

}  // namespace Game
