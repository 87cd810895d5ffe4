/*
 * Builds a timeline by editing the record that the TweenManager keeps for this handle's slot.
 * Append, Join and the callback methods work out a start time and pass it to Insert, with duration
 * as the append position and lastAppendStart as the join position. When the handle has no manager,
 * these calls change nothing and still return the sequence for chaining.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>

#include "engine/tween/TweenManager.h"

namespace engine {

Sequence Sequence::Create() { return Sequence(Make(true)); }

Sequence& Sequence::Insert(float atSeconds, Tween tween) {
    TweenManager* m = Manager();
    // A slot has meaning only within its own manager, so tweens of another one are ignored.
    if (m == nullptr || tween.Manager() != m) return *this;
    m->AddToSequence(Slot(), tween.Slot(), std::max(0.0f, atSeconds));
    return *this;
}

Sequence& Sequence::Append(Tween tween) {
    TweenManager* m = Manager();
    return m == nullptr ? *this : Insert(m->At(Slot()).duration, tween);
}

Sequence& Sequence::Join(Tween tween) {
    TweenManager* m = Manager();
    return m == nullptr ? *this : Insert(m->At(Slot()).lastAppendStart, tween);
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (TweenManager* m = Manager()) {
        detail::TweenRecord& r = m->At(Slot());
        // The wait becomes the join target: at duration 2, an interval of 0.5 puts a following
        // Join at 2 and Append at 2.5.
        r.lastAppendStart = r.duration;
        r.duration += std::max(0.0f, seconds);
    }
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    if (TweenManager* m = Manager()) {
        detail::TweenRecord& r = m->At(Slot());
        const float shift = std::max(0.0f, seconds);
        for (detail::SequenceEntry& e : r.entries) e.start += shift;
        r.duration += shift;
        // Moves along with the entries, so a later Join still lines up with the same one.
        r.lastAppendStart += shift;
    }
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
    TweenManager* m = Manager();
    return m == nullptr ? *this : InsertCallback(m->At(Slot()).duration, std::move(fn));
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> fn) {
    TweenManager* m = Manager();
    if (m == nullptr) return *this;
    // A callback is a zero-length tween whose completion runs fn.
    Tween call = Tween::Create(0.0f, {});
    call.OnComplete(std::move(fn));
    const float keepJoin = m->At(Slot()).lastAppendStart;
    Insert(atSeconds, call);
    m->At(Slot()).lastAppendStart = keepJoin;  // a callback is not something to join with
    return *this;
}

}  // namespace engine
