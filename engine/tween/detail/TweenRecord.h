#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/tween/Easing.h"

namespace engine::detail {

/// One entry of a sequence's timeline: a tween (or callback) slot and where it starts.
struct SequenceEntry {
    std::uint32_t slot = 0;
    float start = 0.0f;  ///< seconds into the sequence
};

/// Everything one tween or sequence needs; lives in the manager's slot pool, reused after a kill.
struct TweenRecord {
    std::uint32_t generation = 1;
    bool inUse = false;
    bool killed = false;
    bool started = false;    ///< start value captured, OnStart-like capture has run
    bool completed = false;  ///< completion callback fired (re-armed by a restarting parent)
    bool paused = false;
    bool unscaled = false;
    bool isSequence = false;
    bool hasLink = false;
    std::int32_t parent = -1;  ///< owning sequence slot, -1 at top level
    int linkId = 0;            ///< instance id of the linked object, 0 when none

    float duration = 0.0f;  ///< seconds per cycle
    float delay = 0.0f;     ///< seconds before the first cycle
    float endDelay = 0.0f;  ///< seconds held at the end of every cycle
    int cycles = 1;         ///< -1 endless
    CycleMode cycleMode = CycleMode::Restart;
    Ease ease = Ease::Default;
    EaseCurve customEase;
    float elapsed = 0.0f;  ///< seconds since the record began, delay included
    int cycle = 0;         ///< index of the cycle last applied

    std::function<void()> capture;     ///< reads the start value when the first cycle begins
    std::function<void(float)> apply;  ///< writes the value at an eased position (cycles add whole units)
    std::function<bool()> linkAlive;   ///< false once the linked target is gone
    std::function<void()> onStart;
    std::function<void()> onUpdate;
    std::function<void()> onStepComplete;
    std::function<void()> onComplete;
    std::function<void()> onKill;

    std::vector<SequenceEntry> entries;  ///< sequences only, ordered by start
    float lastAppendStart = 0.0f;        ///< where Join places the next entry
    float sequenceTime = 0.0f;           ///< sequence time last applied, seconds
};

}  // namespace engine::detail
