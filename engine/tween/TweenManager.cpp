/*
 * Stores tween records and plays them. Step checks pause and link for the records that belong to
 * no sequence and hands their new time to Goto, which turns it into a cycle and a fraction.
 * ApplyCycle then closes the cycles that were passed, eases the fraction and either writes the
 * value or, for a sequence, lets PositionSequence call Goto on the children. Callbacks can kill
 * tweens at many points along this path, so the killed flag is tested again after them. Kill only
 * marks a record; its slot is released when the outermost Step finishes.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/io/Log.h"
#include "engine/io/SafeCall.h"
#include "engine/tween/detail/EngineTweens.h"

namespace engine {

namespace {

TweenManager* g_current = nullptr;
// Kept inside a function so that the list exists on first use, even for a manager built during
// static initialisation.
std::vector<TweenManager*>& Registry() {
    static std::vector<TweenManager*> live;
    return live;
}
// Starts at 1 because empty handles carry manager id 0.
std::uint32_t g_nextId = 1;

// A burst of dt may skip many cycles; callbacks of skipped cycles beyond this are dropped.
constexpr int kMaxCyclesPerStep = 1000;

bool IsOdd(int n) { return (n & 1) != 0; }

}  // namespace

TweenManager::TweenManager() : _id(g_nextId++) { Registry().push_back(this); }

TweenManager::~TweenManager() {
    auto& live = Registry();
    // Once off the list, this manager's id is no longer found and the handles it gave out read as
    // dead.
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
    if (g_current == this) g_current = nullptr;
}

TweenManager& TweenManager::Current() {
    // A manager set explicitly wins over the engine's own.
    if (g_current != nullptr) return *g_current;
    if (Engine* engine = Engine::Current()) return engine->Service<detail::EngineTweens>().Manager();
    // Without an engine (tools, plain tests): one manager for the process, stepped by hand.
    static TweenManager* fallback = new TweenManager();
    return *fallback;
}

void TweenManager::SetCurrent(TweenManager* manager) { g_current = manager; }

TweenManager* TweenManager::Find(std::uint32_t id) {
    for (TweenManager* m : Registry())
        if (m->_id == id) return m;
    return nullptr;
}

std::uint32_t TweenManager::Create(bool isSequence) {
    std::uint32_t slot;
    if (!_free.empty()) {
        slot = _free.back();
        _free.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(_records.size());
        _records.emplace_back();
    }
    detail::TweenRecord& r = _records[slot];
    r.inUse = true;
    r.isSequence = isSequence;
    // Children ease themselves; another ease here would distort the time they are given.
    if (isSequence) r.ease = Ease::Linear;
    _active.push_back(slot);
    return slot;
}

detail::TweenRecord* TweenManager::Resolve(std::uint32_t slot, std::uint32_t generation) {
    if (slot >= _records.size()) return nullptr;
    detail::TweenRecord& r = _records[slot];
    // A killed record still occupies its slot until release, but handles already see it as dead,
    // even from within its kill callback.
    if (!r.inUse || r.killed || r.generation != generation) return nullptr;
    return &r;
}

int TweenManager::ActiveCount() const {
    int n = 0;
    for (std::uint32_t slot : _active) {
        const detail::TweenRecord& r = _records[slot];
        // A sequence counts as one, without its children.
        if (!r.killed && r.parent < 0) ++n;
    }
    return n;
}

void TweenManager::Call(const std::function<void()>& fn) {
    if (fn) SafeCall(nullptr, fn, "Unknown exception in a tween callback.");
}

// With delay 0.5, duration 1, end delay 0.25 and two cycles this is 0.5 + 2 * 1.25 = 3.
float TweenManager::TotalLength(std::uint32_t slot) const {
    const detail::TweenRecord& r = _records[slot];
    if (r.cycles < 0) return std::numeric_limits<float>::infinity();
    const int cycles = r.cycles == 0 ? 1 : r.cycles;
    return r.delay + static_cast<float>(cycles) * (r.duration + r.endDelay);
}

void TweenManager::Step(float deltaTime, float unscaledDeltaTime) {
    // Counts nested calls, since a callback may call Step itself.
    ++_stepping;
    const std::size_t count = _active.size();  // tweens created by callbacks wait for the next step
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t slot = _active[i];
        detail::TweenRecord& r = _records[slot];
        if (r.killed || r.parent >= 0 || r.paused) continue;
        // Checked before advancing, so nothing is written for a target that is gone. A link
        // without a condition counts as dead.
        if (r.hasLink && !(r.linkAlive && r.linkAlive())) {
            Kill(slot, false);
            continue;
        }
        Goto(slot, r.elapsed + (r.unscaled ? unscaledDeltaTime : deltaTime));
    }
    --_stepping;
    // Only the outermost call compacts, because moving entries would upset the loop of the Step
    // around it.
    if (_stepping > 0) return;
    // Compact in place: no allocation for a step of running tweens.
    std::size_t kept = 0;
    // Killed roots are released, and children of a running sequence leave the list because the
    // sequence reaches them through its entries. With 3 a running sequence, 5 killed and 7 a child
    // of 3, the list 3, 5, 7 becomes just 3.
    for (std::size_t i = 0; i < _active.size(); ++i) {
        const std::uint32_t slot = _active[i];
        detail::TweenRecord& r = _records[slot];
        if (r.killed && r.parent < 0) {
            Release(slot);
        } else if (r.parent < 0) {
            _active[kept++] = slot;
        }
    }
    _active.resize(kept);
}

// Takes absolute time in the record's own terms, start delay included. During the delay the time
// is stored but nothing is applied.
void TweenManager::Goto(std::uint32_t slot, float t) {
    detail::TweenRecord& r = _records[slot];
    if (r.killed) return;
    r.elapsed = t;
    if (t < r.delay) return;
    if (!r.started) {
        // Set before the calls below, so a callback that moves this tween again does not capture
        // the start value twice.
        r.started = true;
        Call(r.capture);
        Call(r.onStart);
        if (r.killed) return;
    }
    const float active = t - r.delay;
    const float cycleLength = r.duration + r.endDelay;
    if (r.cycles >= 0) {
        const int cycles = r.cycles == 0 ? 1 : r.cycles;
        if (active >= static_cast<float>(cycles) * cycleLength) {
            // ApplyCycle closes only the cycles before the one it is given, so the last cycle's
            // step callback is fired here. The completed flag keeps both callbacks from repeating
            // when a sequence positions a finished child again.
            ApplyCycle(slot, cycles - 1, 1.0f);
            if (r.killed) return;
            if (!r.completed) {
                r.completed = true;
                Call(r.onStepComplete);
                if (r.killed) return;
                Call(r.onComplete);
            }
            // A finished child stays alive, as its sequence may play it backward or once more.
            if (r.parent < 0) Kill(slot, false);
            return;
        }
    }
    if (cycleLength <= 0.0f) {  // endless and instantaneous: stay at the end value
        ApplyCycle(slot, 0, 1.0f);
        return;
    }
    // With duration 1 and end delay 0.25, 3 s in is cycle 2 at local time 0.5 and fraction 0.5. At
    // 2.4 s local time is 1.15, and the cap at 1 holds the end value through the end delay.
    const int cycle = static_cast<int>(std::floor(active / cycleLength));
    const float local = active - static_cast<float>(cycle) * cycleLength;
    const float fraction = r.duration > 0.0f ? std::min(local / r.duration, 1.0f) : 1.0f;
    ApplyCycle(slot, cycle, fraction);
}

void TweenManager::ApplyCycle(std::uint32_t slot, int cycle, float fraction) {
    detail::TweenRecord& r = _records[slot];
    const bool turning = r.cycleMode == CycleMode::Yoyo || r.cycleMode == CycleMode::Rewind;
    if (cycle > r.cycle) {
        // Close every cycle we passed so that callbacks inside and at the end of each still fire.
        const int first = std::max(r.cycle, cycle - kMaxCyclesPerStep);
        // A jump from cycle 0 to 5000 starts at 4000 because of the cap and closes the last
        // thousand.
        for (int c = first; c < cycle && !r.killed; ++c) {
            if (r.isSequence) {
                // Odd cycles of a turning sequence run from the end to the start, so they finish
                // at time 0.
                const float end = (turning && IsOdd(c)) ? 0.0f : r.duration;
                r.cycle = c;
                PositionSequence(slot, c, end);
                // Children are reset only when the next cycle plays forward from the start. After
                // an even cycle of a turning sequence they must stay finished, because the next
                // one plays them backward.
                if (!turning || IsOdd(c)) Rearm(slot);
            }
            Call(r.onStepComplete);
        }
        if (r.killed) return;
    } else if (cycle < r.cycle && r.isSequence) {
        Rearm(slot);  // moved back (SetElapsed): let callbacks fire again
    }
    r.cycle = cycle;

    const float eased = Easing::Evaluate(r.ease, r.customEase, fraction);
    float position = eased;
    // Yoyo mirrors time before easing, while Rewind mirrors the eased value. With an ease of t * t
    // at fraction 0.25, Yoyo gives 0.75 * 0.75 = 0.5625 and Rewind gives 1 - 0.0625 = 0.9375.
    if (IsOdd(cycle) && r.cycleMode == CycleMode::Yoyo) {
        position = Easing::Evaluate(r.ease, r.customEase, 1.0f - fraction);
    } else if (IsOdd(cycle) && r.cycleMode == CycleMode::Rewind) {
        position = 1.0f - eased;
    }
    if (r.isSequence) {
        PositionSequence(slot, cycle, position * r.duration);
    } else {
        // Each cycle carries on where the last ended: cycle 2 at 0.5 becomes 2.5, so a tween from
        // 0 to 10 writes 25.
        if (r.cycleMode == CycleMode::Incremental) position += static_cast<float>(cycle);
        const auto apply = [&] { r.apply(position); };
        if (r.apply) SafeCall(nullptr, apply, "Unknown exception in a tween callback.");
    }
    if (r.killed) return;
    Call(r.onUpdate);
}

void TweenManager::PositionSequence(std::uint32_t slot, int /*cycle*/, float time) {
    detail::TweenRecord& r = _records[slot];
    const bool backward = time < r.sequenceTime;
    r.sequenceTime = time;
    const std::size_t n = r.entries.size();
    for (std::size_t k = 0; k < n && !r.killed; ++k) {
        // Going back visits the entries in reverse, so when two children drive the same value the
        // earlier one writes last and wins. The entry is copied because a callback run by Goto may
        // change the list.
        const detail::SequenceEntry e = r.entries[backward ? n - 1 - k : k];
        detail::TweenRecord& child = _records[e.slot];
        float local = time - e.start;
        if (local < 0.0f) {
            // Ahead of this entry: untouched going forward; rewound to its start going back.
            if (!backward || !child.started || child.elapsed <= 0.0f) continue;
            local = 0.0f;
        }
        // A finished child is not written again going forward, so it does not overwrite a later
        // child that drives the same value.
        if (child.completed && !backward && child.elapsed >= TotalLength(e.slot)) continue;
        // Moved back from its end, the child may complete and fire its callbacks again.
        if (backward && child.completed && local < TotalLength(e.slot)) child.completed = false;
        Goto(e.slot, local);
    }
}

// Resets progress without writing any value. `started` is kept, so replayed children reuse the
// start values they read the first time and do not fire onStart again.
void TweenManager::Rearm(std::uint32_t slot) {
    for (const detail::SequenceEntry& e : _records[slot].entries) {
        detail::TweenRecord& child = _records[e.slot];
        child.completed = false;
        child.cycle = 0;
        child.elapsed = 0.0f;
        child.sequenceTime = 0.0f;
        if (child.isSequence) Rearm(e.slot);
    }
}

void TweenManager::Complete(std::uint32_t slot) {
    detail::TweenRecord& r = _records[slot];
    if (r.killed) return;
    if (r.cycles >= 0) {
        // Taking the usual route closes the cycles in between, with their callbacks.
        Goto(slot, TotalLength(slot));
        return;
    }
    // Endless: finish the cycle in progress and end there.
    if (!r.started) {
        r.started = true;
        Call(r.capture);
    }
    // The end depends on direction: in an odd yoyo cycle, fraction 1 is the start value.
    ApplyCycle(slot, r.cycle, 1.0f);
    if (r.killed) return;
    if (!r.completed) {
        r.completed = true;
        Call(r.onComplete);
    }
    if (r.parent < 0) Kill(slot, false);
}

void TweenManager::Kill(std::uint32_t slot, bool complete) {
    detail::TweenRecord& r = _records[slot];
    if (r.killed || !r.inUse) return;
    if (complete) {
        Complete(slot);
        if (r.killed) return;
    }
    // Set before the callback, so a kill from inside it returns at once.
    r.killed = true;
    Call(r.onKill);
    for (const detail::SequenceEntry& e : r.entries) Kill(e.slot, false);
    // Released at the end of the next step: a callback of this record may still be running.
}

void TweenManager::KillAll(bool complete) {
    // Walks by index because callbacks may add tweens to the list; those are reached as well.
    for (std::size_t i = 0; i < _active.size(); ++i) {
        const std::uint32_t slot = _active[i];
        if (_records[slot].parent < 0) Kill(slot, complete);
    }
}

int TweenManager::KillLinkedTo(int instanceId, bool complete) {
    // Id 0 stands for no linked object and would match every unlinked tween.
    if (instanceId == 0) return 0;
    int killed = 0;
    for (std::size_t i = 0; i < _active.size(); ++i) {
        const std::uint32_t slot = _active[i];
        const detail::TweenRecord& r = _records[slot];
        // A linked child is skipped; it ends with its sequence.
        if (r.parent >= 0 || r.killed || r.linkId != instanceId) continue;
        Kill(slot, complete);
        ++killed;
    }
    return killed;
}

bool TweenManager::AddToSequence(std::uint32_t sequence, std::uint32_t child, float start) {
    detail::TweenRecord& s = _records[sequence];
    detail::TweenRecord& c = _records[child];
    if (sequence == child || s.killed || c.killed || c.parent >= 0 || c.started) {
        Log::Warning("A tween can join one sequence only, before it has started.");
        return false;
    }
    // Must come before the length is taken below, which would otherwise be infinite and so would
    // the sequence's duration.
    if (c.cycles < 0) {
        Log::Warning("An endless tween cannot be part of a sequence; it plays one cycle there.");
        c.cycles = 1;
    }
    c.parent = static_cast<std::int32_t>(sequence);
    // Step passes over children, so from here on only the sequence moves this one and a pause flag
    // left set would have no meaning.
    c.paused = false;
    // Entries stay sorted by start, and equal starts keep the order they were added in, so the
    // later one is applied last when playing forward.
    auto at = std::upper_bound(s.entries.begin(), s.entries.end(), start,
                               [](float v, const detail::SequenceEntry& e) { return v < e.start; });
    s.entries.insert(at, detail::SequenceEntry{child, start});
    s.lastAppendStart = start;
    // A child at 2 with delay 0.5 and duration 1 stretches the sequence to at least 3.5.
    s.duration = std::max(s.duration, start + TotalLength(child));
    return true;
}

void TweenManager::Release(std::uint32_t slot) {
    detail::TweenRecord& r = _records[slot];
    // Children go first, because the reset below empties the list of entries.
    for (const detail::SequenceEntry& e : r.entries) Release(e.slot);
    // The new generation makes old handles to this slot stale. On wrap-around 0 is skipped, as it
    // marks an empty handle.
    const std::uint32_t generation = r.generation + 1 == 0 ? 1 : r.generation + 1;
    r = detail::TweenRecord{};
    r.generation = generation;
    _free.push_back(slot);
}

}  // namespace engine
