#pragma once

#include "core/analytics/GameplayEventSenders.h"
#include "engine/content/JsonMapper.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"

namespace Voq {
class GrabbableSceneEvents;
}

namespace Game {

class Prop;

/// A prop's analytics companion: times each hold for "item_drop" and reports an interrupted remote grab.
class PropGrabStateChecker : public engine::MonoBehaviour {
public:
    engine::Event<Prop*> onGrabbingInterrupted;

    Prop* GetProp() const { return _prop.Get(); }
    Lumbrix::Analytics::UtcTime GrabTime() const { return _grabTime; }
    /// Stores the prop and listens to its grab, release and remote-grab-stop events (once).
    void Init(Prop* prop);

    void OnDestroyed() override;

private:
    engine::Ref<Prop> _prop;
    Lumbrix::Analytics::UtcTime _grabTime{};
    engine::Ref<Voq::GrabbableSceneEvents> _events;
    engine::SubscriptionId _grab = 0, _release = 0, _remoteStop = 0;
};

/// Marker on an ear slot; it caches the slot of its own object when it starts.
class EarringHolder : public engine::MonoBehaviour {
public:
    void OnStarted() override;
    engine::Component* Slot() const { return _slot.Get(); }

private:
    engine::Ref<engine::Component> _slot;
};

/// The indication of a slot the phone's prop handling drives: a root, and a focused and an unfocused view.
class BaseSlotIndication : public engine::MonoBehaviour {
public:
    engine::Ref<engine::GameObject> viewRoot;
    engine::Ref<engine::GameObject> focusedView;
    engine::Ref<engine::GameObject> unfocusedView;

    void SetActive(bool isActive);
    void SetFocused(bool isFocused);

    ENGINE_FIELDS(BaseSlotIndication, viewRoot, focusedView, unfocusedView)
};

class EarringSlotIndication : public BaseSlotIndication {};

class GlassesSlotIndication : public BaseSlotIndication {};

}  // namespace Game
