#pragma once

#include <memory>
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

class Character;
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
    /// Listens to the session's states and applies the current one (the colour and outfit of the session's
    /// customer).
    void FollowGameState();
    virtual void OnGameStateChanged(GameManager::State state);

public:
    /// The current customer's content, or null outside a game.
    static std::shared_ptr<Character> CurrentCharacter();
    /// The entry at index modulo the list's length; null for a missing or empty list.
    template <class T>
    static const T* EntryAt(const std::vector<T>* list, int index) {
        if (!list || list->empty()) return nullptr;
        const int n = static_cast<int>(list->size());
        return &(*list)[static_cast<std::size_t>(((index % n) + n) % n)];
    }
    /// Whether the list has an entry at index itself (a ball beyond its customer's list hides).
    template <class T>
    static bool HasEntry(const std::vector<T>* list, int index) {
        return list && index <= static_cast<int>(list->size()) - 1;
    }

protected:
    engine::Ref<GrabStateChecker> _grabStateChecker;
    engine::Ref<Voq::GrabbableSceneEvents> _sceneEvents;
    engine::Ref<CharacterBodyTrigger> _characterBodyTrigger;

private:
    engine::SubscriptionId _grab = 0, _release = 0;
    engine::ScopedSubscription _collision, _visible, _gameState;
};

}  // namespace Game
