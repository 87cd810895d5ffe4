#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

/// Token of one subscription (never 0).
using SubscriptionId = std::uint64_t;

namespace detail {
struct EventCoreBase {
    virtual ~EventCoreBase() = default;
    virtual bool Unsubscribe(SubscriptionId id) = 0;
};
}  // namespace detail

/// Subscription that unsubscribes in its destructor; safe to outlive its event. Movable, not copyable.
class ScopedSubscription {
public:
    /// Holds nothing.
    ScopedSubscription() = default;
    ScopedSubscription(std::weak_ptr<detail::EventCoreBase> core, SubscriptionId id)
        : _core(std::move(core)), _id(id) {}
    ScopedSubscription(ScopedSubscription&& other) noexcept
        : _core(std::move(other._core)), _id(std::exchange(other._id, 0)) {}
    ScopedSubscription& operator=(ScopedSubscription&& other) noexcept {
        if (this != &other) {
            Reset();
            _core = std::move(other._core);
            _id = std::exchange(other._id, 0);
        }
        return *this;
    }
    ScopedSubscription(const ScopedSubscription&) = delete;
    ScopedSubscription& operator=(const ScopedSubscription&) = delete;
    ~ScopedSubscription() { Reset(); }

    /// Unsubscribes now (no effect when already done or the event is gone).
    void Reset() {
        if (_id != 0) {
            if (auto core = _core.lock()) core->Unsubscribe(_id);
        }
        _id = 0;
        _core.reset();
    }
    /// The subscription's id, 0 when empty.
    SubscriptionId Id() const { return _id; }

private:
    std::weak_ptr<detail::EventCoreBase> _core;
    SubscriptionId _id = 0;
};

/// Plain multicast event. Invoke calls the listeners in subscription order and walks the listeners as they were
/// when it began: a listener may unsubscribe itself or others, clear the event or subscribe new ones, and each
/// change takes effect from the next Invoke. An exception from a listener propagates to the caller of Invoke.
/// Main thread only; not copyable.
template <class... Args>
class Event {
public:
    using Callback = std::function<void(Args...)>;

    Event() = default;
    Event(Event&&) noexcept = default;
    Event& operator=(Event&&) noexcept = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    /// Adds a listener; returns its token. An empty callback is ignored and gives 0.
    SubscriptionId Subscribe(Callback callback) {
        if (!callback) return 0;
        Core& core = EnsureCore();
        const SubscriptionId id = ++core.lastId;
        core.slots.push_back({id, std::make_shared<Callback>(std::move(callback))});
        ++core.live;
        return id;
    }
    /// Adds a listener that is removed when the returned token is destroyed.
    [[nodiscard]] ScopedSubscription SubscribeScoped(Callback callback) {
        const SubscriptionId id = Subscribe(std::move(callback));
        return id == 0 ? ScopedSubscription() : ScopedSubscription(_core, id);
    }
    /// Same as Subscribe.
    SubscriptionId operator+=(Callback callback) { return Subscribe(std::move(callback)); }
    /// Removes a listener; false when the token is unknown.
    bool Unsubscribe(SubscriptionId id) { return _core && _core->Unsubscribe(id); }
    /// Same as Unsubscribe.
    bool operator-=(SubscriptionId id) { return Unsubscribe(id); }

    /// Calls every listener subscribed when the call began, also those removed during it.
    void Invoke(Args... args) const {
        std::shared_ptr<Core> core = _core;  // keeps the listeners alive even if the event's owner goes away
        if (!core || core->slots.empty()) return;
        const std::uint64_t began = ++core->clock;
        ++core->depth;
        struct Leave {
            Core& c;
            ~Leave() {
                if (--c.depth == 0 && c.dirty) c.Compact();
            }
        } leave{*core};
        const std::size_t count = core->slots.size();
        for (std::size_t i = 0; i < count; ++i) {
            const Slot& slot = core->slots[i];
            if (slot.id == 0 && slot.removedAt < began) continue;  // removed before this invoke began
            std::shared_ptr<Callback> fn = slot.fn;
            (*fn)(args...);
        }
    }
    /// Same as Invoke.
    void operator()(Args... args) const { Invoke(args...); }

    /// True when at least one listener is subscribed.
    bool HasSubscribers() const { return SubscriberCount() > 0; }
    /// Number of listeners.
    std::size_t SubscriberCount() const { return _core ? _core->live : 0; }
    /// Removes every listener.
    void Clear() {
        if (!_core) return;
        const std::uint64_t now = ++_core->clock;
        for (auto& s : _core->slots) {
            if (s.id != 0) s.id = 0, s.removedAt = now;
        }
        _core->live = 0;
        _core->dirty = true;
        if (_core->depth == 0) _core->Compact();
    }

private:
    struct Slot {
        SubscriptionId id = 0;  // 0 once removed; the slot stays until no invoke runs
        std::shared_ptr<Callback> fn;
        std::uint64_t removedAt = 0;  // clock at removal
    };
    struct Core final : detail::EventCoreBase {
        std::vector<Slot> slots;
        SubscriptionId lastId = 0;
        std::uint64_t clock = 0;  // ticks at every invoke and removal
        std::size_t live = 0;
        int depth = 0;
        bool dirty = false;

        bool Unsubscribe(SubscriptionId id) override {
            if (id == 0) return false;
            for (auto& s : slots) {
                if (s.id != id) continue;
                s.id = 0;
                s.removedAt = ++clock;
                --live;
                dirty = true;
                if (depth == 0) Compact();
                return true;
            }
            return false;
        }
        void Compact() {
            std::erase_if(slots, [](const Slot& s) { return s.id == 0; });
            dirty = false;
        }
    };

    Core& EnsureCore() {
        if (!_core) _core = std::make_shared<Core>();
        return *_core;
    }

    std::shared_ptr<Core> _core;
};

}  // namespace engine
