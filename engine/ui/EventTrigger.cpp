/*
 * Keeps listeners in entries by event type, which Callback finds or creates, and hands fired
 * events to the matching ones.
 */
#include "engine/ui/EventTrigger.h"

namespace engine {

SerializedEvent<BaseEventData*>& EventTrigger::Callback(EventTriggerType type) {
    for (Entry& e : _triggers)
        if (e.eventID == type) return e.callback;
    // Adding an entry can move the others, so a reference returned by an earlier call must not be
    // kept.
    _triggers.emplace_back();
    _triggers.back().eventID = type;
    return _triggers.back().callback;
}

SubscriptionId EventTrigger::AddListener(EventTriggerType type, std::function<void(BaseEventData*)> listener) {
    return Callback(type).AddListener(std::move(listener));
}

void EventTrigger::Fire(EventTriggerType type, BaseEventData& data) {
    // By index: a listener may add entries, which can move the vector.
    for (std::size_t i = 0; i < _triggers.size(); ++i)
        if (_triggers[i].eventID == type) _triggers[i].callback.Invoke(&data);
}

}  // namespace engine
