/*
 * Turns the snap and detach callbacks of a prop socket into analytics events. The listeners only
 * note prop names in an entry for the current frame; OnFrame later sends the entries and clears
 * the list. The delay lets a detach and a snap of one frame meet in one entry, whichever comes
 * first, so that a swap can be told from a plain equip.
 */
#include "core/analytics/CharacterPropAnalyticsBehaviour.h"

#include "core/analytics/GameplayEventSenders.h"
#include "core/content/Character.h"
#include "core/analytics/PropIdentityName.h"
#include "core/session/GameManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "vr_framework/grab/Grabbable.h"
#include "vr_framework/grab/SnapZone.h"

namespace Lumbrix::Analytics {

Voq::SnapZone* CharacterPropAnalyticsBehaviour::Zone() {
    // The search runs once, and a miss is remembered too: a zone added after the first call is not
    // found.
    if (!_lookedUp) {
        _lookedUp = true;
        _snapZone = engine::Ref<Voq::SnapZone>(GetGameObject()->GetComponent<Voq::SnapZone>());
    }
    return _snapZone.Get();
}

void CharacterPropAnalyticsBehaviour::OnStarted() {
    if (_subscribed) return;
    auto* zone = Zone();
    if (!zone) return;
    _snapSubscription = zone->OnSnapEvent.AddListener([this](Voq::Grabbable* g) { HandleSnap(g); });
    _detachSubscription = zone->OnDetachEvent.AddListener([this](Voq::Grabbable* g) { HandleDetach(g); });
    _subscribed = true;
}

void CharacterPropAnalyticsBehaviour::OnDestroyed() {
    if (!_subscribed) return;
    // The zone may be destroyed before this component, and then there is nothing to unsubscribe
    // from.
    if (auto* zone = _snapZone.Get()) {
        zone->OnSnapEvent.RemoveListener(_snapSubscription);
        zone->OnDetachEvent.RemoveListener(_detachSubscription);
    }
    _subscribed = false;
}

bool CharacterPropAnalyticsBehaviour::CanHandleEvents() {
    const auto* manager = Game::GameManager::Instance();
    return manager && manager->CurrentState() == Game::GameManager::State::Session && manager->CurrentCharacter();
}

std::optional<std::string> CharacterPropAnalyticsBehaviour::PropIdOf(Voq::Grabbable* grabbable) {
    auto name = Game::PropName(grabbable);
    if (name.empty()) return std::nullopt;
    return name;
}

// Call only after CanHandleEvents returned true, since the manager and the character are used here
// without a null check. The reference points into the vector and holds until the next entry is
// added.
CharacterPropAnalyticsBehaviour::EventData& CharacterPropAnalyticsBehaviour::EntryOfThisFrame() {
    const auto frame = engine::Time::FrameCount();
    for (auto& entry : _eventsList)
        if (entry.Frame == frame) return entry;
    EventData entry;
    entry.Frame = frame;
    entry.CharacterId = Game::GameManager::Instance()->CurrentCharacter()->characterName;
    _eventsList.push_back(std::move(entry));
    return _eventsList.back();
}

void CharacterPropAnalyticsBehaviour::HandleDetach(Voq::Grabbable* grabbable) {
    if (!CanHandleEvents()) return;
    auto id = PropIdOf(grabbable);
    if (!id) return;
    // A second detach in the same frame overwrites the first, so an entry reports at most one prop
    // each way.
    EntryOfThisFrame().DetachedPropId = std::move(id);
}

void CharacterPropAnalyticsBehaviour::HandleSnap(Voq::Grabbable* grabbable) {
    if (!CanHandleEvents() || !grabbable) return;
    // Only a null pointer means never held; an empty list counts as held.
    if (!grabbable->heldByGrabbers) return;  // snapped at set-up, never held
    auto id = PropIdOf(grabbable);
    if (!id) return;
    EntryOfThisFrame().SnappedPropId = std::move(id);
}

void CharacterPropAnalyticsBehaviour::OnFrame() {
    if (_eventsList.empty()) return;
    for (const auto& entry : _eventsList) {
        // A detach in frame 10 and a snap in frame 11 make two entries, so that equip is not
        // marked as a replacement.
        if (entry.DetachedPropId)
            CharacterPropsAnalyticsApi::TrackUnequipPropertyEvent(entry.CharacterId, *entry.DetachedPropId);
        if (entry.SnappedPropId)
            CharacterPropsAnalyticsApi::TrackEquipPropertyEvent(entry.CharacterId, *entry.SnappedPropId,
                                                                entry.DetachedPropId.has_value());
    }
    _eventsList.clear();
}

}  // namespace Lumbrix::Analytics
