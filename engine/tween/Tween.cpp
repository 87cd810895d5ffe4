/*
 * Implements the handle through which tweens are created, configured, moved and queried. A handle
 * stores a manager id, a slot and a generation, and the record itself stays in the TweenManager,
 * so copies of a handle act on the same tween. Methods look the record up afresh through
 * Manager(); on a dead handle they change nothing and queries return false or zero. Factories take
 * a slot with Make and store their closures with SetApply, and the manager calls those closures
 * when the tween is positioned.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Ref.h"
#include "engine/tween/CatmullRom.h"
#include "engine/tween/TweenManager.h"

namespace engine {

namespace {

// Passed to SetCallback as a plain int, the type its declaration uses.
enum Callback { kStart, kUpdate, kStepComplete, kComplete, kKill };

}  // namespace

// The handle keeps the slot's generation as it is now. Once the slot is released and reused the
// numbers differ, and the old handle is dead.
Tween Tween::Make(bool isSequence) {
    TweenManager& m = TweenManager::Current();
    const std::uint32_t slot = m.Create(isSequence);
    return Tween(m.Id(), slot, m.At(slot).generation);
}

// Generation 0 marks the empty handle. The manager is found by id instead of by a stored pointer,
// so a handle that outlives its manager gets null. A non-null result means the slot holds this
// very tween, which is what lets callers use At(_slot) directly.
TweenManager* Tween::Manager() const {
    if (_generation == 0) return nullptr;
    TweenManager* m = TweenManager::Find(_manager);
    if (m == nullptr || m->Resolve(_slot, _generation) == nullptr) return nullptr;
    return m;
}

void Tween::SetApply(std::function<void(float)> apply, std::function<void()> capture, float duration) {
    if (TweenManager* m = Manager()) {
        detail::TweenRecord& r = m->At(_slot);
        r.apply = std::move(apply);
        r.capture = std::move(capture);
        // A negative duration becomes 0, which the manager plays as a jump to the end value.
        r.duration = std::max(0.0f, duration);
    }
}

Tween Tween::Value(float from, float to, float duration, std::function<void(float)> onValue) {
    Tween t = Make(false);
    t.SetApply(
            [from, to, onValue = std::move(onValue)](float p) {
                // From 2 to 10, p = 0.25 gives 4. In incremental cycles p passes 1 and the value
                // runs on beyond `to`.
                if (onValue) onValue(from + (to - from) * p);
            },
            {}, duration);
    return t;
}

Tween Tween::DelayedCall(float delay, std::function<void()> fn, bool unscaledTime) {
    Tween t = Make(false);
    // With no length and nothing to apply, the step that gets past the delay also completes the
    // tween, so fn is simply its completion callback. Killing the handle earlier cancels the call.
    t.SetApply({}, {}, 0.0f);
    t.SetDelay(delay).SetUnscaledTime(unscaledTime).OnComplete(std::move(fn));
    return t;
}

Tween Tween::Create(float duration, std::function<void(float)> apply, std::function<void()> capture) {
    Tween t = Make(false);
    t.SetApply(std::move(apply), std::move(capture), duration);
    return t;
}

int Tween::KillTweensOf(Object* target, bool complete) {
    // Looks only in the current manager; tweens held by another one are not found.
    return target == nullptr ? 0 : TweenManager::Current().KillLinkedTo(target->GetInstanceID(), complete);
}

bool Tween::IsAlive() const { return Manager() != nullptr; }

void Tween::Kill(bool complete) {
    if (TweenManager* m = Manager()) m->Kill(_slot, complete);
}

void Tween::Complete() {
    if (TweenManager* m = Manager()) m->Complete(_slot);
}

void Tween::SetElapsed(float seconds) {
    // Record time includes the delay, so it is added back: with a delay of 1, 0.5 seconds becomes
    // time 1.5. A value at or past the end of a finite tween completes it.
    if (TweenManager* m = Manager()) m->Goto(_slot, m->At(_slot).delay + std::max(0.0f, seconds));
}

float Tween::Elapsed() const {
    TweenManager* m = Manager();
    if (m == nullptr) return 0.0f;
    const detail::TweenRecord& r = m->At(_slot);
    return r.elapsed - r.delay;
}

// The end delay counts as part of a cycle. With duration 1 and end delay 0.25, an endless tween 3
// s in is 0.5 s into its cycle, so progress is 0.5 / 1.25 = 0.4. Two finite cycles last 2.5 s, so
// 1 s in also gives 0.4.
float Tween::Progress() const {
    TweenManager* m = Manager();
    if (m == nullptr) return 0.0f;
    const detail::TweenRecord& r = m->At(_slot);
    const float active = r.elapsed - r.delay;
    if (active <= 0.0f) return 0.0f;
    const float cycleLength = r.duration + r.endDelay;
    if (r.cycles < 0) {
        // A cycle without length sits at its end value; returning here also avoids dividing by
        // zero.
        if (cycleLength <= 0.0f) return 1.0f;
        return std::fmod(active, cycleLength) / cycleLength;
    }
    const float total = static_cast<float>(std::max(1, r.cycles)) * cycleLength;
    return total <= 0.0f ? 1.0f : std::min(active / total, 1.0f);
}

float Tween::Duration() const {
    TweenManager* m = Manager();
    return m == nullptr ? 0.0f : m->At(_slot).duration;
}

void Tween::Pause() {
    // Only the manager's Step reads this flag, so SetElapsed and Complete still move a paused
    // tween.
    if (TweenManager* m = Manager()) m->At(_slot).paused = true;
}

void Tween::Play() {
    if (TweenManager* m = Manager()) m->At(_slot).paused = false;
}

bool Tween::IsPlaying() const {
    TweenManager* m = Manager();
    return m != nullptr && !m->At(_slot).paused;
}

Tween& Tween::SetEase(Ease ease) {
    if (TweenManager* m = Manager()) m->At(_slot).ease = ease;
    return *this;
}

Tween& Tween::SetEase(EaseCurve curve) {
    if (TweenManager* m = Manager()) {
        detail::TweenRecord& r = m->At(_slot);
        r.ease = Ease::Custom;
        r.customEase = std::move(curve);
    }
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    // Elapsed time includes the delay, so changing it during play shifts the position: at time 1,
    // raising the delay from 0 to 0.5 moves the tween back to 0.5 s into its cycles.
    if (TweenManager* m = Manager()) m->At(_slot).delay = std::max(0.0f, seconds);
    return *this;
}

Tween& Tween::SetEndDelay(float seconds) {
    if (TweenManager* m = Manager()) m->At(_slot).endDelay = std::max(0.0f, seconds);
    return *this;
}

Tween& Tween::SetCycles(int cycles, CycleMode mode) {
    if (TweenManager* m = Manager()) {
        detail::TweenRecord& r = m->At(_slot);
        // Any negative count means endless and is stored as -1.
        r.cycles = cycles < 0 ? -1 : std::max(1, cycles);
        r.cycleMode = mode;
    }
    return *this;
}

Tween& Tween::SetUnscaledTime(bool unscaled) {
    if (TweenManager* m = Manager()) m->At(_slot).unscaled = unscaled;
    return *this;
}

Tween& Tween::SetLink(std::function<bool()> alive) {
    if (TweenManager* m = Manager()) {
        detail::TweenRecord& r = m->At(_slot);
        r.hasLink = true;
        r.linkAlive = std::move(alive);
        // A bare condition names no object, so the id of an earlier link is cleared and
        // KillTweensOf no longer matches this tween.
        r.linkId = 0;
    }
    return *this;
}

Tween& Tween::SetLink(Object* target) {
    if (target == nullptr) {  // no target: nothing to die with
        if (TweenManager* m = Manager()) {
            m->At(_slot).hasLink = false;
            m->At(_slot).linkAlive = nullptr;
            m->At(_slot).linkId = 0;
        }
        return *this;
    }
    SetLink([ref = Ref<Object>(target)] { return ref.Get() != nullptr; });
    // Must follow the call above, which resets linkId to 0.
    if (TweenManager* m = Manager()) m->At(_slot).linkId = target->GetInstanceID();
    return *this;
}

Tween Tween::Path(std::function<void(Vector3)> setter, std::vector<Vector3> points, float duration) {
    return Create(duration, [setter = std::move(setter), points = std::move(points)](float p) {
        // An empty point list is checked at play time, so the tween still runs its full length and
        // fires its callbacks.
        if (setter && !points.empty()) setter(CatmullRom::Evaluate(points, p));
    });
}

// Each kind has one place in the record, so setting a callback again replaces the earlier one.
void Tween::SetCallback(std::function<void()> fn, int which) {
    TweenManager* m = Manager();
    if (m == nullptr) return;
    detail::TweenRecord& r = m->At(_slot);
    switch (which) {
        case kStart:
            r.onStart = std::move(fn);
            break;
        case kUpdate:
            r.onUpdate = std::move(fn);
            break;
        case kStepComplete:
            r.onStepComplete = std::move(fn);
            break;
        case kComplete:
            r.onComplete = std::move(fn);
            break;
        // kKill has no case of its own and lands here.
        default:
            r.onKill = std::move(fn);
            break;
    }
}

Tween& Tween::OnStart(std::function<void()> fn) {
    SetCallback(std::move(fn), kStart);
    return *this;
}
Tween& Tween::OnUpdate(std::function<void()> fn) {
    SetCallback(std::move(fn), kUpdate);
    return *this;
}
Tween& Tween::OnStepComplete(std::function<void()> fn) {
    SetCallback(std::move(fn), kStepComplete);
    return *this;
}
Tween& Tween::OnComplete(std::function<void()> fn) {
    SetCallback(std::move(fn), kComplete);
    return *this;
}
Tween& Tween::OnKill(std::function<void()> fn) {
    SetCallback(std::move(fn), kKill);
    return *this;
}

}  // namespace engine
