#pragma once

// Serialized events as component fields: their authored listeners are read from and written to content.
#include <memory>

#include "engine/content/ObjectReferences.h"
#include "engine/events/SerializedEvent.h"

namespace engine {

namespace detail {
/// JSON of a listener's constant argument (references through the hooks); null for none.
Json PersistentArgumentToJson(const PersistentArgument& argument, JsonWriteContext& context);
/// Reads the authored listeners of an event; the event gets them once every reference is resolved.
void ReadPersistentListeners(const Json& in, SerializedEventBase& event, JsonReadContext& context);
/// Writes the authored listeners of an event.
void WritePersistentListeners(Json& out, const SerializedEventBase& event, JsonWriteContext& context);
}  // namespace detail

/// An event field is an array of listeners {"target": reference, "method": name, "argument": constant, "enabled"};
/// run-time listeners are not content and are neither written nor copied.
template <class... Args>
struct JsonCodec<SerializedEvent<Args...>> {
    static void Write(Json& out, const SerializedEvent<Args...>& value, JsonWriteContext& context) {
        detail::WritePersistentListeners(out, value, context);
    }
    static void Read(const Json& in, SerializedEvent<Args...>& value, JsonReadContext& context) {
        detail::ReadPersistentListeners(in, value, context);
    }
};

}  // namespace engine
