/*
 * Offers the registered stems to a plane cut when called, skipping those still in their pause, and
 * raises one event if at least one was cut.
 */
#include "dreads/tools/DreadDiskCutter.h"

#include <cmath>
#include <limits>

#include "dreads/stem/DreadRegistry.h"
#include "dreads/stem/DreadStem.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace Game {

void DreadDiskCutter::OnCreated() {
    // Computed once, so later changes to minCutAngle have no effect. 0 degrees gives 1, 60 degrees
    // gives 0.5.
    _maxAbsDot = std::cos(minCutAngle * 0.017453292f);
    _lastDreadHashToCutTime.reserve(32);
}

void DreadDiskCutter::CutDreads(const std::function<void(DreadStem*)>& onCut) {
    DreadRegistry* registry = DreadRegistry::Instance();
    if (!registry) return;
    const float now = engine::Time::Now();
    const engine::Vector3 at = GetTransform()->Position(), normal = GetTransform()->Forward();
    bool cut = false;
    // A cut that uproots destroys the stem later, never during this walk; the list itself does not change here.
    const auto& stems = registry->Stems();
    for (std::size_t i = 0; i < stems.size(); ++i) {
        DreadStem* stem = stems[i];
        const int key = stem->GetInstanceID();
        if (cutTimeThreshold > 0.0f) {
            const auto it = _lastDreadHashToCutTime.find(key);
            // A stem without an entry counts as cut infinitely long ago and passes.
            const float last = it == _lastDreadHashToCutTime.end() ? std::numeric_limits<float>::lowest() : it->second;
            if (now - last < cutTimeThreshold) continue;
        }
        if (!stem->TryCutTipWithPlane(at, normal, radius, _maxAbsDot, canUproot)) continue;
        // Stamped after a successful cut, so a miss starts no pause.
        _lastDreadHashToCutTime[key] = now;
        cut = true;
        if (onCut) onCut(stem);
    }
    if (cut) onDreadCut.Invoke();
}

}  // namespace Game
