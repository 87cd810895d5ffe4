#pragma once

#include <any>
#include <cstddef>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/events/Event.h"

namespace engine {

/// Constant argument an authored listener passes instead of the event's own arguments.
using PersistentArgument = std::variant<std::monostate, bool, int, float, std::string, Ref<Object>>;

/// Listener authored in content: call method on target, with the constant argument when one is set, else with
/// the event's arguments.
struct PersistentListener {
    Ref<Object> target;           ///< object whose method is called
    std::string method;           ///< registered method name
    PersistentArgument argument;  ///< constant argument; monostate passes the event's arguments
    bool enabled = true;          ///< off listeners are skipped
};

/// Non-template part of SerializedEvent: authored listeners and the invoker hook.
class SerializedEventBase {
public:
    /// Calls method on target with arguments (the event's, as std::any holding each argument's own type, or the
    /// constant one); returns false and sets error when the method is unknown or the arguments do not fit.
    using MethodInvoker = std::function<bool(Object& target, const std::string& method,
                                             const std::vector<std::any>& arguments, std::string& error)>;
    /// Installs the invoker (process-wide; the content registry does this).
    static void SetMethodInvoker(MethodInvoker invoker);

    /// Adds an authored listener (content loading does this).
    void AddPersistentListener(PersistentListener listener) { _persistent.push_back(std::move(listener)); }
    /// Number of authored listeners.
    std::size_t PersistentListenerCount() const { return _persistent.size(); }
    /// Authored listener by index (unchecked).
    const PersistentListener& GetPersistentListener(std::size_t index) const { return _persistent[index]; }
    /// Turns an authored listener on or off; ignored when out of range.
    void SetPersistentListenerEnabled(std::size_t index, bool enabled);
    /// Removes every authored listener.
    void ClearPersistentListeners() { _persistent.clear(); }

protected:
    SerializedEventBase() = default;
    /// Calls the authored listeners in order. A destroyed target is skipped; an unresolvable one warns once.
    void InvokePersistent(const std::vector<std::any>& arguments);

private:
    std::vector<PersistentListener> _persistent;
    std::vector<bool> _warned;
};

/// Event object authored in content with 0 to 2 arguments. Invoke calls the authored listeners first, then the
/// run-time ones.
template <class... Args>
requires(sizeof...(Args) <= 2) class SerializedEvent : public SerializedEventBase {
public:
    /// Adds a run-time listener; returns its token.
    SubscriptionId AddListener(std::function<void(Args...)> listener) {
        return _runtime.Subscribe(std::move(listener));
    }
    /// Removes a run-time listener.
    bool RemoveListener(SubscriptionId id) { return _runtime.Unsubscribe(id); }
    /// Removes every run-time listener; the authored ones stay.
    void RemoveAllListeners() { _runtime.Clear(); }
    /// Number of run-time listeners.
    std::size_t RuntimeListenerCount() const { return _runtime.SubscriberCount(); }
    /// Calls all listeners.
    void Invoke(Args... args) {
        if (PersistentListenerCount() > 0) InvokePersistent(std::vector<std::any>{std::any(args)...});
        _runtime.Invoke(args...);
    }

private:
    Event<Args...> _runtime;
};

}  // namespace engine
