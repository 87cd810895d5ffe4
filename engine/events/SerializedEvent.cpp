/*
 * Calls the listeners authored in content by handing each one's live target, method name and
 * arguments to one process-wide invoker hook. The hook resolves the method, so this code needs no
 * knowledge of target types. A listener's constant argument, when set, is passed alone in place of
 * the event's arguments.
 */
#include "engine/events/SerializedEvent.h"

#include "engine/io/Log.h"

namespace engine {

namespace {

// A function-local static is built on first use, so installing the hook does not depend on the
// initialization order of other files.
SerializedEventBase::MethodInvoker& Invoker() {
    static SerializedEventBase::MethodInvoker invoker;
    return invoker;
}

// Unwraps the variant so that the std::any holds the plain type: PersistentArgument(42) becomes an
// any of int, which matches typeid(int).
std::any ToAny(const PersistentArgument& argument) {
    return std::visit(
            [](const auto& value) -> std::any {
                using V = std::decay_t<decltype(value)>;
                if constexpr (std::is_same_v<V, std::monostate>) {
                    return {};
                } else if constexpr (std::is_same_v<V, Ref<Object>>) {
                    return value.LiveObject();  // Object*, null when the target is gone
                } else {
                    return value;
                }
            },
            argument);
}

}  // namespace

void SerializedEventBase::SetMethodInvoker(MethodInvoker invoker) { Invoker() = std::move(invoker); }

void SerializedEventBase::SetPersistentListenerEnabled(std::size_t index, bool enabled) {
    if (index < _persistent.size()) _persistent[index].enabled = enabled;
}

void SerializedEventBase::InvokePersistent(const std::vector<std::any>& arguments) {
    // Flags match listeners by index and outlive the call, which is what limits a warning to one
    // over many invokes.
    _warned.resize(_persistent.size(), false);
    // A listener may add or remove listeners of this event: the walk is over the listeners as they were when
    // the invoke began, and the changes take effect from the next invoke.
    const std::vector<PersistentListener> listeners = _persistent;
    for (std::size_t i = 0; i < listeners.size(); ++i) {
        const PersistentListener& listener = listeners[i];
        if (!listener.enabled) continue;
        auto warnOnce = [&](const std::string& why, const Object* context) {
            // i indexes the copied list, while a nested invoke may have resized _warned to a
            // shorter one, hence the bounds checks.
            if (i < _warned.size() && _warned[i]) return;
            if (i < _warned.size()) _warned[i] = true;
            Log::Warning("Authored event listener '" + listener.method + "' skipped: " + why, context);
        };
        // Index 0 means the reference was never set, which is reported; a set reference whose
        // object has died is passed over silently below.
        if (listener.target.Index() == 0) {
            warnOnce("it has no target", nullptr);
            continue;
        }
        Object* target = listener.target.LiveObject();
        if (!target) continue;  // its target was destroyed: nothing to call
        const MethodInvoker& invoker = Invoker();
        if (!invoker) {
            warnOnce("no method invoker is installed (the content registry installs it)", target);
            continue;
        }
        std::string error;
        const bool ok =
                std::holds_alternative<std::monostate>(listener.argument)
                        ? invoker(*target, listener.method, arguments, error)
                        : invoker(*target, listener.method, std::vector<std::any>{ToAny(listener.argument)}, error);
        if (!ok) warnOnce(error.empty() ? "the method could not be resolved" : error, target);
    }
}

}  // namespace engine
