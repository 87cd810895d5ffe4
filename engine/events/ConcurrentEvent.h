#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/events/Event.h"

namespace engine {

/// Multicast event whose listener list may be changed from any thread: each Subscribe or Unsubscribe swaps in a new
/// list with compare-and-exchange, and Invoke calls a snapshot of the list taken when it starts (a listener added
/// meanwhile is called from the next Invoke; one removed meanwhile may still be called this once). Meant for
/// process-wide static events raised on the main thread. Not copyable.
template <class... Args>
class ConcurrentEvent {
public:
    using Callback = std::function<void(Args...)>;

    ConcurrentEvent() = default;
    ConcurrentEvent(const ConcurrentEvent&) = delete;
    ConcurrentEvent& operator=(const ConcurrentEvent&) = delete;

    /// Adds a listener; returns its token. An empty callback is ignored and gives 0.
    SubscriptionId Subscribe(Callback callback) {
        if (!callback) return 0;
        const SubscriptionId id = _nextId.fetch_add(1) + 1;
        auto fn = std::make_shared<const Callback>(std::move(callback));
        Update([&](List& list) { list.push_back({id, fn}); });
        return id;
    }
    /// Same as Subscribe.
    SubscriptionId operator+=(Callback callback) { return Subscribe(std::move(callback)); }
    /// Removes a listener; false when the token is unknown.
    bool Unsubscribe(SubscriptionId id) {
        if (id == 0) return false;
        bool found = false;
        Update([&](List& list) { found = std::erase_if(list, [id](const Slot& s) { return s.id == id; }) > 0; });
        return found;
    }
    /// Same as Unsubscribe.
    bool operator-=(SubscriptionId id) { return Unsubscribe(id); }
    /// Removes every listener.
    void Clear() {
        Update([](List& list) { list.clear(); });
    }

    /// Calls the listeners of the current snapshot in subscription order; an exception propagates to the caller.
    void Invoke(Args... args) const {
        std::shared_ptr<const List> list = _list.load();
        if (!list) return;
        for (const Slot& s : *list) (*s.fn)(args...);
    }
    /// Same as Invoke.
    void operator()(Args... args) const { Invoke(args...); }
    /// Number of listeners now.
    std::size_t SubscriberCount() const {
        std::shared_ptr<const List> list = _list.load();
        return list ? list->size() : 0;
    }

private:
    struct Slot {
        SubscriptionId id = 0;
        std::shared_ptr<const Callback> fn;
    };
    using List = std::vector<Slot>;

    template <class Change>
    void Update(Change change) {
        std::shared_ptr<const List> expected = _list.load();
        for (;;) {
            auto next = expected ? std::make_shared<List>(*expected) : std::make_shared<List>();
            change(*next);
            std::shared_ptr<const List> desired = std::move(next);
            if (_list.compare_exchange_weak(expected, desired)) return;
        }
    }

    std::atomic<std::shared_ptr<const List>> _list;
    std::atomic<std::uint64_t> _nextId{0};
};

}  // namespace engine
