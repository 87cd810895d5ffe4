/*
 * Times a prop's holds for analytics and passes on an interrupted remote grab; two small slot
 * helpers sit beside it. Init puts three listeners on the prop's grab events: the grab listener
 * stamps the time that the release listener later sends with the drop. OnDestroyed takes them off
 * the same event object, which is why it is kept in _events.
 */
#include "customer_work/props/PropGrabStateChecker.h"

#include "engine/core/Time.h"
#include "customer_work/props/CharacterPropSlot.h"
#include "customer_work/props/Prop.h"
#include "engine/core/GameObject.h"
#include "vr_framework/grab/GrabbableSceneEvents.h"

namespace Game {

void PropGrabStateChecker::Init(Prop* prop) {
    _prop = prop;
    // Init with a null prop leaves _events null, so a later call with a real prop can still
    // subscribe.
    if (_events) return;  // listens once
    _events = prop ? prop->GrabbableEvents() : nullptr;
    Voq::GrabbableSceneEvents* events = _events.Get();
    if (!events) return;
    engine::Ref<PropGrabStateChecker> self(this);
    _grab = events->onGrab.AddListener([self](Voq::Grabber*) {
        PropGrabStateChecker* s = self.Get();
        if (!s || !s->_prop) return;
        s->_grabTime = engine::Time::UtcNow();
        Lumbrix::Analytics::GrabbableItemAnalytics::TrackGrabEvent(s->_prop->AnalyticsId());
    });
    _release = events->onRelease.AddListener([self] {
        PropGrabStateChecker* s = self.Get();
        if (s && s->_prop)
            Lumbrix::Analytics::GrabbableItemAnalytics::TrackDropEvent(s->_prop->AnalyticsId(), s->_grabTime);
    });
    _remoteStop = events->onRemoteGrabStop.AddListener([self] {
        if (PropGrabStateChecker* s = self.Get()) s->onGrabbingInterrupted.Invoke(s->_prop.Get());
    });
}

void PropGrabStateChecker::OnDestroyed() {
    if (Voq::GrabbableSceneEvents* events = _events.Get()) {
        events->onGrab.RemoveListener(_grab);
        events->onRelease.RemoveListener(_release);
        events->onRemoteGrabStop.RemoveListener(_remoteStop);
    }
}

void EarringHolder::OnStarted() { _slot = GetComponent<CharacterPropSlot>(); }

void BaseSlotIndication::SetActive(bool isActive) {
    if (engine::GameObject* root = viewRoot.Get()) root->SetActive(isActive);
}

// The two views are switched in opposition, and either may be left unset.
void BaseSlotIndication::SetFocused(bool isFocused) {
    if (engine::GameObject* v = focusedView.Get()) v->SetActive(isFocused);
    if (engine::GameObject* v = unfocusedView.Get()) v->SetActive(!isFocused);
}

}  // namespace Game
