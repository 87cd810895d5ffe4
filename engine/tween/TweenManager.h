#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "engine/tween/detail/TweenRecord.h"

namespace engine {

/// Owns and steps every tween of one engine. Game code reaches it through Tween and Sequence;
/// the engine steps it once per frame in the tween phase. Main thread only.
class TweenManager {
public:
    /// A manager of its own; install it with SetCurrent to route new tweens to it.
    TweenManager();
    /// Kills everything without callbacks and uninstalls itself; old handles then read as dead.
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    /// The manager new tweens go to: the installed one, else the running engine's (stepped in its
    /// Tweens phase with the frame's scaled and unscaled delta), else a process-wide one.
    static TweenManager& Current();
    /// Installs manager as current over the engine's (nullptr uninstalls).
    static void SetCurrent(TweenManager* manager);
    /// The live manager with this id, or nullptr.
    static TweenManager* Find(std::uint32_t id);

    /// Advances every running top-level tween by its kind of time (seconds); tweens created during
    /// the step start with the next one. Killed tweens are released at the end.
    void Step(float deltaTime, float unscaledDeltaTime);
    /// Number of live top-level tweens and sequences.
    int ActiveCount() const;
    /// Kills every tween, completing each first when complete is true.
    void KillAll(bool complete = false);
    /// Kills the top-level tweens linked to the object with this instance id; returns how many.
    int KillLinkedTo(int instanceId, bool complete = false);
    /// Identifier that handles carry.
    std::uint32_t Id() const { return _id; }

private:
    friend class Tween;
    friend class Sequence;

    /// A fresh record and its slot; it joins the running set at once (stepped from the next Step).
    std::uint32_t Create(bool isSequence);
    /// The live record at slot with this generation, or nullptr.
    detail::TweenRecord* Resolve(std::uint32_t slot, std::uint32_t generation);
    /// Record at a slot known to be live.
    detail::TweenRecord& At(std::uint32_t slot) { return _records[slot]; }

    /// Moves record to time t (seconds since it began, delay included), firing what it crosses.
    void Goto(std::uint32_t slot, float t);
    /// Ends the record: jumps to its end (when complete), fires on-kill, releases it later.
    void Kill(std::uint32_t slot, bool complete);
    /// Jumps to the end of the last cycle (current cycle when endless) and fires completion.
    void Complete(std::uint32_t slot);
    /// Total seconds a record takes, delay included (infinity when endless).
    float TotalLength(std::uint32_t slot) const;
    /// Adds child to sequence at start seconds; refused (false) when child is in use elsewhere.
    bool AddToSequence(std::uint32_t sequence, std::uint32_t child, float start);

    void ApplyCycle(std::uint32_t slot, int cycle, float fraction);
    void PositionSequence(std::uint32_t slot, int cycle, float time);
    void Rearm(std::uint32_t slot);
    void Release(std::uint32_t slot);
    void Call(const std::function<void()>& fn);

    std::deque<detail::TweenRecord> _records;  // deque: callbacks may add records while one runs
    std::vector<std::uint32_t> _free;
    std::vector<std::uint32_t> _active;  // top-level slots in creation order
    std::uint32_t _id;
    int _stepping = 0;
};

}  // namespace engine
