#include "engine/core/detail/FrameCallbackRegistry.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/detail/World.h"

namespace engine::detail {

void FrameCallbackRegistry::Insert(std::vector<Callback>& list, Callback entry) {
    auto at = std::upper_bound(list.begin(), list.end(), entry.order,
                               [](int o, const Callback& c) { return o < c.order; });
    list.insert(at, std::move(entry));
}

FrameCallbackId FrameCallbackRegistry::Add(FramePhase phase, std::function<void()> callback, int order) {
    if (!callback) return 0;
    const int p = static_cast<int>(phase);
    if (p < 0 || p >= kFramePhaseCount) throw std::invalid_argument("AddFrameCallback: unknown frame phase");
    Callback entry{++_lastId, order, std::move(callback)};
    const FrameCallbackId id = entry.id;
    if (p == _dispatchingPhase) {
        _added.emplace_back(p, std::move(entry));
    } else {
        Insert(_callbacks[p], std::move(entry));
    }
    return id;
}

void FrameCallbackRegistry::Remove(FrameCallbackId id) {
    if (id == 0) return;
    for (int p = 0; p < kFramePhaseCount; ++p) {
        auto& list = _callbacks[p];
        for (auto it = list.begin(); it != list.end(); ++it) {
            if (it->id != id) continue;
            if (p == _dispatchingPhase) {
                it->id = 0;  // the running walk skips it; erased after the phase
            } else {
                list.erase(it);
            }
            return;
        }
    }
    std::erase_if(_added, [id](const auto& added) { return added.second.id == id; });
}

void FrameCallbackRegistry::RunList(int p) {
    auto& list = _callbacks[p];
    _dispatchingPhase = p;
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (list[i].id != 0) SafeCall(nullptr, list[i].fn);
    }
    _dispatchingPhase = -1;
    std::erase_if(list, [](const Callback& c) { return c.id == 0; });
    if (!_added.empty()) {
        auto added = std::move(_added);
        _added.clear();
        for (auto& [phaseIndex, entry] : added) Insert(_callbacks[phaseIndex], std::move(entry));
    }
}

}  // namespace engine::detail
