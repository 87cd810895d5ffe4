#pragma once

#include <functional>

#include "engine/tween/Tween.h"

namespace engine {

/// A timeline of tweens, callbacks and intervals that plays as one tween: cycles, ease (linear by
/// default), delays and callbacks of Tween apply to the whole. Tweens must be added before they
/// start (in the frame they are created); the sequence then owns and steps them.
class Sequence : public Tween {
public:
    /// An empty handle.
    Sequence() = default;
    /// A new, empty sequence in the current manager.
    static Sequence Create();

    /// Adds tween at the current end.
    Sequence& Append(Tween tween);
    /// Adds tween at the start of the entry added last (plays alongside it).
    Sequence& Join(Tween tween);
    /// Adds tween at seconds from the start of the sequence.
    Sequence& Insert(float atSeconds, Tween tween);
    /// Adds an empty wait of seconds at the end.
    Sequence& AppendInterval(float seconds);
    /// Shifts everything later by seconds.
    Sequence& PrependInterval(float seconds);
    /// Adds a callback at the current end; it fires when play reaches it, once per forward cycle.
    Sequence& AppendCallback(std::function<void()> fn);
    /// Adds a callback at seconds from the start.
    Sequence& InsertCallback(float atSeconds, std::function<void()> fn);

private:
    explicit Sequence(const Tween& t) : Tween(t) {}
};

}  // namespace engine
