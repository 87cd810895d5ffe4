#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"

namespace engine::detail {

/// The callbacks other facilities hook into the frame phases, each phase's list sorted by order (ties keep the
/// order of adding). A callback added while its own phase runs joins after the phase; one removed while its
/// phase runs is skipped from then on.
class FrameCallbackRegistry {
public:
    /// 0 (and nothing added) for an empty callback; throws std::invalid_argument for an unknown phase.
    FrameCallbackId Add(FramePhase phase, std::function<void()> callback, int order);
    /// Removes the callback wherever it is; an unknown or 0 id does nothing.
    void Remove(FrameCallbackId id);
    /// Runs the callbacks of one phase, logging what they throw.
    void Run(FramePhase phase) {
        const int p = static_cast<int>(phase);
        if (_callbacks[p].empty() && _added.empty()) return;
        RunList(p);
    }

private:
    struct Callback {
        FrameCallbackId id = 0;
        int order = 0;
        std::function<void()> fn;
    };

    static void Insert(std::vector<Callback>& list, Callback entry);
    void RunList(int phase);

    std::vector<Callback> _callbacks[kFramePhaseCount];
    std::vector<std::pair<int, Callback>> _added;  // added while their phase ran
    int _dispatchingPhase = -1;
    FrameCallbackId _lastId = 0;
};

}  // namespace engine::detail
